/*
 * Tests TBetweenValuesForm, which splits a cell on " .and. " into two inputs of the cell's kind
 * and hands back both bounds in ascending order. Each test makes a picker with NewBetween, then
 * acts on it inside Drop while it is shown. The fixture's results collect the text handed back,
 * and prompt collects the messages shown. Cases cover layout, reading bounds from the cell,
 * ordering, refusals that keep the picker open, and closing without a result.
 */
#include "BetweenValuesForm.h"

#include "LocaleTable.h"
#include "ValuesPickerFixture.h"
#include "luCode.h"
#include "vuxButtons.h"
#include "vuxEditsSource.h"

namespace vux {
namespace {

using test::ClickOn;
using test::Key;
using test::Type;

class BetweenValuesFormTest : public test::ValuesPickerTest {
protected:
    // Passes the kind, the cell text and the edit parameters on to the fixture's NewPicker.
    TBetweenValuesForm* NewBetween(TValueKind kind, const AnsiString& text, const TvuxDBEditParams& params = {}) {
        return NewPicker<TBetweenValuesForm>(kind, text, params);
    }
    static TvuxDBEditParams DateParams(TvuxDateTimeKind kind) {
        TvuxDBEditParams params;
        params.DateTime().SetKind(kind);
        return params;
    }
    static TvuxDBEditParams NumberParams(int decimals) {
        TvuxDBEditParams params;
        params.Numbers().SetDecimals(decimals);
        return params;
    }
    // Replaces the edit's text by typing, as the user does after Ctrl+A.
    static void Retype(TControl& edit, const char* text) {
        // Ctrl+A selects what the edit holds, so the typed text replaces it.
        Key(edit, Qt::Key_A, Qt::ControlModifier);
        Type(edit, text);
    }
};

TEST_F(BetweenValuesFormTest, ShowsThePairOfTheKindBesideItsLabelsOnALoweredPanel) {
    TBetweenValuesForm* picker = NewBetween(vkNumber, "1 .and. 2");
    // The form is two pixels wider and taller than its panel.
    EXPECT_EQ(picker->Width(), 202);
    EXPECT_EQ(picker->Height(), 91);
    EXPECT_EQ(picker->tweenDates()->Width(), 200);
    EXPECT_EQ(picker->tweenDates()->Height(), 89);
    EXPECT_EQ(picker->AcceptBetween()->PredefinedGlyph(), pgTick);
    EXPECT_EQ(picker->vuxPGButton2()->PredefinedGlyph(), pgCross);
    Drop(picker, [&] {
        EXPECT_TRUE(picker->number1()->isVisible());
        EXPECT_TRUE(picker->number2()->isVisible());
        for (TControl* hidden : {static_cast<TControl*>(picker->datetime1()), static_cast<TControl*>(picker->alpha2())})
            EXPECT_FALSE(hidden->isVisible());
        // Each input stands on the line of its label, the first above the second.
        EXPECT_LT(picker->Label2()->Top(), picker->number1()->Top() + picker->number1()->Height());
        EXPECT_GT(picker->Label3()->Top(), picker->number1()->Top() + picker->number1()->Height() - 1);
        EXPECT_LT(picker->Label2()->Left() + picker->Label2()->Width(), picker->number1()->Left());

        const QImage image = test::Grab(*picker->tweenDates(), false);
        const TRect panel = picker->tweenDates()->ClientRect();
        // Shadow on the top and left edges and highlight on the right and bottom make the panel
        // look lowered.
        EXPECT_EQ(test::PixelAt(image, 0, 0), ColorToRGB(clBtnShadow));
        EXPECT_EQ(test::PixelAt(image, 0, panel.Bottom - 2), ColorToRGB(clBtnShadow));
        EXPECT_EQ(test::PixelAt(image, panel.Right - 1, panel.Bottom - 1), ColorToRGB(clBtnHighlight));
        EXPECT_EQ(test::PixelAt(image, panel.Right - 1, 5), ColorToRGB(clBtnHighlight));
        // The cross closes the picker so Drop can return.
        ClickOn(*picker->vuxPGButton2());
    });
}

struct TBoundsCase {
    TValueKind kind;
    TvuxDBEditParams params;
    const char* cell;
    const char* first;  // what the first input shows
    const char* second; // what the second input shows
    const char* result;
};

TEST_F(BetweenValuesFormTest, SplitsTheCellAndAcceptsTheSmallerBoundFirst) {
    // Examples: the time case drops the spaces, shows only hours and minutes, and writes seconds
    // back. Two decimals show "3.50", and no decimals show "1,250" but give "1250". "soon" cannot
    // be read, so now is shown, which reads 15/05/2024 here. The blank kind gives "** error **". A
    // text without the separator fills only the first input and is refused.
    const std::vector<TBoundsCase> cases = {
        {vkDateTime, DateParams(vuxkDate), "31/03/2008 .and. 01/02/2008", "31/03/2008", "01/02/2008",
         "01/02/2008 .and. 31/03/2008"},
        {vkDateTime, DateParams(vuxkTime), " 14:30:00 .and.  09:15:00 ", "14:30", "09:15", "09:15:00 .and. 14:30:00"},
        {vkDateTime, DateParams(vuxkDateTime), "02/02/2008 10:00:00 .and. 02/02/2008 09:05:00", "02/02/2008 10:00",
         "02/02/2008 09:05", "02/02/2008 09:05:00 .and. 02/02/2008 10:00:00"},
        // Only the first separator splits; a date that cannot be read shows now.
        {vkDateTime, DateParams(vuxkDate), "soon .and. 01/02/2024 .and. x", "15/05/2024", "", "15/05/2024 .and. 15/05/2024"},
        {vkDateTime, DateParams(vuxkBlank), "01/01/2008 .and. 01/02/2008", "", "", "** error ** .and. ** error **"},
        {vkNumber, NumberParams(2), "3.5 .and. 1.25", "3.50", "1.25", "1.25 .and. 3.50"},
        {vkNumber, NumberParams(0), "1250 .and. -17", "1,250", "-17", "-17 .and. 1250"},
        {vkText, {}, "pear .and. Apple", "pear", "Apple", "Apple .and. pear"},
        {vkText, {}, "only one", "only one", "", ""},
    };
    for (const TBoundsCase& c : cases) {
        SCOPED_TRACE(c.cell);
        results.clear();
        TBetweenValuesForm* picker = NewBetween(c.kind, c.cell, c.params);
        // Inputs default to the text pair and are swapped for the date or number pair by kind.
        TControl* inputs[2] = {picker->alpha1(), picker->alpha2()};
        if (c.kind == vkDateTime) inputs[0] = picker->datetime1(), inputs[1] = picker->datetime2();
        if (c.kind == vkNumber) inputs[0] = picker->number1(), inputs[1] = picker->number2();
        Drop(picker, [&] {
            EXPECT_EQ(static_cast<TvuxFlatEdit*>(inputs[0])->Text(), c.first);
            // For dates, an empty expected second text means the second input is not checked.
            if (c.kind != vkDateTime || *c.second) {
                EXPECT_EQ(static_cast<TvuxFlatEdit*>(inputs[1])->Text(), c.second);
            }
            ClickOn(*picker->AcceptBetween());
            // A single bound is refused; the cross then closes without a result.
            if (*c.result == 0) ClickOn(*picker->vuxPGButton2());
        });
        if (*c.result) EXPECT_EQ(results, std::vector<AnsiString>{c.result});
        else EXPECT_TRUE(results.empty());
    }
}

// Midnight is a time like any other, whether it comes from the cell or is typed; only an
// input that holds nothing is a missing bound.
TEST_F(BetweenValuesFormTest, MidnightIsATimeBound) {
    struct Case {
        const char* cell;
        const char* retypeFirst; // nullptr: left as shown; "": cleared
        const char* result;      // nullptr: refused
    };
    const Case cases[] = {
        {"00:00:00 .and. 06:00:00", nullptr, "00:00:00 .and. 06:00:00"},
        {"06:00:00 .and. 00:00:00", nullptr, "00:00:00 .and. 06:00:00"},
        {"00:00:00 .and. 00:00:00", nullptr, "00:00:00 .and. 00:00:00"},
        {"09:00:00 .and. 06:00:00", "00:00", "00:00:00 .and. 06:00:00"},
        {"09:00:00 .and. 06:00:00", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cell << " / " << (c.retypeFirst ? c.retypeFirst : "-"));
        results.clear();
        prompt->shown.clear();
        TBetweenValuesForm* picker = NewBetween(vkDateTime, c.cell, DateParams(vuxkTime));
        Drop(picker, [&] {
            if (!c.retypeFirst) EXPECT_NE(picker->datetime1()->Text(), "");
            else if (*c.retypeFirst) Retype(*picker->datetime1(), c.retypeFirst);
            else Key(*picker->datetime1(), Qt::Key_D, Qt::ControlModifier);
            ClickOn(*picker->AcceptBetween());
            if (!c.result) ClickOn(*picker->vuxPGButton2());
        });
        if (c.result) {
            EXPECT_EQ(results, std::vector<AnsiString>{c.result});
            // An accepted pair shows no message.
            EXPECT_TRUE(prompt->shown.empty());
        } else {
            EXPECT_TRUE(results.empty());
            EXPECT_EQ(prompt->Texts(), std::vector<std::string>{"Both values must be given."});
        }
    }
}

TEST_F(BetweenValuesFormTest, RelativeDatesTypedIntoTheInputsCountWithoutEnter) {
    TBetweenValuesForm* picker = NewBetween(vkDateTime, "", DateParams(vuxkDate));
    Drop(picker, [&] {
        // An empty cell starts the first input at the current date.
        EXPECT_EQ(picker->datetime1()->Text(), "15/05/2024");
        Type(*picker->datetime1(), "+0d");
        Type(*picker->datetime2(), "-30d");
        ClickOn(*picker->AcceptBetween());
    });
    // "-30d" gives the date 30 days before 15/05/2024, which is the smaller bound and comes first.
    EXPECT_EQ(results, std::vector<AnsiString>{"15/04/2024 .and. 15/05/2024"});
}

TEST_F(BetweenValuesFormTest, WholeNumbersWithoutDecimalsAreTruncated) {
    TBetweenValuesForm* picker = NewBetween(vkNumber, "", NumberParams(0));
    Drop(picker, [&] {
        EXPECT_EQ(picker->number1()->DecimalPlaces(), 0);
        Type(*picker->number1(), "40");
        Type(*picker->number2(), "7");
        ClickOn(*picker->AcceptBetween());
    });
    // 7 is below 40, so it is written first.
    EXPECT_EQ(results, std::vector<AnsiString>{"7 .and. 40"});
}

TEST_F(BetweenValuesFormTest, TextsAreOrderedByCharacterCodesAndKeptAsTyped) {
    TBetweenValuesForm* picker = NewBetween(vkText, "x");
    Drop(picker, [&] {
        Retype(*picker->alpha1(), "apple ");
        Type(*picker->alpha2(), "Zebra");
        ClickOn(*picker->AcceptBetween());
    });
    // 'Z' has a lower character code than 'a', so "Zebra" comes first, and the trailing space of
    // "apple " is kept.
    EXPECT_EQ(results, std::vector<AnsiString>{"Zebra .and. apple "});
}

TEST_F(BetweenValuesFormTest, RefusesABoundHoldingTheSeparatorAndStaysOpen) {
    struct TRefusal {
        const char* first;
        const char* second;
        const char* message;
    };
    // A separator inside one bound is refused. So is "a .and." followed by "x", whose joined text
    // would hold the separator twice. An empty second bound is refused as missing.
    const std::vector<TRefusal> refusals = {
        {"a .and. b", "c",
         "The value \"a .and. b\" contains \" .and. \", which separates the values of this criterion. Please change "
         "the value."},
        // Joined, the two would split at the wrong place.
        {"a .and.", "x",
         "The value \"a .and. .and. x\" contains \" .and. \", which separates the values of this criterion. Please "
         "change the value."},
        {"a", "", "Both values must be given."},
    };
    for (const TRefusal& refusal : refusals) {
        SCOPED_TRACE(refusal.first);
        prompt->shown.clear();
        results.clear();
        TBetweenValuesForm* picker = NewBetween(vkText, "");
        Drop(picker, [&] {
            Type(*picker->alpha1(), refusal.first);
            Type(*picker->alpha2(), refusal.second);
            ClickOn(*picker->AcceptBetween());
            // After a refusal the picker stays shown, so the cross is still needed to close it.
            EXPECT_TRUE(picker->isVisible());
            ClickOn(*picker->vuxPGButton2());
        });
        EXPECT_EQ(prompt->Texts(), std::vector<std::string>{refusal.message});
        EXPECT_TRUE(results.empty());
    }
}

TEST_F(BetweenValuesFormTest, RefusesADateTypedThatCannotBeRead) {
    TBetweenValuesForm* picker = NewBetween(vkDateTime, "01/02/2008 .and. 03/02/2008", DateParams(vuxkDate));
    Drop(picker, [&] {
        Retype(*picker->datetime2(), "99/99/2008");
        ClickOn(*picker->AcceptBetween());
        EXPECT_TRUE(picker->isVisible());
        Key(*picker->datetime2(), Qt::Key_Escape);
    });
    // The refusal quotes what was typed, not the message the input shows in its place.
    EXPECT_EQ(prompt->Texts(), std::vector<std::string>{"\"99/99/2008\": the date or time typed could not be read."});
    EXPECT_TRUE(results.empty());
}

// Under each locale the inputs show the cell's dates as the locale writes them, a date typed in
// that form reads as the same date, and the result is written in the same form again.
TEST_F(BetweenValuesFormTest, DatesTypedInTheFormShownReadBackUnderEveryLocale) {
    // Each locale's date form is produced with DateToStr under that locale, so the typed text
    // matches what the inputs show.
    for (const auto& locale : test::FourLocales()) {
        SCOPED_TRACE(locale.name);
        const test::TLocaleGuard guard(locale.conventions);
        const AnsiString february = DateToStr(EncodeDate(2008, 2, 1)), christmas = DateToStr(EncodeDate(2008, 12, 25));
        results.clear();
        TBetweenValuesForm* picker = NewBetween(vkDateTime, christmas + " .and. " + february, DateParams(vuxkDate));
        Drop(picker, [&] {
            EXPECT_EQ(picker->datetime1()->Text(), christmas);
            EXPECT_EQ(picker->datetime2()->Text(), february);
            Retype(*picker->datetime1(), christmas.c_str());
            Retype(*picker->datetime2(), february.c_str());
            ClickOn(*picker->AcceptBetween());
        });
        // February is the smaller date, so it is written first.
        EXPECT_EQ(results, std::vector<AnsiString>{february + " .and. " + christmas});
        EXPECT_TRUE(prompt->Texts().empty());
    }
}

TEST_F(BetweenValuesFormTest, CrossAndEscapeCloseWithoutAResultAndFreeThePicker) {
    for (bool escape : {false, true}) {
        TBetweenValuesForm* picker = NewBetween(vkText, "a .and. b");
        // The QPointer becomes null once the picker is deleted, which shows that closing by either
        // way frees it.
        QPointer<TBetweenValuesForm> alive(picker);
        Drop(picker, [&] {
            Retype(*picker->alpha1(), "c");
            if (escape) Key(*picker->alpha1(), Qt::Key_Escape);
            else ClickOn(*picker->vuxPGButton2());
        });
        EXPECT_TRUE(results.empty());
        EXPECT_TRUE(alive.isNull());
    }
}

} // namespace
} // namespace vux
