/*
 * Generates the demonstration rows from the word lists and a seed, and splits SQL scripts into
 * statements. WriteDemoRows loads every list into TWords. A TDemoWriter then writes the lookup
 * tables, because companies refer to the SIC codes and bands that this step numbers; next come the
 * companies, each with one to five sites, and last the flush of every insert. All values come from
 * one TDemoRandom stream in the order the code draws them. The same seed and lists therefore give
 * the same rows, and moving any draw changes every row after it.
 */
#include "DemoRows.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ConfigStore.h"
#include "DateTime.h"
#include "DemoRandom.h"
#include "Exceptions.h"
#include "FilePath.h"
#include "SqlTokens.h"

namespace vux {

namespace {

AnsiString ReadFile(const AnsiString& path) {
    std::ifstream file(FileSystemPath(path), std::ios::binary);
    // Read in binary so the bytes, CRs included, reach the caller unchanged.
    if (!file) throw Exception("Cannot open file \"" + path + "\"");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The lines of a UTF-8 word list without comments ("#") and blank lines, as Windows-1252.
std::vector<AnsiString> ReadWords(const AnsiString& folder, const char* name) {
    std::vector<AnsiString> lines;
    std::istringstream text(ReadFile(JoinPath(JoinPath(folder, "words"), name)));
    for (std::string line; std::getline(text, line);) {
        // Drops the CR of a CRLF line, so lists saved with either line ending read alike.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        lines.push_back(Utf8ToAnsi(line));
    }
    return lines;
}

// Splits at every '|' and keeps empty fields: "a||b" gives {"a", "", "b"}, and a line without '|'
// gives one field.
std::vector<AnsiString> SplitFields(const AnsiString& line) {
    std::vector<AnsiString> fields;
    size_t start = 0;
    for (size_t bar; (bar = line.find('|', start)) != AnsiString::npos; start = bar + 1)
        fields.push_back(line.substr(start, bar - start));
    fields.push_back(line.substr(start));
    return fields;
}

// The five '|' fields of a towns.txt line, in file order; std is the dialling code written to
// STDCodes and used by Switchboard.
struct TTown {
    AnsiString town, county, postArea, std, area;
};

struct TWords {
    std::vector<TTown> towns;
    std::vector<AnsiString> stems, trades, suffixes, streets, streetKinds, parks, sentences, topics, months,
        markets, orgTypes, sic, bands, products, profiles, flags, sources, statuses, yearEnds;

    // Loads every list up front, and a missing file throws. Each list that Pick draws from needs
    // at least one line, since an empty list has no index to pick.
    explicit TWords(const AnsiString& folder) {
        for (const AnsiString& line : ReadWords(folder, "towns.txt")) {
            const std::vector<AnsiString> f = SplitFields(line);
            if (f.size() != 5) throw Exception("Bad line in towns.txt: " + line);
            towns.push_back({f[0], f[1], f[2], f[3], f[4]});
        }
        const std::pair<std::vector<AnsiString>*, const char*> lists[] = {
            {&stems, "name_stems.txt"}, {&trades, "name_trades.txt"}, {&suffixes, "name_suffixes.txt"},
            {&streets, "streets.txt"}, {&streetKinds, "street_kinds.txt"}, {&parks, "business_parks.txt"},
            {&sentences, "sentences.txt"}, {&topics, "topics.txt"}, {&months, "months.txt"},
            {&markets, "markets.txt"}, {&orgTypes, "orgtypes.txt"}, {&sic, "sic.txt"}, {&bands, "bands.txt"},
            {&products, "products.txt"}, {&profiles, "profiles.txt"}, {&flags, "flags.txt"},
            {&sources, "sources.txt"}, {&statuses, "statuses.txt"}, {&yearEnds, "yearends.txt"}};
        for (const auto& [list, name] : lists) *list = ReadWords(folder, name);
    }
};

AnsiString IsoDate(TDateTime date) { return FormatDateTime("yyyy-mm-dd", date); }

// Joins with CRLF; an empty list gives "", which OptionalText writes as NULL.
AnsiString Lines(const std::vector<AnsiString>& items) {
    AnsiString text;
    for (const AnsiString& item : items) text += (text.empty() ? "" : "\r\n") + item;
    return text;
}

// Up to max different items of list.
std::vector<AnsiString> PickSome(TDemoRandom& random, const std::vector<AnsiString>& list, int max) {
    std::vector<AnsiString> chosen;
    // Makes 0..max draws and drops repeats, so the result can be shorter than the count: max 3
    // with draws A, B, A gives {A, B}.
    const int count = random.Range(0, max);
    for (int i = 0; i < count; ++i) {
        const AnsiString& item = random.Pick(list);
        if (std::find(chosen.begin(), chosen.end(), item) == chosen.end()) chosen.push_back(item);
    }
    return chosen;
}

// Keeps only ASCII letters and digits after lowering case, so "North & Sons" becomes "northsons".
AnsiString LettersAndDigits(const AnsiString& text) {
    AnsiString result;
    for (char c : LowerCase(text))
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) result += c;
    return result;
}

// Lookups must run before Companies, which reads the SIC group and band numbers that Lookups
// records.
class TDemoWriter {
public:
    TDemoWriter(TDemoTarget& target, const TWords& words, std::uint64_t seed)
        : target_(target), words_(words), random_(seed) {}

