/*
 * Builds the calculator drop-down: a multi-line expression memo, a read-only subtotal, a row of
 * operator buttons, action buttons and a memory memo with its buttons. The memo's key handlers
 * decide whether a key is typed, starts an operator line or saves. Every result goes through
 * ExpressionValue (EvaluateExpression) and FormattedResult (FormatCalcNumber), and an empty string
 * means the evaluation failed. ExpressionKeyPress and StartOperatorLine share the bracket
 * counters. The memory functions split and join the memory text on LF breaks.
 */
#include "vuxCalc.h"

#include <algorithm>
#include <vector>

#include "CalcExpression.h"
#include "Convert.h"
#include "PickerControls_p.h"
#include "UserPrompt.h"

namespace vux {
namespace {

constexpr char kEvaluationError[] = "Unable to evaluate the entered expression.";

// The memo's text with LF line breaks, as its positions count them.
AnsiString PlainText(const TvuxMemo& memo) {
    AnsiString text = memo.Text();
    // For example "12\r\n+ 3" becomes "12\n+ 3", so the last line starts at position 3, which
    // matches SelStart.
    std::erase(text, '\r');
    return text;
}

std::vector<AnsiString> SplitLines(const AnsiString& text) {
    // The list starts with one empty line, so "" gives {""} and "5\n" gives {"5", ""}. Because of
    // that, lines.back() always exists for the memory functions.
    std::vector<AnsiString> lines(1);
    for (char c : text) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

AnsiString JoinLines(const std::vector<AnsiString>& lines) {
    AnsiString text;
    // A break goes only between lines, which undoes SplitLines: {"1", "2"} becomes "1\n2".
    for (size_t index = 0; index < lines.size(); ++index) text += (index ? "\n" : "") + lines[index];
    return text;
}

} // namespace

TvuxCalcForm::TvuxCalcForm(TComponent* owner) : TfmDropDown(owner) {
    using picker::MakeButton;
    SetCaption("Calculator");
    SetClientSize(236, 282);
    SetShowHint(true);

    Expression = new TvuxMemo(this);
    Expression->SetParent(this);
    Expression->SetBounds(6, 6, 224, 92);
    Expression->SetScrollBars(ssVertical);
    Expression->SetOnKeyDown([this](TObject*, TKey& key, TShiftState shift) { ExpressionKeyDown(key, shift); });
    Expression->SetOnKeyPress([this](TObject*, char& key) { ExpressionKeyPress(key); });

    SubTotal = new TvuxEdit(this);
    SubTotal->SetParent(this);
    SubTotal->SetBounds(6, 102, 224, 19);
    SubTotal->SetReadOnly(true);
    SubTotal->SetAlignment(taRightJustify);
    SubTotal->SetTabStop(false);

    for (size_t index = 0; index < kCalcOperators.size(); ++index) {
        const char op = kCalcOperators[index];
        // The buttons are 34 wide and spaced 38 apart from x = 6, so index 2 sits at x = 82.
        TvuxButton* button = MakeButton(this, AnsiString(1, op), 6 + static_cast<int>(index) * 38, 126, 34, 24);
        button->SetOnClick([this, op](TObject*) {
            // The result is ignored: a click that cannot start a line only returns focus to the
            // memo.
            StartOperatorLine(op);
            Expression->SetFocus();
        });
        OperatorButtons[index] = button;
    }

    SaveValue = MakeButton(this, "=", 6, 154, 53, 24, 0, "Calculate the expression and return the result");
    SaveValue->SetOnClick([this](TObject*) { Save(); });
    ClearExpression = MakeButton(this, "CE", 63, 154, 53, 24, 0, "Clear expression");
    ClearExpression->SetOnClick([this](TObject*) {
        Expression->Clear();
        SubTotal->Clear();
        Expression->SetFocus();
    });
    JustExit = MakeButton(this, "C", 120, 154, 53, 24, 0, "Clear all and close");
    JustExit->SetOnClick([this](TObject*) { Close(); });
    ShowHelp = MakeButton(this, "?", 177, 154, 53, 24);
    ShowHelp->SetOnClick([](TObject*) { MessageDlg(HelpText(), mtInformation, TMsgDlgButtons{mbOK}); });

    MemoryList = new TvuxMemo(this);
    MemoryList->SetParent(this);
    MemoryList->SetBounds(6, 184, 170, 92);
    MemoryList->SetScrollBars(ssVertical);
    AdvGlowButton1 = MakeButton(this, "MC", 182, 184, 48, 21, 0, "Clear memory");
    AdvGlowButton1->SetOnClick([this](TObject*) { MemoryList->Clear(); });
    MemoryRecall = MakeButton(this, "MR", 182, 208, 48, 21, 0, "Transfer last line of memory to expression");
    MemoryRecall->SetOnClick([this](TObject*) { RecallMemory(); });
    MemoryStore = MakeButton(this, "MS", 182, 232, 48, 21, 0, "Store the current total of the expression into memory");
    MemoryStore->SetOnClick([this](TObject*) { StoreMemory(); });
    MemoryAdd = MakeButton(this, "M+", 182, 256, 48, 21, 0,
                           "Add the current result of the expression to the last line in the memory");
    MemoryAdd->SetOnClick([this](TObject*) { AddToMemory(); });
    Expression->SetFocus();
}

// For example 25 becomes 18 and -1 becomes 0.
void TvuxCalcForm::SetDecimalPlaces(int places) { decimalPlaces_ = std::clamp(places, 0, 18); }

AnsiString TvuxCalcForm::ExpressionValue() {
    // A highlighted part takes precedence, so only that part is evaluated.
    const AnsiString text = Expression->SelLength() > 0 ? Expression->SelText() : Expression->Text();
    const auto value = EvaluateExpression(text);
    if (!value) {
        MessageDlg(kEvaluationError, mtError, TMsgDlgButtons{mbOK});
        // Callers test for the empty string as the failure signal, after the box has already been
        // shown.
        return {};
    }
    return *value;
}

AnsiString TvuxCalcForm::FormattedResult() {
    const AnsiString value = ExpressionValue();
    if (value.empty()) return {};
    // The plain number text is parsed back to a number, then formatted with separators and
    // decimalPlaces_ decimals.
    return FormatCalcNumber(StrToFloat(value), decimalPlaces_);
}

AnsiString TvuxCalcForm::HelpText() {
    return "Available functions:\n"
           "+ Add\n"
           "- Subtract\n"
           "* Multiply\n"
           "/ Divide\n"
           "% = (a / b) * 100  ie a as a percentage of b\n"
           "@ = (x / 100) * y  ie x percent of y\n"
           "\n"
           "Brackets ( ) can be used to group functions\n"
           "\n"
           "If text is highlighted in the expression only that will be calculated\n"
           "\n"
           "MR will use highlighted text if any or the value on the last line\n"
           "Values can be cut'n'pasted into the expression from the memory area\n"
           "\n"
           "Calculations inside brackets are carried out first. The remainder are carried out\n"
           "top to bottom";
}

void TvuxCalcForm::ExpressionKeyDown(TKey& key, TShiftState shift) {
    // Only a bare Enter updates the subtotal. The key is left unchanged, so the memo still inserts
    // the line break.
    if (key == VK_RETURN && shift.Empty()) SubTotal->SetText(FormattedResult());
}

void TvuxCalcForm::ExpressionKeyPress(char& key) {
    if (key == '=') {
        // Clearing the key keeps "=" out of the expression.
        key = 0;
        Save();
        return;
    }
    // Line breaks pass untouched, so the subtotal set on KeyDown stays.
    if (key == '\r' || key == '\n') return;
    if (Expression->SelLength() > 0) {
        // The typed key replaces the highlighted text, so the subtotal no longer matches it.
        SubTotal->Clear();
        return;
    }
    // Keys typed on earlier lines are neither counted nor allowed to start an operator line.
    if (!CaretOnLastLine()) return;
    // A bracket that opens the last line counts too, or the operators inside its group would
    // start lines of their own and cut the group in two.
    if (key == '(') ++openBrackets_;
    if (key == ')') ++closeBrackets_;
    // Brackets count even on an empty last line, but operators need text before them: "-" typed at
    // the start of a new line stays as a sign.
    if (!CaretOnFilledLastLine()) return;
    // A true result swallows the key, also when evaluation failed; any other key changes the text,
    // so the subtotal is cleared.
    if (StartOperatorLine(key)) key = 0;
    else SubTotal->Clear();
}

size_t TvuxCalcForm::LastLineStart() const {
    const AnsiString text = PlainText(*Expression);
    const size_t lastBreak = text.rfind('\n');
    // "12\n+ 3" has its last break at 2, so the last line starts at 3; text with no break starts
    // at 0.
    return lastBreak == AnsiString::npos ? 0 : lastBreak + 1;
}

bool TvuxCalcForm::CaretOnLastLine() const { return static_cast<size_t>(Expression->SelStart()) >= LastLineStart(); }

bool TvuxCalcForm::CaretOnFilledLastLine() const {
    // "12\n" has size 3 and its last line starts at 3, so that last line counts as empty.
    return CaretOnLastLine() && LastLineStart() < PlainText(*Expression).size();
}

bool TvuxCalcForm::StartOperatorLine(char op) {
    // Unbalanced brackets keep operators inside the group: after "(2" the key "+" is typed as
    // usual.
    if (!IsCalcOperator(op) || openBrackets_ != closeBrackets_ || Expression->SelLength() > 0 ||
        !CaretOnFilledLastLine())
        return false;
    const AnsiString result = FormattedResult();
    SubTotal->SetText(result);
    if (result.empty()) return true; // the error box has been shown; the key is not typed
    // The caret moves to the end, so the new line always follows the whole text: "12" with the
    // caret at 1 and "+" gives "12\n+ ".
    Expression->SetSelStart(static_cast<int>(PlainText(*Expression).size()));
    Expression->SetSelText("\n" + AnsiString(1, op) + " ");
    return true;
}

void TvuxCalcForm::Save() {
    // Evaluated here first, so that a failing expression keeps the calculator open and the
    // opener's handler only ever sees a result.
    if (FormattedResult().empty()) return;
    // The handler is optional; without one, "=" only evaluates.
    if (onSaveValue_) onSaveValue_(this);
}

AnsiString TvuxCalcForm::MemoryNumber(const AnsiString& text) const {
    // Digits and decimal separators, as the memory shows thousands separators; a leading minus
    // stays, so that a negative amount is recalled and added as negative.
    const char decimal = FormatSettings().DecimalSeparator;
    AnsiString number;
    // Only a minus before the first non-space character is kept: " -1,234.50" with "." as the
    // decimal separator gives "-1234.50", and a lone "-" gives "".
    const size_t first = text.find_first_not_of(' ');
    if (first != AnsiString::npos && text[first] == '-') number += '-';
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == decimal) number += c;
    return number == "-" ? AnsiString() : number;
}

void TvuxCalcForm::StoreMemory() {
    const AnsiString result = FormattedResult();
    if (result.empty()) return;
    const AnsiString memory = PlainText(*MemoryList);
    // The first result stored in an empty memory gets no leading break; later results are added on
    // a new line.
    MemoryList->SetText(memory.empty() ? result : memory + "\n" + result);
}

void TvuxCalcForm::AddToMemory() {
    // The raw value is used here, so it carries no thousands separators when it is added.
    const AnsiString value = ExpressionValue();
    if (value.empty()) return;
    const AnsiString memory = PlainText(*MemoryList);
    std::vector<AnsiString> lines = SplitLines(memory);
    double last = 0; // an empty or unreadable last line counts as 0
    TryStrToFloat(MemoryNumber(lines.back()), last);
    // Only the last line is replaced. For example, a last line of "1,200.00" plus the value "50"
    // with 2 decimals gives "1,250.00".
    lines.back() = FormatCalcNumber(last + StrToFloat(value), decimalPlaces_);
    MemoryList->SetText(JoinLines(lines));
}

void TvuxCalcForm::RecallMemory() {
    const AnsiString memory = PlainText(*MemoryList);
    if (memory.empty()) return;
    // A highlighted part of the memory is used first; otherwise the last line, which is empty when
    // the memory ends with a break.
    const AnsiString source = MemoryList->SelLength() > 0 ? MemoryList->SelText() : SplitLines(memory).back();
    // The number replaces the expression's highlighted text or goes in at the caret. The bracket
    // counters stay as they were, since no key press happens.
    Expression->SetSelText(MemoryNumber(source));
    Expression->SetFocus();
}

} // namespace vux
