#include "DemoBuilder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "ConfigStore.h"
#include "DateTime.h"
#include "DemoRandom.h"
#include "EngineConnection.h"
#include "Exceptions.h"
#include "FilePath.h"
#include "SqlTokens.h"

namespace vux {

namespace {

namespace fs = std::filesystem;

AnsiString ReadFile(const AnsiString& path) {
    std::ifstream file(FileSystemPath(path), std::ios::binary);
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
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        lines.push_back(Utf8ToAnsi(line));
    }
    return lines;
}

std::vector<AnsiString> SplitFields(const AnsiString& line) {
    std::vector<AnsiString> fields;
    size_t start = 0;
    for (size_t bar; (bar = line.find('|', start)) != AnsiString::npos; start = bar + 1)
        fields.push_back(line.substr(start, bar - start));
    fields.push_back(line.substr(start));
    return fields;
}

// Runs every statement of an SQL file (statements end with ";").
void RunScript(TEngineConnection& connection, const AnsiString& path) {
    AnsiString statement;
    bool significant = false;
    for (const TSqlToken& token : TokenizeSql(ReadFile(path))) {
        if (!token.IsSymbol(";")) {
            statement += token.text;
            significant = significant || token.IsSignificant();
            continue;
        }
        connection.Execute(statement);
        statement.clear();
        significant = false;
    }
    if (significant) connection.Execute(statement);
}

struct TTown {
    AnsiString town, county, postArea, std, area;
};

struct TWords {
    std::vector<TTown> towns;
    std::vector<AnsiString> stems, trades, suffixes, streets, streetKinds, parks, sentences, topics, months,
        markets, orgTypes, sic, bands, products, profiles, flags, sources, statuses, yearEnds;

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

// An insert statement over the named columns, bound by position.
class TInsert {
public:
    TInsert(TEngineConnection& connection, const AnsiString& table, const std::vector<AnsiString>& columns)
        : statement_(connection.Prepare(Sql(table, columns))) {}

    TInsert& Text(const AnsiString& value) {
        statement_.BindText(++index_, value);
        return *this;
    }
    TInsert& OptionalText(const AnsiString& value) {
        value.empty() ? statement_.BindNull(++index_) : statement_.BindText(++index_, value);
        return *this;
    }
    TInsert& Int(std::int64_t value) {
        statement_.BindInt64(++index_, value);
        return *this;
    }
    TInsert& OptionalInt(std::int64_t value) { // 0 is null
        value == 0 ? statement_.BindNull(++index_) : statement_.BindInt64(++index_, value);
        return *this;
    }
    TInsert& Float(double value) {
        statement_.BindDouble(++index_, value);
        return *this;
    }
    TInsert& Null() {
        statement_.BindNull(++index_);
        return *this;
    }
    void Run() {
        statement_.Run();
        statement_.Reset();
        index_ = 0;
    }

private:
    static AnsiString Sql(const AnsiString& table, const std::vector<AnsiString>& columns) {
        AnsiString names, markers;
        for (size_t i = 0; i < columns.size(); ++i) {
            names += (i ? ", " : "") + columns[i];
            markers += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        return "INSERT INTO " + table + " (" + names + ") VALUES (" + markers + ")";
    }

    TSqliteStatement statement_;
    int index_ = 0;
};

AnsiString IsoDate(TDateTime date) { return FormatDateTime("yyyy-mm-dd", date); }

AnsiString Lines(const std::vector<AnsiString>& items) {
    AnsiString text;
    for (const AnsiString& item : items) text += (text.empty() ? "" : "\r\n") + item;
    return text;
}

// Up to max different items of list.
std::vector<AnsiString> PickSome(TDemoRandom& random, const std::vector<AnsiString>& list, int max) {
    std::vector<AnsiString> chosen;
    const int count = random.Range(0, max);
    for (int i = 0; i < count; ++i) {
        const AnsiString& item = random.Pick(list);
        if (std::find(chosen.begin(), chosen.end(), item) == chosen.end()) chosen.push_back(item);
    }
    return chosen;
}

AnsiString LettersAndDigits(const AnsiString& text) {
    AnsiString result;
    for (char c : LowerCase(text))
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) result += c;
    return result;
}

class TDemoWriter {
public:
    TDemoWriter(TEngineConnection& connection, const TWords& words, std::uint64_t seed)
        : connection_(connection), words_(words), random_(seed) {}