    void Lookups() {
        auto simple = [&](const char* table, const char* column, const std::vector<AnsiString>& items) {
            TDemoInsert& insert = Insert(table, {column});
            for (const AnsiString& item : items) insert.Text(item).Run();
        };
        simple("Markets", "_MktDesc", words_.markets);
        simple("OrgType", "_Description", words_.orgTypes);
        simple("Products", "_Product", words_.products);
        simple("Profiles", "_Profile", words_.profiles);
        simple("Flags", "_Flag", words_.flags);

        TDemoInsert& group = Insert("SICGroup", {"_ID", "_Description"});
        TDemoInsert& code = Insert("SICCode", {"_ID", "_Description", "_fkSICGroup"});
        std::vector<AnsiString> groups;
        for (const AnsiString& line : words_.sic) {
            const std::vector<AnsiString> f = SplitFields(line);
            // A group is numbered when its name differs from the previous line's, so sic.txt must
            // keep each group's lines together. Lines A|x, A|y, B|z give groups 1, 1, 2 and codes
            // 1, 2, 3. Each line needs a second field.
            if (groups.empty() || groups.back() != f[0]) {
                groups.push_back(f[0]);
                group.Int(static_cast<std::int64_t>(groups.size())).Text(f[0]).Run();
            }
            sicGroupOfCode_.push_back(static_cast<int>(groups.size()));
            code.Int(static_cast<std::int64_t>(sicGroupOfCode_.size())).Text(f[1]).Int(static_cast<std::int64_t>(groups.size())).Run();
        }

        TDemoInsert& band = Insert("SandT", {"_Band", "_Staff", "_Turnover"});
        int number = 0;
        for (const AnsiString& line : words_.bands) {
            const std::vector<AnsiString> f = SplitFields(line);
            // Band numbers count lines from 1. An empty half is written as NULL and keeps that
            // band out of the matching pick list, so a line "|x" serves only turnover.
            band.Int(++number).OptionalText(f[0]).OptionalText(f.size() > 1 ? f[1] : "").Run();
            if (!f[0].empty()) staffBands_.push_back(number);
            if (f.size() > 1 && !f[1].empty()) turnoverBands_.push_back(number);
        }

        TDemoInsert& stdCodes = Insert("STDCodes", {"_STDCode", "_Area"});
        std::vector<AnsiString> written;
        for (const TTown& town : words_.towns) {
            // One row per distinct dialling code; the area of the first town with that code is the
            // one kept.
            if (std::find(written.begin(), written.end(), town.std) != written.end()) continue;
            written.push_back(town.std);
            stdCodes.Text(town.std).Text(town.area).Run();
        }
    }

