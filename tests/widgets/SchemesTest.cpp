/*
 * Tests how ApplyColourScheme carries the global ColourScheme onto a form and its children. SetUp
 * fills the scheme with distinct small values, so each assertion shows which scheme field reached
 * which property, and TearDown restores the saved scheme. Controls are matched by class name, so
 * the classes in namespace elsewhere, registered with RegisterPublisher, are handled like library
 * controls of those names. Settings a class does not publish are skipped. After applying, a scheme
 * message is posted to the form.
 */
#include <QApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <memory>

#include "Forms.h"
#include "ImplementColours.h"
#include "PublishedSettings.h"
#include "UiTestApp.h"
#include "vuxButtons.h"
#include "vuxEditsSource.h"
#include "vuxPageHolder.h"
#include "vuxStringGrid.h"

// Stand-ins for classes of other libraries that a scheme knows by name.
namespace elsewhere {

using namespace vux;

// An edit of another library: a border, but no ColorEditing.
class TvuxEdit : public TControl {
public:
    using TControl::TControl;
    TColor border = clNone;
    TColor borderHot = clNone;
};

// A data grid whose three-dimensional look changes its row height, as the platform's did.
class TvuxDBGrid : public TControl {
public:
    using TControl::TControl;
    bool flat = false;
    bool ctl3D = true;
    int rowHeight = 18;
    TColor titleFont = clNone;
    // Switching the three-dimensional look rewrites rowHeight, so a scheme that turns Ctl3D off
    // must put the row height back afterwards. The grid test checks that it stays 18.
    void SetCtl3D(bool on) {
        ctl3D = on;
        rowHeight = on ? 18 : 16;
    }
};

class TLabel : public TControl {
public:
    using TControl::TControl;
    bool transparent = false;
};

class TPanel : public TControl {
public:
    using TControl::TControl;
};

class TSomethingElse : public TControl {
public:
    using TControl::TControl;
};

void PublishEdit(TvuxEdit& edit, TPublishedSettings& settings) {
    settings.AddColour("BorderColor", [&] { return edit.border; }, [&](TColor colour) { edit.border = colour; });
    settings.AddColour("BorderColorHot", [&] { return edit.borderHot; }, [&](TColor colour) { edit.borderHot = colour; });
}

void PublishGrid(TvuxDBGrid& grid, TPublishedSettings& settings) {
    settings.AddBoolean("Flat", [&] { return grid.flat; }, [&](bool on) { grid.flat = on; });
    settings.AddBoolean("Ctl3D", [&] { return grid.ctl3D; }, [&](bool on) { grid.SetCtl3D(on); });
    settings.AddInteger("DefaultRowHeight", [&] { return grid.rowHeight; }, [&](int height) { grid.rowHeight = height; });
    settings.AddColour("TitleFont.Color", [&] { return grid.titleFont; }, [&](TColor colour) { grid.titleFont = colour; });
}

void PublishLabel(TLabel& label, TPublishedSettings& settings) {
    settings.AddBoolean("Transparent", [&] { return label.transparent; }, [&](bool on) { label.transparent = on; });
}

// These run during static initialisation, so the publishers are registered before any test applies
// a scheme.
const bool kEditPublished = RegisterPublisher<TvuxEdit>(&PublishEdit);
const bool kGridPublished = RegisterPublisher<TvuxDBGrid>(&PublishGrid);
const bool kLabelPublished = RegisterPublisher<TLabel>(&PublishLabel);

} // namespace elsewhere

namespace vux {
namespace {

// Counts the scheme messages a control receives.
class TMessageCounter : public QObject {
public:
    int count = 0;
    // Returns false so the message still reaches the form; only the scheme-applied user event is
    // counted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::User + kColourSchemeApplied) ++count;
        return false;
    }
};

class SchemeTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::EnsureUiApp();
        saved = ColourScheme();
        TColourScheme& scheme = ColourScheme();
        scheme.Name = "Test";
        // Each field gets its own value counting up from 1, so a field mapped to the wrong
        // property shows up as a different number.
        scheme.GradientFrom = 0x000001;
        scheme.GradientTo = 0x000002;
        scheme.TitleFontColor = 0x000003;
        scheme.SelectionColor = 0x000004;
        scheme.SelectionTextColor = 0x000005;
        scheme.GridColor = 0x000006;
        scheme.GridFontColor = 0x000007;
        scheme.ActiveColor = 0x000008;
        scheme.ActiveFontColor = 0x000009;
        scheme.CornerRounding = 6;
        scheme.ContainerColor = 0x00000A;
        scheme.ContainerFontColor = 0x00000B;
        scheme.BorderColor = 0x00000C;
        scheme.BorderColorHot = 0x00000D;
        scheme.EditColor = 0x00000E;
        scheme.EditingColor = 0x00000F;
        scheme.EditFontColor = 0x000010;
        // ButtonStyles[0] feeds each button's up style. BorderStyle and Direction are given as
        // names and converted when the scheme is applied.
        RBtnStyle& up = scheme.ButtonStyles[0];
        up.BorderColor = 0x000011;
        up.BorderStyle = "bsNone";
        up.ColorFrom = 0x000012;
        up.ColorTo = 0x000013;
        up.Direction = "fdLeftToRight";
        up.SolidColor = 0x000014;
        up.Transparent = true;
        up.FontColor = 0x000015;
        scheme.ButtonStyles[1].Direction = "sideways"; // not a direction: left alone
        form = std::make_unique<TForm>(nullptr);
    }
    void TearDown() override { ColourScheme() = saved; }

    TColourScheme saved;
    std::unique_ptr<TForm> form;
};