    void Lookups() {
        auto simple = [&](const char* table, const char* column, const std::vector<AnsiString>& items) {
            TInsert insert(connection_, table, {column});
            for (const AnsiString& item : items) insert.Text(item).Run();
        };
        simple("Markets", "_MktDesc", words_.markets);
        simple("OrgType", "_Description", words_.orgTypes);
        simple("Products", "_Product", words_.products);
        simple("Profiles", "_Profile", words_.profiles);
        simple("Flags", "_Flag", words_.flags);

        TInsert group(connection_, "SICGroup", {"_ID", "_Description"});
        TInsert code(connection_, "SICCode", {"_ID", "_Description", "_fkSICGroup"});
        std::vector<AnsiString> groups;
        for (const AnsiString& line : words_.sic) {
            const std::vector<AnsiString> f = SplitFields(line);
            if (groups.empty() || groups.back() != f[0]) {
                groups.push_back(f[0]);
                group.Int(static_cast<std::int64_t>(groups.size())).Text(f[0]).Run();
            }
            sicGroupOfCode_.push_back(static_cast<int>(groups.size()));
            code.Int(static_cast<std::int64_t>(sicGroupOfCode_.size())).Text(f[1]).Int(static_cast<std::int64_t>(groups.size())).Run();
        }

        TInsert band(connection_, "SandT", {"_Band", "_Staff", "_Turnover"});
        int number = 0;
        for (const AnsiString& line : words_.bands) {
            const std::vector<AnsiString> f = SplitFields(line);
            band.Int(++number).OptionalText(f[0]).OptionalText(f.size() > 1 ? f[1] : "").Run();
            if (!f[0].empty()) staffBands_.push_back(number);
            if (f.size() > 1 && !f[1].empty()) turnoverBands_.push_back(number);
        }

        TInsert stdCodes(connection_, "STDCodes", {"_STDCode", "_Area"});
        std::vector<AnsiString> written;
        for (const TTown& town : words_.towns) {
            if (std::find(written.begin(), written.end(), town.std) != written.end()) continue;
            written.push_back(town.std);
            stdCodes.Text(town.std).Text(town.area).Run();
        }
    }

    void Companies(int count) {
        TInsert company(connection_, "Companies",
                        {"_ID", "_Name", "_ChangeLog", "_Created", "_eMailDomain", "_fkCompanies_Parent", "_fkMarkets",
                         "_fkOrgType", "_fkSandT_Staffing", "_fkSandT_Turnover", "_fkSICCode", "_fkSICGroup", "_Links",
                         "_ModDate", "_Notes", "_PNotes", "_Products", "_Profile", "_Source", "_Status", "_URLList",
                         "_UserFlags", "_Website", "_YearEnd", "_Active", "_CreditLimit", "_LastContact", "_Ref"});
        TInsert site(connection_, "Sites",
                     {"_fkCompanies", "_Address1", "_Address2", "_ChangeLog", "_Country", "_County", "_Notes",
                      "_PostCode", "_Switchboard", "_Town", "_cSTDCode", "_OpensAt"});
        for (int id = 1; id <= count; ++id) {
            Company(company, id);
            const int roll = random_.Range(1, 100);
            const int sites = roll <= 25 ? 1 : roll <= 55 ? 2 : roll <= 80 ? 3 : roll <= 92 ? 4 : 5;
            for (int n = 0; n < sites; ++n) Site(site, id, n);
        }
    }

private:
    AnsiString CompanyName() {
        AnsiString name = random_.Pick(words_.stems);
        if (random_.Chance(15)) name += " & " + random_.Pick(words_.stems);
        return name + " " + random_.Pick(words_.trades) + " " + random_.Pick(words_.suffixes);
    }

    AnsiString Sentence() {
        AnsiString sentence = random_.Pick(words_.sentences);
        sentence = StringReplace(sentence, "{topic}", random_.Pick(words_.topics));
        sentence = StringReplace(sentence, "{town}", random_.Pick(words_.towns).town);
        return StringReplace(sentence, "{month}", random_.Pick(words_.months));
    }

    AnsiString Notes(int maxSentences) {
        AnsiString notes;
        const int count = random_.Range(1, maxSentences);
        for (int i = 0; i < count; ++i) notes += (notes.empty() ? "" : " ") + Sentence();
        return notes;
    }

    AnsiString Guid() {
        const std::uint64_t high = random_.Next(), low = random_.Next();
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%04X-%012llX}", static_cast<unsigned>(high >> 32),
                      static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                      static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
        return buffer;
    }

