#pragma once
// TValuesFormBase: what the between picker (TBetweenValuesForm) and the list picker
// (TListValuesForm) share. Both edit the several values of one criteria cell, joined into one
// text by a separator (" .and. " between two bounds, " .or. " between list items) that filter and
// statement production split on again.
//
// Use: create the picker (it frees itself when closed), call Setup() with the cell's edit
// parameters, the value kind, the separator and the cell's current text, assign OnAccept and
// drop it down. The tick button (AcceptBetween) builds the result; when the values can be
// joined so that they split back into the same values, the picker closes and OnAccept receives
// the text. A value that contains the separator (or would run into it at a join), and inputs the
// picker cannot take, are refused with a warning in the notifier, and the picker stays open.
// The cross button (vuxPGButton2), Escape and a click outside close the picker without a result.

#include <functional>
#include <vector>

#include "DropDownForm.h"
#include "vuxDBGridCellEditor.h"

namespace vux {

class TvuxPGButton;

// The kind of the values a picker edits: 1 dates and times, 2 numbers, 4 text.
enum TValueKind { vkDateTime = 1, vkNumber = 2, vkText = 4 };

// The value kind of a field's editor kind: "integer" and "number" give numbers; "date", "time"
// and "timestamp" give dates and times; any other kind gives text. Compared without regard to
// case.
TValueKind ValueKindOfEditor(const AnsiString& editorKind);

// Every piece of text between the separators, left to right, as production splits it. An empty
// text gives one empty piece.
std::vector<AnsiString> SplitValues(const AnsiString& text, const AnsiString& separator);

using TValuesAcceptEvent = std::function<void(TObject* Sender, const AnsiString& Result)>;

class TValuesFormBase : public TfmDropDown {
public:
    ~TValuesFormBase() override;

    // Takes a copy of the edit parameters and shows the values of text in the picker's inputs.
    void Setup(const TvuxDBEditParams& params, TValueKind kind, const AnsiString& separator,
               const AnsiString& text);

    const TvuxDBEditParams& EditParams() const { return params_; }
    TValueKind Kind() const { return kind_; }
    const AnsiString& Separator() const { return separator_; }

    // The tick and the cross.
    TvuxPGButton* AcceptBetween() const { return acceptBetween_; }
    TvuxPGButton* vuxPGButton2() const { return vuxPGButton2_; }

    // Raised with the joined values once the picker has closed on the tick.
    const TValuesAcceptEvent& OnAccept() const { return onAccept_; }
    void SetOnAccept(TValuesAcceptEvent handler) { onAccept_ = std::move(handler); }

    // What the tick does: builds the result and either closes with it or shows the refusal.
    void Accept();

protected:
    TValuesFormBase(TComponent* owner, const AnsiString& separator);

    // Shows text in the notifier as a warning with an OK button.
    static void Warn(const AnsiString& text);
    // Makes the two buttons on parent, the tick at (left, top) and the cross beside it.
    void MakeButtons(TControl* parent, int left, int top);
    // Fills the inputs from the values of the cell's text.
    virtual void ShowValues(const AnsiString& text) = 0;
    // The values in the order they are to be joined; false, with the message to show, when the
    // inputs cannot give them.
    virtual bool ResultValues(std::vector<AnsiString>& values, AnsiString& refusal) = 0;

private:
    // The values joined; false, with the value to name, when the joined text would not split
    // back into them.
    bool Join(const std::vector<AnsiString>& values, AnsiString& result, AnsiString& offending) const;

    TvuxDBEditParams params_;
    TValueKind kind_ = vkText;
    AnsiString separator_;
    TvuxPGButton* acceptBetween_ = nullptr;
    TvuxPGButton* vuxPGButton2_ = nullptr;
    TValuesAcceptEvent onAccept_;
};

} // namespace vux