// TvuxEdit and TvuxMemo both take all five edit fields. The foreign TvuxEdit, known only by its
// class name, receives everything except ColorEditing, which it does not publish.
TEST_F(SchemeTest, EditsTakeTheEditColoursAndSkipWhatTheyLack) {
    auto* edit = new TvuxEdit(form.get());
    auto* memo = new TvuxMemo(form.get());
    auto* foreign = new elsewhere::TvuxEdit(form.get());
    ApplyColourScheme(*form);
    for (TvuxFlatEdit* box : std::initializer_list<TvuxFlatEdit*>{edit, memo}) {
        EXPECT_EQ(box->BorderColor(), 0x00000Cu);
        EXPECT_EQ(box->BorderColorHot(), 0x00000Du);
        EXPECT_EQ(box->Color(), 0x00000Eu);
        EXPECT_EQ(box->ColorEditing(), 0x00000Fu);
        EXPECT_EQ(box->Font().Color(), 0x000010u);
    }
    // No ColorEditing to set; the rest is set.
    EXPECT_EQ(foreign->border, 0x00000Cu);
    EXPECT_EQ(foreign->borderHot, 0x00000Du);
    EXPECT_EQ(foreign->Color(), 0x00000Eu);
    EXPECT_EQ(foreign->Font().Color(), 0x000010u);
}

// The scheme also turns off Ctl3D and ParentFont and sets the title gradient, so the direction set
// here is expected back at fdTopToBottom, while DefaultRowHeight 17 survives. The foreign grid
// ends flat without Ctl3D, and its row height is 18 again even though SetCtl3D(false) dropped it
// to 16.
TEST_F(SchemeTest, GridsTakeTheGridColoursAndKeepTheirRowHeight) {
    auto* grid = new TvuxStringGrid(form.get());
    auto* dbGrid = new elsewhere::TvuxDBGrid(form.get());
    grid->SetDefaultRowHeight(17);
    grid->GridStyle().Title().SetDirection(fdLeftToRight);
    ApplyColourScheme(*form);
    EXPECT_FALSE(grid->Ctl3D());
    EXPECT_FALSE(grid->ParentFont());
    EXPECT_EQ(grid->Color(), 0x000006u);
    EXPECT_EQ(grid->Font().Color(), 0x000007u);
    const TvuxGridStyle& style = grid->GridStyle();
    EXPECT_EQ(style.Title().ColorFrom(), 0x000001u);
    EXPECT_EQ(style.Title().ColorTo(), 0x000002u);
    EXPECT_EQ(style.Title().Direction(), fdTopToBottom);
    EXPECT_EQ(style.Highlighting().Selected().Color(), 0x000004u);
    EXPECT_EQ(style.Highlighting().Selected().FontColor(), 0x000005u);
    EXPECT_EQ(style.Highlighting().Active().Color(), 0x000008u);
    EXPECT_EQ(style.Highlighting().Active().FontColor(), 0x000009u);
    EXPECT_EQ(grid->DefaultRowHeight(), 17);

    EXPECT_TRUE(dbGrid->flat);
    EXPECT_FALSE(dbGrid->ctl3D);
    EXPECT_EQ(dbGrid->rowHeight, 18); // changed by Ctl3D, set back
    EXPECT_EQ(dbGrid->titleFont, 0x000003u);
}