    void Companies(int count) {
        TDemoInsert& company =
            Insert("Companies", {"_ID", "_Name", "_ChangeLog", "_Created", "_eMailDomain", "_fkCompanies_Parent",
                                 "_fkMarkets", "_fkOrgType", "_fkSandT_Staffing", "_fkSandT_Turnover", "_fkSICCode",
                                 "_fkSICGroup", "_Links", "_ModDate", "_Notes", "_PNotes", "_Products", "_Profile",
                                 "_Source", "_Status", "_URLList", "_UserFlags", "_Website", "_YearEnd", "_Active",
                                 "_CreditLimit", "_LastContact", "_Ref"});
        TDemoInsert& site = Insert("Sites", {"_fkCompanies", "_Address1", "_Address2", "_ChangeLog", "_Country",
                                             "_County", "_Notes", "_PostCode", "_Switchboard", "_Town", "_cSTDCode",
                                             "_OpensAt"});
        for (int id = 1; id <= count; ++id) {
            Company(company, id);
            const int roll = random_.Range(1, 100);
            // A roll of 1-25 gives one site, 26-55 two, 56-80 three, 81-92 four and 93-100 five.
            const int sites = roll <= 25 ? 1 : roll <= 55 ? 2 : roll <= 80 ? 3 : roll <= 92 ? 4 : 5;
            for (int n = 0; n < sites; ++n) Site(site, id, n);
        }
    }

    // Writes what the inserts hold back.
    void Finish() {
        for (const auto& insert : inserts_) insert->Flush();
    }

private:
    TDemoInsert& Insert(const AnsiString& table, const std::vector<AnsiString>& columns) {
        // The vector holds unique_ptrs, so the reference returned stays valid as later inserts are
        // added.
        inserts_.push_back(target_.Insert(table, columns));
        return *inserts_.back();
    }

    AnsiString CompanyName() {
        AnsiString name = random_.Pick(words_.stems);
        if (random_.Chance(15)) name += " & " + random_.Pick(words_.stems);
        // The stem, an optional second stem after "&" (15%), a trade and a suffix.
        return name + " " + random_.Pick(words_.trades) + " " + random_.Pick(words_.suffixes);
    }

    AnsiString Sentence() {
        AnsiString sentence = random_.Pick(words_.sentences);
        // All three picks are drawn whether or not the sentence holds their placeholder, so every
        // sentence uses the same number of draws.
        sentence = StringReplace(sentence, "{topic}", random_.Pick(words_.topics));
        sentence = StringReplace(sentence, "{town}", random_.Pick(words_.towns).town);
        return StringReplace(sentence, "{month}", random_.Pick(words_.months));
    }

    AnsiString Notes(int maxSentences) {
        AnsiString notes;
        // One to maxSentences sentences, joined by single spaces.
        const int count = random_.Range(1, maxSentences);
        for (int i = 0; i < count; ++i) notes += (notes.empty() ? "" : " ") + Sentence();
        return notes;
    }

    AnsiString Guid() {
        const std::uint64_t high = random_.Next(), low = random_.Next();
        char buffer[48];
        // Two 64-bit draws laid out as 8-4-4-4-12 hex digits in braces, 38 characters, which fits
        // the 48-byte buffer.
        std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%04X-%012llX}", static_cast<unsigned>(high >> 32),
                      static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                      static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
        return buffer;
    }

