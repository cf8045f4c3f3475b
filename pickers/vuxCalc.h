#pragma once
// TvuxCalcForm: the calculator picker. A number is worked out from an expression typed over
// several lines (CalcExpression.h), with a running subtotal, a memory list and six operators.
//
// The opener puts the starting expression into Expression with the caret at its end, sets
// DecimalPlaces, assigns OnSaveValue and shows the calculator. "=" (the button or the key typed
// in the expression) raises OnSaveValue, whose handler reads FormattedResult and closes the
// calculator; "C" closes it without a result.
//
// Typing in the expression, before the key takes effect:
// - "=" raises OnSaveValue; Enter shows the result in SubTotal and starts a new line.
// - With text highlighted any other key clears SubTotal. Otherwise, on the last line when it is
//   not empty: "(" and ")" are counted; an operator typed while the counts are equal shows the
//   result in SubTotal and starts a new line "<operator> " instead of being typed; any other key
//   clears SubTotal and is typed.
// The operator buttons do what typing their character would, but only when that starts a new
// line.
//
// An expression that cannot be evaluated shows "Unable to evaluate the entered expression." (an
// error box); the calculator stays open and keeps the expression, OnSaveValue is not raised and
// nothing is stored in the memory.

#include "Events.h"
#include "PickerForm.h"
#include "vuxButtons.h"
#include "vuxEditsSource.h"

namespace vux {

class TvuxCalcForm : public TfmDropDown {
public:
    explicit TvuxCalcForm(TComponent* owner);

    TvuxMemo* Expression;
    TvuxEdit* SubTotal;
    // "+", "-", "/", "*", "%", "@".
    TvuxButton* OperatorButtons[6];
    TvuxButton* SaveValue;       // "="
    TvuxButton* ClearExpression; // "CE"
    TvuxButton* JustExit;        // "C"
    TvuxButton* ShowHelp;        // "?"
    TvuxMemo* MemoryList;
    TvuxButton* AdvGlowButton1; // "MC"
    TvuxButton* MemoryRecall;   // "MR"
    TvuxButton* MemoryStore;    // "MS"
    TvuxButton* MemoryAdd;      // "M+"

    // Decimal places of FormattedResult (0 at first; 0 to 18).
    int DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(int places);

    // The value of the highlighted part of the expression, or of all of it, as a plain number
    // text ("0" for an empty expression). Shows the error box and returns "" when it cannot be
    // evaluated.
    AnsiString ExpressionValue();
    // ExpressionValue with thousands separators and DecimalPlaces decimals; "" (after the error
    // box) when the expression cannot be evaluated.
    AnsiString FormattedResult();

    const TNotifyEvent& OnSaveValue() const { return onSaveValue_; }
    void SetOnSaveValue(TNotifyEvent handler) { onSaveValue_ = std::move(handler); }

    // The text "?" shows.
    static AnsiString HelpText();

private:
    void ExpressionKeyDown(TKey& key, TShiftState shift);
    void ExpressionKeyPress(char& key);
    // Starts the new line "<op> " at the end of the expression when the rules allow it; returns
    // whether it did.
    bool StartOperatorLine(char op);
    size_t LastLineStart() const;
    bool CaretOnLastLine() const;
    bool CaretOnFilledLastLine() const;
    void Save();
    void StoreMemory();
    void AddToMemory();
    void RecallMemory();
    AnsiString MemoryNumber(const AnsiString& text) const;

    int decimalPlaces_ = 0;
    int openBrackets_ = 0;
    int closeBrackets_ = 0;
    TNotifyEvent onSaveValue_;
};

} // namespace vux
