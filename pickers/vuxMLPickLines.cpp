/*
 * Converts between pick-list lines and TvuxPickRecord and finds items by caption or position.
 * ReadPickLine splits one line into marker, caption and options. ReadPickLines walks the list in
 * order and keeps a stack of ancestor captions to give each record its path. It also looks one
 * line ahead to decide whether a record is a leaf. WritePickLine builds a line that ReadPickLine
 * reads back.
 */
#include "vuxMLPickLines.h"

#include <algorithm>

#include "Convert.h"

namespace vux {
namespace {

// When there is no "~", find returns npos and the whole line is kept.
AnsiString BeforeTilde(std::string_view line) { return AnsiString(line.substr(0, line.find('~'))); }

// std::erase removes every "¬", wherever it stands, not only the leading ones.
AnsiString WithoutNotSigns(AnsiString text) {
    std::erase(text, kNotSign);
    return text;
}

// Each option character is lowered before the comparison, so letter must be given in lower case.
// Any occurrence counts, for example "13,4,Hc" is both hidden and ticked.
bool HasFlag(std::string_view options, char letter) {
    return std::any_of(options.begin(), options.end(), [letter](char c) { return LowCaseChar(c) == letter; });
}

// For example, {"Red", "Dark red"} joins to "Red\Dark red", and an empty list gives an empty path.
AnsiString JoinPath(const std::vector<AnsiString>& segments) {
    AnsiString path;
    for (const AnsiString& segment : segments) path += (path.empty() ? "" : "\\") + segment;
    return path;
}

} // namespace

TvuxPickRecord ReadPickLine(std::string_view line) {
    TvuxPickRecord record;
    if (line.empty()) {
        record.Visible = false;
        return record;
    }
    // For a line made only of "¬", find_first_not_of gives npos. The min clamps it, so the whole
    // line becomes the marker and the caption is empty.
    const std::size_t markerEnd = std::min(line.find_first_not_of(kNotSign), line.size());
    record.LevelMarker = AnsiString(line.substr(0, markerEnd));
    const std::string_view rest = line.substr(markerEnd);
    const std::size_t tilde = rest.find('~');
    record.Caption = AnsiString(rest.substr(0, tilde));
    if (tilde == std::string_view::npos) return record;

    // For example, "¬¬Maroon~13,4" gives options "13,4" and firstComma 2, so the tag is 13.
    // secondComma is npos, so the length wraps and the substring runs to the end, giving image
    // "4".
    const AnsiString options = Trim(rest.substr(tilde + 1));
    const std::size_t firstComma = options.find(',');
    record.Tag = StrToIntDef(Trim(std::string_view(options).substr(0, firstComma)), 0);
    if (firstComma != AnsiString::npos) {
        const std::size_t secondComma = options.find(',', firstComma + 1);
        record.Image = StrToIntDef(Trim(std::string_view(options).substr(firstComma + 1, secondComma - firstComma - 1)), -1);
    }
    // The flags are searched over the whole options text, tag and image included.
    record.Visible = !HasFlag(options, 'h');
    record.Enabled = !HasFlag(options, 'd');
    record.Ticked = HasFlag(options, 'c');
    return record;
}

// For example, tag 12 with no image gives "¬Dark red~12". Tag 0 with image 4 gives "¬Dark
// red~0,4,VEU".
AnsiString WritePickLine(const TvuxPickRecord& record) {
    AnsiString line = record.LevelMarker + record.Caption;
    const bool plainFlags = record.Visible && record.Enabled && !record.Ticked;
    if (record.Tag == 0 && record.Image == -1 && plainFlags) return line;
    line += "~" + IntToStr(record.Tag);
    if (record.Image == -1 && plainFlags) return line;
    line += "," + IntToStr(record.Image) + ",";
    line += record.Visible ? 'V' : 'H';
    line += record.Enabled ? 'E' : 'D';
    line += record.Ticked ? 'C' : 'U';
    return line;
}

std::vector<TvuxPickRecord> ReadPickLines(const TStringList& lines, bool allowTicking) {
    std::vector<TvuxPickRecord> records;
    records.reserve(static_cast<std::size_t>(lines.Count()));
    std::vector<AnsiString> segments; // the path of the current line
    AnsiString previousCaption;
    int previousLevel = -1; // none yet: a first line is at the top level whatever its marker
    for (int index = 0; index < lines.Count(); ++index) {
        TvuxPickRecord record = ReadPickLine(lines[index]);
        const int level = record.Level();
        // Empty lines leave the path state alone and take the current path.
        if (!lines[index].empty()) {
            // Deeper than the line before: one level deeper, under that line.
            if (previousLevel >= 0 && level > previousLevel) segments.push_back(previousCaption);
            while (static_cast<int>(segments.size()) > level) segments.pop_back();
            previousCaption = record.Caption;
            previousLevel = level;
        }
        record.Path = JoinPath(segments);
        // An empty line ends the items above it: none of them has children past it.
        const bool last = index + 1 == lines.Count();
        // The next line is parsed again only to compare levels. An empty next line makes this item
        // a leaf.
        const bool nextDeeper = !last && !lines[index + 1].empty() && ReadPickLine(lines[index + 1]).Level() > level;
        record.Leaf = lines[index].empty() || record.Separator() || !nextDeeper;
        record.Ticked = record.Ticked && record.Leaf && allowTicking;
        records.push_back(std::move(record));
    }
    return records;
}

// The first pass matches the text with its markers, so "¬¬Maroon" finds that line exactly. The
// second pass lets a bare "Maroon" find it as well.
int FindPickLine(const TStringList& lines, std::string_view caption) {
    for (int index = 0; index < lines.Count(); ++index)
        if (SameText(BeforeTilde(lines[index]), caption)) return index;
    for (int index = 0; index < lines.Count(); ++index)
        if (SameText(WithoutNotSigns(BeforeTilde(lines[index])), caption)) return index;
    return -1;
}

int PickLineIndex(const TStringList& lines, const TOverloadIndex& item) {
    if (item.Kind == okCaption) return FindPickLine(lines, item.Caption);
    // An index outside the list names no item.
    return item.Index >= 0 && item.Index < lines.Count() ? item.Index : -1;
}

} // namespace vux