    void Company(TDemoInsert& insert, int id) {
        const AnsiString name = CompanyName();
        // The domain drops the last word, the suffix: "North Steel Ltd" gives "northsteel.co.uk".
        const AnsiString domain = LettersAndDigits(name.substr(0, name.rfind(' '))) + ".co.uk";
        // 2003-01-01 plus 0 to 2921 days reaches 2010-12-31 at most, since those eight years hold
        // 2922 days.
        const TDateTime created = EncodeDate(2003, 1, 1) + random_.Range(0, 2921);
        const TDateTime lastDay = EncodeDate(2011, 6, 30);
        // Changes fall up to 900 days later but never after 2011-06-30, and the change log gets
        // its second line only when the date moved.
        const TDateTime modified = std::min(created + random_.Range(0, 900), lastDay);
        const int code = random_.Range(1, static_cast<int>(sicGroupOfCode_.size()));
        const AnsiString status = random_.Pick(words_.statuses);
        const AnsiString changeLog = IsoDate(created) + " Created" +
                                     (modified > created ? "\r\n" + IsoDate(modified) + " Details updated" : "");
        const AnsiString links = random_.Chance(30) ? "S:\\Contracts\\C" + std::to_string(id) + ".pdf" : "";
        const AnsiString urls = random_.Chance(10) ? "www." + domain + "/shop\r\nwww." + domain + "/careers" : "";
        static const std::vector<AnsiString> kPersistent = {
            "Ask for the office manager", "Switchboard closes at 4pm", "Use the direct line for accounts",
            "Do not call on Fridays", "Speak slowly, poor line", "Only the MD signs orders"};
        // Each chained call binds the next column in the Companies list, so calls and columns must
        // keep the same order and count (28). A parent is drawn only for ids above 50 and only
        // from earlier ids, so it names a row already written. Codes and foreign keys are drawn
        // from 1 upwards, since OptionalInt turns 0 into NULL.
        insert.Int(id)
            .Text(name)
            .Text(changeLog)
            .Text(IsoDate(created))
            .Text(domain)
            .OptionalInt(id > 50 && random_.Chance(15) ? random_.Range(1, id - 1) : 0)
            .OptionalInt(random_.Chance(90) ? random_.Range(1, static_cast<int>(words_.markets.size())) : 0)
            .Int(random_.Range(1, static_cast<int>(words_.orgTypes.size())))
            .OptionalInt(random_.Chance(85) ? random_.Pick(staffBands_) : 0)
            .OptionalInt(random_.Chance(80) ? random_.Pick(turnoverBands_) : 0)
            .Int(code)
            .Int(sicGroupOfCode_[static_cast<size_t>(code - 1)])
            .OptionalText(links)
            .Text(IsoDate(modified))
            .OptionalText(random_.Chance(85) ? Notes(4) : "")
            .OptionalText(random_.Chance(20) ? random_.Pick(kPersistent) : "")
            .OptionalText(Lines(PickSome(random_, words_.products, 3)))
            .OptionalText(Lines(PickSome(random_, words_.profiles, 2)))
            .Text(random_.Pick(words_.sources))
            .Text(status)
            .OptionalText(urls)
            .OptionalText(Lines(PickSome(random_, words_.flags, 2)))
            .OptionalText(random_.Chance(90) ? "www." + domain : "")
            .Text(random_.Pick(words_.yearEnds))
            .Boolean(status != "Closed")
            .Float(random_.Range(0, 100) * 500.0);
        // 70% of companies get a last contact between their creation and 2011-06-30, at 08:00 to
        // 17:59 on a whole minute; the rest get NULL. std::max keeps the day range from going
        // below zero.
        if (random_.Chance(70)) {
            const TDateTime day = created + random_.Range(0, std::max(0, static_cast<int>(lastDay - created)));
            insert.Text(IsoDate(day) + FormatDateTime(" hh:nn:00", EncodeTime(random_.Range(8, 17), random_.Range(0, 59), 0, 0)));
        } else {
            insert.Null();
        }
        // The reference GUID is the 28th and last column; Run writes the row.
        insert.Text(Guid()).Run();
    }

    AnsiString Country(const TTown& town) {
        // The post area decides the country; any area not listed here is England.
        static const std::vector<AnsiString> kScotland = {"EH", "G", "AB", "DD", "IV"}, kWales = {"CF", "SA", "NP", "LL"};
        if (std::find(kScotland.begin(), kScotland.end(), town.postArea) != kScotland.end()) return "Scotland";
        if (std::find(kWales.begin(), kWales.end(), town.postArea) != kWales.end()) return "Wales";
        return town.postArea == "BT" ? "Northern Ireland" : "England";
    }

    AnsiString PostCode(const TTown& town) {
        static const char kLetters[] = "ABDEFGHJLNPQRSTUWXYZ";
        // Inward part: a digit 1-9 and two letters from the 20 in kLetters. Outward part: the post
        // area and a district from 1 to 28.
        const AnsiString inward = std::to_string(random_.Range(1, 9)) + kLetters[random_.Range(0, 19)] + kLetters[random_.Range(0, 19)];
        return town.postArea + std::to_string(random_.Range(1, 28)) + " " + inward;
    }

