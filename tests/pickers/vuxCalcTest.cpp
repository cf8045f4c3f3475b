/*
 * Tests the calculator form on its own, outside any lookup edit. The fixture shows the form, hides
 * it rather than destroying it on close, sets two decimal places and records FormattedResult each
 * time a value is saved. Typing an operator at the top level ends the line, shows the subtotal so
 * far and starts a new line with that operator. Lines are worked out in order, so earlier lines
 * act as if bracketed. "=" or SaveValue evaluates; a failure prompts and keeps both the expression
 * and the form.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PickerProbe.h"
#include "CalcExpression.h"
#include "RecordingPrompt.h"
#include "vuxCalc.h"

namespace vux {
namespace {

using test::ClickOn;
using test::Key;
using test::Type;

constexpr char kEvaluationError[] = "Unable to evaluate the entered expression.";

class CalcFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureUiApp();
        calc = std::make_unique<TvuxCalcForm>(nullptr);
        // Hiding rather than freeing on close keeps the unique_ptr's form alive after an exit
        // button is clicked.
        calc->SetWantOnClose(caHide); // the test owns it
        calc->SetDecimalPlaces(2);
        calc->SetOnSaveValue([this](TObject* sender) {
            EXPECT_EQ(sender, calc.get());
            results.push_back(calc->FormattedResult());
        });
        calc->Show();
        QApplication::processEvents();
        calc->Expression->SetFocus();
    }

    AnsiString Expression() const { return calc->Expression->Text(); }
    // Buttons are found by the operator's position in kCalcOperators, so op must be one of them.
    TvuxButton& OperatorButton(char op) { return *calc->OperatorButtons[kCalcOperators.find(op)]; }

    // The fixed locale gives the ',' thousands and '.' decimal separators in the expected strings.
    test::TFixedLocaleAndClock locale{0};
    test::TScopedPrompt prompt;
    std::unique_ptr<TvuxCalcForm> calc;
    std::vector<AnsiString> results;
};

struct TOperatorCase {
    const char* left;
    char op;
    const char* right;
    const char* subtotal; // after the operator key
    const char* result;   // after "="
};

TEST_F(CalcFormTest, EachOperatorStartsALineAndEqualsReturnsTheFormattedResult) {
    const TOperatorCase cases[] = {
        {"12", '+', "3", "12.00", "15.00"},        {"12", '-', "30", "12.00", "-18.00"},
        {"6", '*', "7", "6.00", "42.00"},          {"7", '/', "2", "7.00", "3.50"},
        {"50", '%', "200", "50.00", "25.00"},      {"10", '@', "250", "10.00", "25.00"},
        {"0.1", '+', "0.2", "0.10", "0.30"},       {"1234.5", '*', "1", "1,234.50", "1,234.50"},
    };
    for (const TOperatorCase& c : cases) {
        SCOPED_TRACE(std::string(c.left) + c.op + c.right);
        calc->Expression->Clear();
        results.clear();
        Type(*calc->Expression, c.left);
        // The subtotal shows the left side, formatted, as soon as the operator is typed.
        Type(*calc->Expression, std::string(1, c.op).c_str());
        EXPECT_EQ(calc->SubTotal->Text(), c.subtotal);
        EXPECT_EQ(Expression(), std::string(c.left) + "\r\n" + c.op + " ");
        Type(*calc->Expression, c.right);
        ClickOn(*calc->SaveValue);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.result);
    }
    EXPECT_TRUE(prompt->shown.empty());
}

TEST_F(CalcFormTest, PointOnePlusPointTwoIsPointThreeWithoutBinaryNoise) {
    calc->SetDecimalPlaces(0);
    Type(*calc->Expression, "0.1+0.2");
    // The result is exact: at 17 places there is no trailing binary digit.
    EXPECT_EQ(calc->ExpressionValue(), "0.3");
    calc->SetDecimalPlaces(17);
    EXPECT_EQ(calc->FormattedResult(), "0.30000000000000000");
}

TEST_F(CalcFormTest, EnterShowsTheSubtotalAndTypedEqualsSaves) {
    Type(*calc->Expression, "2+3*4");
    EXPECT_EQ(Expression(), "2\r\n+ 3\r\n* 4");
    Key(*calc->Expression, Qt::Key_Return);
    // Each line applies to the total so far: (2 + 3) * 4 = 20, not 14.
    EXPECT_EQ(calc->SubTotal->Text(), "20.00");
    EXPECT_EQ(Expression(), "2\r\n+ 3\r\n* 4\r\n");
    Type(*calc->Expression, "=");
    EXPECT_EQ(results, std::vector<AnsiString>{"20.00"});
    // The typed '=' saves the value but is never inserted.
    EXPECT_EQ(Expression(), "2\r\n+ 3\r\n* 4\r\n"); // "=" is not typed
}

TEST_F(CalcFormTest, OperatorsInsideOpenBracketsStayOnTheLine) {
    Type(*calc->Expression, "12+(3+4)*2");
    // While a bracket is open, operators stay on the current line.
    EXPECT_EQ(Expression(), "12\r\n+ (3+4)\r\n* 2");
    ClickOn(*calc->SaveValue);
    EXPECT_EQ(results, std::vector<AnsiString>{"38.00"}); // (12 + 7) * 2
}

TEST_F(CalcFormTest, BracketGroupsWithTinyValuesAreTypedAndEvaluated) {
    calc->SetDecimalPlaces(6);
    const std::pair<const char*, const char*> cases[] = {
        {"(1/100000)*3", "0.000030"}, {"(1/20000)+1", "1.000050"}, {"(0.5/10000)*10000", "0.500000"},
        {"2*(3/1000000)", "0.000006"}, {"0+(1/100000)*3", "0.000030"}};
    for (auto [typed, result] : cases) {
        SCOPED_TRACE(typed);
        results.clear();
        // Clears with keys, so the edit sees the same events as a user would.
        Key(*calc->Expression, Qt::Key_A, Qt::ControlModifier);
        Key(*calc->Expression, Qt::Key_Delete);
        Type(*calc->Expression, typed);
        Type(*calc->Expression, "=");
        EXPECT_EQ(results, std::vector<AnsiString>{result}) << Expression();
    }
    EXPECT_TRUE(prompt->shown.empty());
}

TEST_F(CalcFormTest, OperatorButtonsActOnlyWhenTheyStartANewLine) {
    Type(*calc->Expression, "12");
    ClickOn(OperatorButton('@'));
    EXPECT_EQ(Expression(), "12\r\n@ ");
    EXPECT_EQ(calc->SubTotal->Text(), "12.00");
    // With a bracket open the button inserts nothing.
    Type(*calc->Expression, "(5");
    ClickOn(OperatorButton('+'));
    // With "(5" still open, the button inserts nothing.
    EXPECT_EQ(Expression(), "12\r\n@ (5");
}

TEST_F(CalcFormTest, HighlightedTextAloneIsEvaluated) {
    calc->Expression->SetText("100+3*4");
    calc->Expression->SetSelStart(4);
    calc->Expression->SetSelLength(3);
    // The selection "3*4" alone gives 12.
    EXPECT_EQ(calc->ExpressionValue(), "12");
    calc->Expression->SetSelLength(0);
    // With no selection the whole text counts, worked in order: (100 + 3) * 4 = 412; an empty text
    // gives "0".
    EXPECT_EQ(calc->ExpressionValue(), "412");
    calc->Expression->Clear();
    EXPECT_EQ(calc->ExpressionValue(), "0");
}

TEST_F(CalcFormTest, DivisionByZeroShowsTheMessageAndKeepsTheExpression) {
    Type(*calc->Expression, "1/0");
    ClickOn(*calc->SaveValue);
    EXPECT_TRUE(results.empty());
    ASSERT_EQ(prompt->shown.size(), 1u);
    EXPECT_EQ(prompt->shown[0].kind, "dialog");
    EXPECT_EQ(prompt->shown[0].text, kEvaluationError);
    EXPECT_EQ(Expression(), "1\r\n/ 0");
    EXPECT_TRUE(calc->isVisible());

    // A failing subtotal does not start a line either.
    Type(*calc->Expression, "+");
    // The second message comes from the failing subtotal, and no new line is started.
    EXPECT_EQ(prompt->shown.size(), 2u);
    EXPECT_EQ(Expression(), "1\r\n/ 0");

    calc->Expression->SetText("5*-3");
    Key(*calc->Expression, Qt::Key_Return);
    EXPECT_EQ(prompt->shown.size(), 3u);
    // A subtotal that fails to evaluate leaves SubTotal empty.
    EXPECT_EQ(calc->SubTotal->Text(), "");
}

TEST_F(CalcFormTest, MemoryStoresAddsRecallsAndClears) {
    Type(*calc->Expression, "1234.5");
    ClickOn(*calc->MemoryStore);
    EXPECT_EQ(calc->MemoryList->Text(), "1,234.50");

    calc->Expression->SetText("10");
    ClickOn(*calc->MemoryAdd);
    // MemoryAdd adds to the last line: 1234.5 + 10 = 1,244.50.
    EXPECT_EQ(calc->MemoryList->Text(), "1,244.50");

    calc->Expression->SetText("2");
    ClickOn(*calc->MemoryStore);
    EXPECT_EQ(calc->MemoryList->Text(), "1,244.50\r\n2.00");

    // Recall puts the last line, without thousands separators, at the caret.
    calc->Expression->SetText("3\r\n+ ");
    // Position 5 is right after "3\r\n+ ".
    calc->Expression->SetSelStart(5);
    ClickOn(*calc->MemoryRecall);
    EXPECT_EQ(Expression(), "3\r\n+ 2.00");
    // ... or the highlighted part of the memory.
    calc->MemoryList->SetSelStart(0);
    // The 8 characters are "1,244.50", and they replace the fully selected expression without the
    // separator.
    calc->MemoryList->SetSelLength(8);
    calc->Expression->SelectAll();
    ClickOn(*calc->MemoryRecall);
    EXPECT_EQ(Expression(), "1244.50");

    // Clicking AdvGlowButton1 empties the memory list.
    ClickOn(*calc->AdvGlowButton1);
    EXPECT_EQ(calc->MemoryList->Text(), "");
    calc->Expression->SetText("7");
    ClickOn(*calc->MemoryAdd); // an empty memory takes the sum as its first line
    EXPECT_EQ(calc->MemoryList->Text(), "7.00");
    ClickOn(*calc->ClearExpression);
    EXPECT_EQ(Expression(), "");
    EXPECT_TRUE(prompt->shown.empty());
}

TEST_F(CalcFormTest, MemoryKeepsTheSignOfANegativeAmount) {
    calc->MemoryList->SetText("-5");
    ClickOn(*calc->MemoryRecall);
    EXPECT_EQ(Expression(), "-5");
    calc->Expression->SetText("10");
    ClickOn(*calc->MemoryAdd);
    // Adding 10 to a recalled -5 gives 5.00, so the sign was kept.
    EXPECT_EQ(calc->MemoryList->Text(), "5.00");
}

TEST_F(CalcFormTest, HelpAndClearAllClose) {
    ClickOn(*calc->ShowHelp);
    ASSERT_EQ(prompt->shown.size(), 1u);
    EXPECT_EQ(prompt->shown[0].text.substr(0, 21), "Available functions:\n");
    // The help text is shown through the prompt, with no dialog that could block.
    EXPECT_NE(prompt->shown[0].text.find("@ = (x / 100) * y  ie x percent of y\n"), std::string::npos);
    // Exiting closes the form without saving a result.
    ClickOn(*calc->JustExit);
    EXPECT_FALSE(calc->isVisible());
    EXPECT_TRUE(results.empty());
}

} // namespace
} // namespace vux