// Both button kinds take CornerRounding 6 and their up style from ButtonStyles[0]. The over style,
// from ButtonStyles[1], keeps fdTopToBottom because "sideways" matches no direction name.
TEST_F(SchemeTest, ButtonsTakeCornerRoundingAndTheFirstThreeStyles) {
    auto* button = new TvuxButton(form.get());
    auto* pgButton = new TvuxPGButton(form.get());
    ApplyColourScheme(*form);
    for (TvuxBaseButton* any : std::initializer_list<TvuxBaseButton*>{button, pgButton}) {
        EXPECT_EQ(any->CornerRounding(), 6);
        const TvuxBaseButtonStyle& up = *any->GetStyleUp();
        EXPECT_EQ(up.BorderColor(), 0x000011u);
        EXPECT_EQ(up.ColorFrom(), 0x000012u);
        EXPECT_EQ(up.ColorTo(), 0x000013u);
        EXPECT_EQ(up.Direction(), fdLeftToRight);
        EXPECT_EQ(up.SolidColor(), 0x000014u);
        EXPECT_TRUE(up.Transparent());
        EXPECT_EQ(up.FontColor(), 0x000015u);
        EXPECT_EQ(any->GetStyleOver()->Direction(), fdTopToBottom); // "sideways" is no direction
        EXPECT_EQ(any->GetStyleOver()->ColorFrom(), 0u);
    }
    // The plain button style publishes BorderStyle; the built-in glyph button's does not.
    EXPECT_EQ(button->StyleUp().BorderStyle(), bsNone);
    EXPECT_EQ(pgButton->StyleUp().BorderStyle(), bsSingle);
}

// ButtonStyles[6] is expected on TabFixedUp, including its BorderStyle. The holder and its
// Settings both take ContainerColor.
TEST_F(SchemeTest, PageHoldersTakeTheContainerColourAndTheTabStyles) {
    auto* holder = new TvuxPageHolder(form.get());
    ColourScheme().ButtonStyles[6].ColorFrom = 0x000016;
    ColourScheme().ButtonStyles[6].BorderStyle = "bsNone";
    ApplyColourScheme(*form);
    EXPECT_EQ(holder->Color(), 0x00000Au);
    EXPECT_EQ(holder->Settings().Color(), 0x00000Au);
    EXPECT_EQ(holder->TabFixedUp().ColorFrom(), 0x000016u);
    EXPECT_EQ(holder->TabFixedUp().BorderStyle(), bsNone); // tab styles publish BorderStyle
    EXPECT_EQ(holder->TabUp().ColorFrom(), 0u);
}

// Labels become transparent and panels follow their parent's colour, while a control of another
// class keeps its red. The form takes the container colours. Because the scheme message is posted,
// the filter sees it only after processEvents.
TEST_F(SchemeTest, LabelsPanelsAndTheContainerAndNoOneElse) {
    auto* label = new elsewhere::TLabel(form.get());
    auto* panel = new elsewhere::TPanel(form.get());
    auto* other = new elsewhere::TSomethingElse(form.get());
    panel->SetColor(clRed);
    other->SetColor(clRed);
    TMessageCounter counter;
    form->installEventFilter(&counter);
    ApplyColourScheme(*form);
    EXPECT_TRUE(label->transparent);
    EXPECT_TRUE(panel->ParentColor());
    EXPECT_EQ(other->Color(), clRed);
    EXPECT_EQ(form->Color(), 0x00000Au);
    EXPECT_EQ(form->Font().Color(), 0x00000Bu);
    EXPECT_EQ(counter.count, 0); // posted, not sent
    QApplication::processEvents();
    EXPECT_EQ(counter.count, 1);
    form->removeEventFilter(&counter);
}

// Names match regardless of case, and a value of the wrong kind is refused: a boolean for a colour
// fails, while an integer works. Enumerations are set and read by their names. An unknown name is
// refused and leaves taCenter in place. Get returns no value for an unknown setting.
TEST(PublishedSettingsTest, SettingsAreFoundByNameAndKind) {
    test::EnsureUiApp();
    TvuxEdit edit(nullptr);
    EXPECT_EQ(ClassName(edit), "TvuxEdit");
    TPublishedSettings settings(edit);
    EXPECT_TRUE(settings.Has("bordercolor"));
    EXPECT_FALSE(settings.Has("Flat"));
    EXPECT_FALSE(settings.Set("BorderColor", TSettingValue(true)));
    EXPECT_TRUE(settings.Set("BorderColor", TSettingValue(0x123456LL)));
    EXPECT_EQ(edit.BorderColor(), 0x123456u);
    EXPECT_TRUE(settings.Set("Alignment", TSettingValue(AnsiString("taCenter"))));
    EXPECT_EQ(edit.Alignment(), taCenter);
    EXPECT_FALSE(settings.Set("Alignment", TSettingValue(AnsiString("middle"))));
    EXPECT_EQ(std::get<AnsiString>(*settings.Get("Alignment")), "taCenter");
    EXPECT_FALSE(settings.Get("NoSuchSetting").has_value());
}

} // namespace
} // namespace vux