    AnsiString Switchboard(const TTown& town) {
        AnsiString local;
        // The area code and local digits total 11: a 3-digit code gets 8 local digits, written as
        // "xxxx xxxx", and a 5-digit code gets 6. The first local digit is 2-9.
        for (size_t digits = 11 - town.std.size(); local.size() < digits;) local += static_cast<char>('0' + random_.Range(local.empty() ? 2 : 0, 9));
        if (local.size() == 8) local.insert(4, " ");
        return town.std + " " + local;
    }

    void Site(TDemoInsert& insert, int company, int number) {
        const TTown& town = random_.Pick(words_.towns);
        const AnsiString street = std::to_string(random_.Range(1, 240)) + " " + random_.Pick(words_.streets) + " " +
                                  random_.Pick(words_.streetKinds);
        // A site on a park puts the park in Address1 and the street in Address2; other sites leave
        // Address2 NULL.
        const bool park = random_.Chance(30);
        // The empty entry makes OpensAt NULL for about one site in four.
        static const std::vector<AnsiString> kOpens = {"08:00:00", "08:30:00", "09:00:00", ""};
        insert.Int(company)
            .Text(park ? random_.Pick(words_.parks) : street)
            .OptionalText(park ? street : "")
            .OptionalText(number == 0 ? "" : "Site added")
            .Text(Country(town))
            .Text(town.county)
            .OptionalText(random_.Chance(40) ? Notes(2) : "")
            .Text(PostCode(town))
            .Text(Switchboard(town))
            .Text(town.town)
            .Text(town.std)
            .OptionalText(random_.Pick(kOpens))
            .Run();
    }

    TDemoTarget& target_;
    const TWords& words_;
    std::vector<std::unique_ptr<TDemoInsert>> inserts_;
    TDemoRandom random_;
    std::vector<int> sicGroupOfCode_;
    // Numbers of the bands that have a staff or a turnover description; Company picks only from
    // these.
    std::vector<int> staffBands_, turnoverBands_;
};

} // namespace

// Each of these binds the next parameter and returns the insert, so a row is written as one chain
// that ends in Run.
TDemoInsert& TDemoInsert::Text(const AnsiString& value) {
    BindText(value);
    return *this;
}

// Empty text becomes NULL, so an optional column can never hold ''.
TDemoInsert& TDemoInsert::OptionalText(const AnsiString& value) {
    value.empty() ? BindNull() : BindText(value);
    return *this;
}

TDemoInsert& TDemoInsert::Int(std::int64_t value) {
    BindInt(value);
    return *this;
}

// Zero becomes NULL, which is why the optional ids are drawn from 1 upwards.
TDemoInsert& TDemoInsert::OptionalInt(std::int64_t value) {
    value == 0 ? BindNull() : BindInt(value);
    return *this;
}

TDemoInsert& TDemoInsert::Float(double value) {
    BindFloat(value);
    return *this;
}

TDemoInsert& TDemoInsert::Boolean(bool value) {
    BindBoolean(value);
    return *this;
}

TDemoInsert& TDemoInsert::Null() {
    BindNull();
    return *this;
}

// Lookups comes first because Companies draws ids from what it recorded; Finish comes last so rows
// the inserts still hold are written.
void WriteDemoRows(TDemoTarget& target, const AnsiString& sourceFolder, std::uint64_t seed, int companies) {
    const TWords words(sourceFolder);
    TDemoWriter writer(target, words, seed);
    writer.Lookups();
    writer.Companies(companies);
    writer.Finish();
}

std::vector<AnsiString> ReadDemoScript(const AnsiString& path) {
    std::vector<AnsiString> statements;
    AnsiString statement;
    bool significant = false;
    // A statement's text is every token up to the next ";" symbol, without the ";" itself.
    for (const TSqlToken& token : TokenizeSql(ReadFile(path))) {
        if (!token.IsSymbol(";")) {
            statement += token.text;
            significant = significant || token.IsSignificant();
            continue;
        }
        statements.push_back(statement);
        statement.clear();
        significant = false;
    }
    // Text after the last ";" counts only if it holds a significant token, so a trailing comment
    // or blank space adds no statement.
    if (significant) statements.push_back(statement);
    return statements;
}

} // namespace vux
