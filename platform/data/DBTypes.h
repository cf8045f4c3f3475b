#pragma once
// Enumerations and small types shared by datasets, fields, data sources and data links.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AnsiString.h"
#include "Exceptions.h"
#include "SetOf.h"

namespace vux {

class TComponent;
class TDataSet;
class TField;

// Raises EDatabaseError with the message, prefixed by the component's name and ": " when the
// component is given and has a name ("Table1: Field 'x' not found").
[[noreturn]] void DatabaseError(const AnsiString& message, const TComponent* component = nullptr);

// A silent failure: an operation abandoned on purpose (an error handler answered daAbort).
class EAbort : public EDatabaseError {
public:
    EAbort() : EDatabaseError("Operation aborted") {}
};

// Data types of fields and field definitions.
// ftAutoInc is an integer that the database assigns.
enum TFieldType {
    ftUnknown, ftString, ftInteger, ftAutoInc, ftFloat, ftCurrency, ftBoolean, ftDate, ftTime, ftDateTime, ftMemo
};

// ftString and ftMemo.
inline bool IsTextFieldType(TFieldType type) { return type == ftString || type == ftMemo; }

enum TFieldKind { fkData, fkCalculated };

// dsInactive: closed. dsBrowse: open, no pending change. dsEdit / dsInsert: a change of the
// current record / a new record is pending. dsCalcFields: OnCalcFields is running for one
// record buffer.
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };

// States in which the active record's data fields may be written.
inline bool IsEditState(TDataSetState state) { return state == dsEdit || state == dsInsert; }

// What a dataset tells its data sources and data links. The Info argument of deFieldChange and
// deRecordChange is the field (or nullptr), of deDataSetScroll the number of buffers the window
// moved by.
enum TDataEvent {
    deFieldChange, deRecordChange, deDataSetChange, deDataSetScroll, deLayoutChange,
    deUpdateRecord, deUpdateState, deCheckBrowseMode
};

// Record fetching (TDataSet::GetRecord).
enum TGetMode { gmCurrent, gmNext, gmPrior };
enum TGetResult { grOK, grBOF, grEOF, grError };

// Where a record buffer stands: on a real record, before the first, after the last, or a new
// record not yet posted.
enum TBookmarkFlag { bfCurrent, bfBOF, bfEOF, bfInserted };

enum TResyncModeItem { rmExact, rmCenter };
using TResyncMode = TSet<TResyncModeItem>;

enum TFilterOption { foCaseInsensitive, foNoPartialCompare };
using TFilterOptions = TSet<TFilterOption>;

enum TLocateOption { loCaseInsensitive, loPartialKey };
using TLocateOptions = TSet<TLocateOption>;

// A remembered record: opaque bytes chosen by the dataset that made it; empty means none.
using TBookmark = std::vector<std::uint8_t>;
TBookmark BookmarkFromInt64(std::int64_t value);
// The number packed by BookmarkFromInt64; -1 for a bookmark of any other length.
std::int64_t BookmarkToInt64(const TBookmark& bookmark);

// What an OnPostError / OnEditError / OnDeleteError handler decides: raise the error (the
// default), abort silently, or retry the operation.
enum TDataAction { daFail, daAbort, daRetry };

using TDataSetNotifyEvent = std::function<void(TDataSet* DataSet)>;
using TDataSetErrorEvent = std::function<void(TDataSet* DataSet, EDatabaseError& E, TDataAction& Action)>;
using TFieldNotifyEvent = std::function<void(TField* Sender)>;
// Replaces a field's display text (DisplayText true) or edit text; Text arrives holding the
// field's own text.
using TFieldGetTextEvent = std::function<void(TField* Sender, std::string& Text, bool DisplayText)>;
// Replaces the field's own reading of an edit text.
using TFieldSetTextEvent = std::function<void(TField* Sender, const std::string& Text)>;

} // namespace vux
