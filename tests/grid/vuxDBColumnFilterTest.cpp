// The column filter drop-down: its test list, its keys, its buttons and its key filter.
#include <QPointer>
#include <gtest/gtest.h>

#include "DropDownHarness.h"
#include "PickerProbe.h"
#include "vuxDBColumnFilter.h"

namespace vux {
namespace {

// Each test gets a fresh filter form owned by a shown opener; the QPointer turns null once the
// form is deleted, which lets the drop tests check that closing freed it.
class ColumnFilterFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureUiApp();
        opener = std::make_unique<TForm>(nullptr);
        opener->SetBounds(100, 100, 300, 200);
        opener->Show();
        form = new TvuxDBColumnFilterForm(opener.get());
    }
    // Fills the tests as an opener does and checks the first.
    void Fill(std::initializer_list<const char*> tests) {
        // The checks assume exactly one test is ever checked, so the first one starts checked and
        // the list needs at least one entry.
        for (const char* text : tests) form->CompTest->AddItem(text);
        form->CompTest->SetChecked(0, true);
    }
    void ClickCheck(int index) {
        // The click lands 4 pixels inside the check box's top-left corner, so it hits the box
        // itself and not the item's text.
        const TRect box = form->CompTest->CheckRect(index);
        QTest::mouseClick(form->CompTest, Qt::LeftButton, {}, QPoint(box.Left + 4, box.Top + 4));
    }
    std::vector<int> Checked() const {
        std::vector<int> checked;
        // Indices are collected in ascending order, so each result compares directly with a
        // one-element vector.
        for (int index = 0; index < form->CompTest->Count(); ++index)
            if (form->CompTest->Checked(index)) checked.push_back(index);
        return checked;
    }

    std::unique_ptr<TForm> opener;
    QPointer<TvuxDBColumnFilterForm> form;
};

TEST_F(ColumnFilterFormTest, ClickingATestMakesItTheOnlyCheckedOne) {
    Fill({">=", "<=", "="});
    form->Show();
    ClickCheck(2);
    EXPECT_EQ(Checked(), std::vector<int>{2});
    ClickCheck(1);
    EXPECT_EQ(Checked(), std::vector<int>{1});
    // Clicking the checked test again leaves it checked: there is always one.
    ClickCheck(1);
    EXPECT_EQ(Checked(), std::vector<int>{1});
    // The space bar on the current test does the same.
    form->CompTest->SetFocus();
    // After the clicks, item 1 is current, so Up moves to item 0 and Space then checks it in place
    // of item 1.
    test::Key(*form->CompTest, Qt::Key_Up);
    test::Key(*form->CompTest, Qt::Key_Space);
    EXPECT_EQ(Checked(), std::vector<int>{0});
    form->Close();
}

TEST_F(ColumnFilterFormTest, EnterInTheValueBoxActsAsTheFilterOnButton) {
    Fill({"contains", "starts"});
    form->CompValue->SetText("ab");
    std::vector<TObject*> senders;
    TObject* filterOn = form->FilterOn;
    AnsiString valueSeen;
    // The sender and the value text are captured before Close, because the form may be deleted
    // once it closes.
    const auto apply = [&](TObject* sender) {
        senders.push_back(sender);
        valueSeen = form->CompValue->Text();
        form->Close();
    };
    form->FilterOn->SetOnClick(apply);
    form->FilterOff->SetOnClick(apply);
    form->SetAutoSize(true);
    form->SetCloseMode(ddfParentSelf);
    test::Drop(form, opener.get(), [&] {
        form->CompValue->SetFocus();
        // Return goes to the window, not to the value box, so the form's own Return handling
        // decides which button it acts as.
        QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    }, {120, 140});
    // Settle runs the deferred deletes, so that the null check below sees a closed form as freed.
    test::Settle();
    ASSERT_EQ(senders.size(), 1u);
    // The button pointer was saved earlier because form->FilterOn cannot be read once the form is
    // gone.
    EXPECT_EQ(senders[0], filterOn);
    EXPECT_EQ(valueSeen, "ab");
    EXPECT_TRUE(form.isNull()); // closed with the action free
}

