#pragma once
// TBetweenValuesForm: the picker of a criterion's two bounds ("is between"). Two inputs of the
// value kind, one beside "between" and one beside "and": date-time lookup edits (their kind from
// the edit parameters' DateTime.Kind), calculator lookup edits (Numbers.Decimals places) or flat
// text boxes. The cell's text is split at its first " .and. "; the trimmed parts fill the inputs
// (without the separator the whole text fills the first); a date input that cannot read its part
// shows the current date and time.
//
// The result is the smaller bound first, joined by the separator: dates in the short date format
// (kind date), times in the long time format (kind time), both (kind date and time) or
// "** error **" for each bound (blank kind); numbers with Numbers.Decimals decimals, truncated to
// whole numbers when that is below 1; texts ordered by character codes. What the user has typed
// into a date input counts as if Enter had been pressed. An empty bound, and a typed date the
// input cannot read, are refused.

#include "ValuesFormBase.h"

namespace vux {

class TluCalc;
class TluDateTime;
class TvuxEdit;

class TBetweenValuesForm : public TValuesFormBase {
public:
    // The separator " .and. "; the form sized to its 200 x 89 panel.
    explicit TBetweenValuesForm(TComponent* owner);

    TControl* tweenDates() const { return tweenDates_; }
    TControl* Label2() const { return label2_; }
    TControl* Label3() const { return label3_; }
    TluDateTime* datetime1() const { return datetime1_; }
    TluDateTime* datetime2() const { return datetime2_; }
    TluCalc* number1() const { return number1_; }
    TluCalc* number2() const { return number2_; }
    TvuxEdit* alpha1() const { return alpha1_; }
    TvuxEdit* alpha2() const { return alpha2_; }

protected:
    void ShowValues(const AnsiString& text) override;
    bool ResultValues(std::vector<AnsiString>& values, AnsiString& refusal) override;

private:
    void ShowDates(const AnsiString& first, const AnsiString& second);
    void ShowNumbers(const AnsiString& first, const AnsiString& second);
    // False when an input is empty; refusal names a date that could not be read.
    bool DateBounds(std::vector<AnsiString>& values, AnsiString& refusal);
    bool NumberBounds(std::vector<AnsiString>& values);

    TControl* tweenDates_;
    TControl* label2_;
    TControl* label3_;
    TluDateTime* datetime1_;
    TluDateTime* datetime2_;
    TluCalc* number1_;
    TluCalc* number2_;
    TvuxEdit* alpha1_;
    TvuxEdit* alpha2_;
};

} // namespace vux
