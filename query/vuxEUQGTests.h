#pragma once
// The test catalogue: the fixed vocabulary of comparisons a criteria row can make (caption,
// operator template, multi-value flag), and the list of value editor kinds. Both are built once,
// on first use, and shared read-only by every generator.

#include <string_view>

#include "AnsiString.h"
#include "StringList.h"

namespace vux {

class TvuxTestCatalogue {
public:
    static const TvuxTestCatalogue& Instance();

    int Count() const { return captions_.Count(); }
    const TStringList& Captions() const { return captions_; }
    const AnsiString& Caption(int index) const { return captions_[index]; }
    // A plain operator, or an operator and a pattern separated by "¬" in which "?" is the value.
    const AnsiString& Operator(int index) const { return operators_[index]; }
    // "Y" when one criterion may carry several values, "N" otherwise.
    const AnsiString& Multi(int index) const { return multi_[index]; }
    // The first test whose caption equals caption without regard to case; -1 when none does.
    int IndexOf(std::string_view caption) const { return captions_.IndexOf(caption); }

private:
    TvuxTestCatalogue();
    TStringList captions_, operators_, multi_;
};

// Rules read from an operator template.
namespace TestTemplate {
// No value is written or entered ("IS NULL", "= True", "<> False" ...).
bool TakesNoValue(std::string_view op);
// The value replaces "?" in the part after "¬"; the part before is the operator.
bool IsPattern(std::string_view op);
// A word search ("CONTAINS", "DOES NOT CONTAIN", ...).
bool IsWordSearch(std::string_view op);
// The value holds two bounds.
bool IsBetween(std::string_view op);
// The value holds a list ("IN" or "NOT IN" exactly).
bool IsList(std::string_view op);
} // namespace TestTemplate

// Rules read from a test caption.
namespace TestCaption {
// "between" in the caption opens the between picker.
bool OpensBetweenPicker(std::string_view caption);
// "list" in the caption opens the list picker.
bool OpensListPicker(std::string_view caption);
// "empty", "True" or "False" in the caption: the criterion takes no value.
bool TakesNoValue(std::string_view caption);
} // namespace TestCaption

// The eleven value editor kinds, in their fixed order: alpha, integer, number, date, time,
// timestamp, boolean, lookup, memo, picklist, special.
enum TvuxEditorKind { ekAlpha, ekInteger, ekNumber, ekDate, ekTime, ekTimestamp, ekBoolean, ekLookup, ekMemo,
                      ekPicklist, ekSpecial };
const TStringList& EditorKinds();
// Position of name in EditorKinds (compared without regard to case); -1 when it is not a kind.
int EditorKindIndex(std::string_view name);
// The data type of a virtual field of the kind ("VarChar" for kinds outside the list).
AnsiString EditorKindDataType(int kind);

// The positions of an edit-parameter entry split at every "§": a trailing "§" adds no position
// and an empty entry has none.
TStringList EditParamPositions(std::string_view entry);

} // namespace vux