TEST_F(ColumnFilterFormTest, TheFilterButtonsAreToldApartByTheSender) {
    std::vector<TObject*> senders;
    form->FilterOn->SetOnClick([&](TObject* sender) { senders.push_back(sender); });
    form->FilterOff->SetOnClick([&](TObject* sender) { senders.push_back(sender); });
    form->Show();
    test::ClickOn(*form->FilterOff);
    test::ClickOn(*form->FilterOn);
    EXPECT_EQ(senders, (std::vector<TObject*>{form->FilterOff, form->FilterOn}));
    form->Close();
}

TEST_F(ColumnFilterFormTest, EnterWithoutAFilterOnHandlerGoesOnToTheControl) {
    TKey seen = 0;
    // The key is recorded by reference; seeing VK_RETURN here shows the form passed Return on to
    // the value box.
    form->CompValue->SetOnKeyDown([&](TObject*, TKey& key, TShiftState) { seen = key; });
    form->Show();
    form->CompValue->SetFocus();
    QApplication::processEvents();
    QTest::keyClick(form->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(seen, VK_RETURN);
    form->Close();
}

TEST_F(ColumnFilterFormTest, ForgetItClosesWithCancel) {
    bool filtered = false;
    form->FilterOn->SetOnClick([&](TObject*) { filtered = true; });
    int result = mrNone;
    // The modal result is read while the form closes, since the form no longer exists after
    // Settle.
    form->SetOnClose([&](TObject*, TCloseAction&) { result = form->ModalResult(); });
    test::Drop(form, opener.get(), [&] { test::ClickOn(*form->ForgetIt); }, {120, 140});
    test::Settle();
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(filtered);
    EXPECT_TRUE(form.isNull());
}

TEST_F(ColumnFilterFormTest, AutoSizeFollowsTheVisibleParts) {
    form->SetWidth(140);
    form->CompValue->Hide();
    form->SetAutoSize(true);
    // The expected heights are sums of part heights: 33 + 26 + 2 = 61 with the value box hidden,
    // and 49 + 19 + 26 + 2 = 96 once it shows beside a 49-pixel test list.
    EXPECT_EQ(form->Height(), 33 + 26 + 2);
    form->CompValue->Show();
    form->CompTest->SetHeight(49);
    form->SetAutoSize(true);
    EXPECT_EQ(form->Height(), 49 + 19 + 26 + 2);
    // The width set at the start is kept across both resizes.
    EXPECT_EQ(form->Width(), 140);
    form->Close();
}

TEST_F(ColumnFilterFormTest, TheKeyFilterFollowsTheInputKind) {
    test::TFixedLocaleAndClock locale{0}; // "/" dates, ":" times, "." decimals
    struct Case {
        std::uint8_t kind;
        const char* allowed;
        const char* refused;
    };
    const Case cases[] = {
        {cfkText, "a1 /:.\b", ""},
        {cfkBoolean, "", "a1 /:.\b"},
        {cfkInteger, "0123456789", "a -./:\b"},
        {cfkFloat, "09.", "a -,/:\b"},
        {cfkDateTime, "09/: ", "a.-\b"},
        {cfkDate, "09/", "a: .\b"},
        {cfkTime, "09:", "a/ .\b"},
    };
    for (const Case& c : cases) {
        // FilteringKeyPress takes the character by reference and returns it unchanged if allowed
        // or set to 0 if refused. Backspace is refused for every kind except text, and the boolean
        // kind refuses every key listed.
        form->SetInputKind(c.kind);
        for (const char* key = c.allowed; *key; ++key) {
            char typed = *key;
            form->FilteringKeyPress(form->CompValue, typed);
            EXPECT_EQ(typed, *key) << int(c.kind) << " refused " << *key;
        }
        for (const char* key = c.refused; *key; ++key) {
            char typed = *key;
            form->FilteringKeyPress(form->CompValue, typed);
            EXPECT_EQ(typed, 0) << int(c.kind) << " let through " << *key;
        }
    }
    form->Close();
}

} // namespace
} // namespace vux