    void Company(TInsert& insert, int id) {
        const AnsiString name = CompanyName();
        const AnsiString domain = LettersAndDigits(name.substr(0, name.rfind(' '))) + ".co.uk";
        const TDateTime created = EncodeDate(2003, 1, 1) + random_.Range(0, 2921);
        const TDateTime lastDay = EncodeDate(2011, 6, 30);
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
            .Int(status != "Closed")
            .Float(random_.Range(0, 100) * 500.0);
        if (random_.Chance(70)) {
            const TDateTime day = created + random_.Range(0, std::max(0, static_cast<int>(lastDay - created)));
            insert.Text(IsoDate(day) + FormatDateTime(" hh:nn:00", EncodeTime(random_.Range(8, 17), random_.Range(0, 59), 0, 0)));
        } else {
            insert.Null();
        }
        insert.Text(Guid()).Run();
    }

    AnsiString Country(const TTown& town) {
        static const std::vector<AnsiString> kScotland = {"EH", "G", "AB", "DD", "IV"}, kWales = {"CF", "SA", "NP", "LL"};
        if (std::find(kScotland.begin(), kScotland.end(), town.postArea) != kScotland.end()) return "Scotland";
        if (std::find(kWales.begin(), kWales.end(), town.postArea) != kWales.end()) return "Wales";
        return town.postArea == "BT" ? "Northern Ireland" : "England";
    }

    AnsiString PostCode(const TTown& town) {
        static const char kLetters[] = "ABDEFGHJLNPQRSTUWXYZ";
        const AnsiString inward = std::to_string(random_.Range(1, 9)) + kLetters[random_.Range(0, 19)] + kLetters[random_.Range(0, 19)];
        return town.postArea + std::to_string(random_.Range(1, 28)) + " " + inward;
    }

    AnsiString Switchboard(const TTown& town) {
        AnsiString local;
        for (size_t digits = 11 - town.std.size(); local.size() < digits;) local += static_cast<char>('0' + random_.Range(local.empty() ? 2 : 0, 9));
        if (local.size() == 8) local.insert(4, " ");
        return town.std + " " + local;
    }

    void Site(TInsert& insert, int company, int number) {
        const TTown& town = random_.Pick(words_.towns);
        const AnsiString street = std::to_string(random_.Range(1, 240)) + " " + random_.Pick(words_.streets) + " " +
                                  random_.Pick(words_.streetKinds);
        const bool park = random_.Chance(30);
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

    TEngineConnection& connection_;
    const TWords& words_;
    TDemoRandom random_;
    std::vector<int> sicGroupOfCode_;
    std::vector<int> staffBands_, turnoverBands_;
};

void RemoveDatabaseFiles(const AnsiString& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(FileSystemPath(path + suffix));
}

} // namespace

void BuildDemoDatabase(const TDemoOptions& options) {
    const TWords words(options.sourceFolder);
    fs::create_directories(FileSystemPath(options.outputFolder));
    const AnsiString finalPath = JoinPath(options.outputFolder, "Demo.db");
    const AnsiString buildPath = finalPath + ".building";
    RemoveDatabaseFiles(buildPath);
    try {
        TEngineConnection connection(buildPath, true);
        ExecuteSql(connection.Handle(), "PRAGMA journal_mode = OFF");
        ExecuteSql(connection.Handle(), "PRAGMA synchronous = OFF");
        RunScript(connection, JoinPath(options.sourceFolder, "Demo.sql"));
        connection.InTransaction([&] {
            TDemoWriter writer(connection, words, options.seed);
            writer.Lookups();
            writer.Companies(options.companies);
        });
        RunScript(connection, JoinPath(options.sourceFolder, "DemoIndexes.sql"));
        ExecuteSql(connection.Handle(), "ANALYZE");
    } catch (...) {
        RemoveDatabaseFiles(buildPath);
        throw;
    }
    RemoveDatabaseFiles(finalPath);
    fs::rename(FileSystemPath(buildPath), FileSystemPath(finalPath));
    if (!options.catalogue) return;
    TConfigStore config(options.outputFolder);
    const char* verb = config.DatabaseFolder("Demo") ? "ALTER" : "CREATE";
    config.Execute(AnsiString(verb) + " DATABASE Demo PATH " + QuotedStr(options.outputFolder));
}

} // namespace vux
