#pragma once
// TvuxDBColumnFilterForm: the small drop-down that sets one column's filter. It offers a list of
// tests (CompTest, at most one checked), a value box (CompValue, whose Tag holds the index of the
// column being filtered) and three buttons: FilterOn and FilterOff, whose clicks the opener
// handles (one handler for both, telling them apart by the sender), and ForgetIt, which closes
// the form with the modal result cancel.
//
// What an opener does, in order: create the form; set CompValue's Tag and the input kind; fill
// CompTest and check one test (hide CompValue for a Boolean kind; for three tests make CompTest
// 49 high); put the present value into CompValue; set the width; attach the handler to FilterOn
// and FilterOff; switch AutoSize on; set the close mode and close action; drop the form down
// beneath the title cell. The handler reads the checked test and the value and closes the form.
//
// Keys: the form sees them first. Enter anywhere runs FilterOn's click handler (when it has
// one) as if FilterOn had been clicked, and goes no further; Escape ends the drop-down.

#include <cstdint>
#include <memory>

#include "CheckListBox.h"
#include "DropDownForm.h"
#include "ImageList.h"
#include "vuxButtons.h"
#include "vuxEditsSource.h"

namespace vux {

class TKeyPreview;

// What the value box is meant to hold; decides FilteringKeyPress's rules.
enum TColumnFilterKind : std::uint8_t {
    cfkText = 0, cfkBoolean = 1, cfkInteger = 2, cfkFloat = 3, cfkDateTime = 4, cfkDate = 5, cfkTime = 6
};

class TvuxDBColumnFilterForm : public TfmDropDown {
public:
    // The template: client area 108 x 84, Arial 9 points, the button-face colour.
    explicit TvuxDBColumnFilterForm(TComponent* owner);
    ~TvuxDBColumnFilterForm() override;

    TCheckListBox* CompTest;
    TvuxEdit* CompValue;
    TControl* Panel1;
    TvuxButton* FilterOn;
    TvuxButton* FilterOff;
    TvuxPGButton* ForgetIt;
    std::unique_ptr<TImageList> ImageList1; // filter off, filter on

    std::uint8_t InputKind() const { return inputKind_; }
    void SetInputKind(std::uint8_t kind) { inputKind_ = kind; }
    // With AutoSize the form's height follows its visible parts (the width stays as set).
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);

    // The current test becomes the only checked one.
    void CompTestClickCheck(TObject* Sender);
    // Closes the form with the modal result cancel.
    void ForgetItClick(TObject* Sender);
    // Enter runs FilterOn's click handler and is consumed (key becomes 0).
    void FormKeyDown(TObject* Sender, TKey& Key, TShiftState Shift);
    // A key filter for the value box by input kind (refused keys become 0); not attached by
    // default. Text lets every key pass; Boolean refuses every key; whole numbers take digits;
    // numbers with decimals also the decimal separator; date and time digits, the date and time
    // separators and the space; dates digits and the date separator; times digits and the time
    // separator. Control keys are refused by every kind but text.
    void FilteringKeyPress(TObject* Sender, char& Key);

private:
    void FitHeight();

    std::uint8_t inputKind_ = cfkText;
    bool autoSize_ = false;
    std::unique_ptr<TKeyPreview> keyPreview_;
};

} // namespace vux
