#pragma once
// The choice lines of the multi-level pick list, and their parsed form.
//
// A line is one item: its level is the number of leading "¬" (a line is a child of the nearest
// line above with one "¬" less), then the caption up to "~", then options: a tag, or a tag and
// an image index, or tag, image index and flag letters, separated by ",". The flag letters are
// found anywhere in the options without regard to case: "h" hidden, "d" disabled, "c" ticked.
// A tag that does not read as an integer is 0, an image that does not is -1 (no image). An empty
// line is a hidden item; the captions "--" and "==" are separator lines.
//
//   "Red"   "¬Dark red~12"   "¬¬Maroon~13,4"   "--"   "Archive~0,-1,d"
//
// Data side: no Qt.

#include <string_view>
#include <vector>

#include "AnsiString.h"
#include "StringList.h"

namespace vux {

struct TvuxPickRecord {
    AnsiString Path;        // the captions of the ancestors joined by "\", empty at the top level
    bool Leaf = true;       // the item has no children
    AnsiString LevelMarker; // the leading "¬" characters
    AnsiString Caption;
    int Tag = 0;
    int Image = -1;
    bool Visible = true;
    bool Enabled = true;
    bool Ticked = false;

    bool Separator() const { return Caption == "--" || Caption == "=="; }
    // 0 at the top level.
    int Level() const { return static_cast<int>(LevelMarker.size()); }
    bool operator==(const TvuxPickRecord&) const = default;
};

// Names an item by its position in the list or by its caption (see FindPickLine).
enum TOverloadKind { okIndex, okCaption };
struct TOverloadIndex {
    TOverloadKind Kind = okIndex;
    int Index = -1;
    AnsiString Caption;

    static TOverloadIndex ByIndex(int index) { return {okIndex, index, {}}; }
    static TOverloadIndex ByCaption(std::string_view caption) { return {okCaption, -1, AnsiString(caption)}; }
};

// One line on its own: every field but Path and Leaf (left empty and true); Ticked follows "c".
TvuxPickRecord ReadPickLine(std::string_view line);

// The line for a record: level marker and caption alone when the tag is 0, the image -1 and the
// item visible, enabled and not ticked; else "~" and the tag, followed, unless the image is -1
// and the flags are the plain ones, by "," image "," and the letters V/H, E/D, C/U.
// ReadPickLine of the result gives the record back (without Path and Leaf).
AnsiString WritePickLine(const TvuxPickRecord& record);

// Every line of the list, in order, with its path and leaf flag. Ticked is kept only for leaves,
// and only when allowTicking. A line more than one level deeper than the one before it counts
// one level deeper.
std::vector<TvuxPickRecord> ReadPickLines(const TStringList& lines, bool allowTicking);

// The first line whose text before "~" equals caption without regard to case; failing that, the
// first whose text before "~", with every "¬" removed, does; -1 when none does.
int FindPickLine(const TStringList& lines, std::string_view caption);

// The position an overload index names in lines, or -1 when it names none.
int PickLineIndex(const TStringList& lines, const TOverloadIndex& item);

} // namespace vux
