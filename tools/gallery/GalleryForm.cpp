/*
 * Builds the gallery's main window. A scroll box holds one large sheet, and every sample control
 * is parented to that sheet by a family of Add methods. The first column is a stack of headed
 * rows: each AddHeading call returns the top for its row's controls, and the constructor adds a
 * fixed allowance to that value to place the next heading. Three local control classes paint a
 * label, a gradient swatch and a sample grid. MakeButton, StyleBlue and BuiltInGlyph prepare
 * TvuxButtons, and two buttons open the drop-downs and pickers pages as extra windows.
 */
#include "GalleryForm.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GalleryDropDowns.h"
#include "GalleryPickers.h"
#include "ImageList.h"
#include "Menus.h"
#include "RXUtils.h"
#include "ScrollBox.h"
#include "vuxButtons.h"
#include "vuxGridSupport.h"

namespace vux {
namespace {

constexpr int kMargin = 12;
constexpr int kHeadingHeight = 18;
constexpr int kFirstColumnWidth = 780;  // the page holders' column follows
constexpr int kSecondColumnWidth = 420;
// 1224 pixels: both columns plus a margin at each outer edge. The constructor gives this size to
// the scroll box, and FittedClientSize measures the work area against it.
constexpr int kSheetWidth = kFirstColumnWidth + kSecondColumnWidth + 2 * kMargin;
constexpr int kSheetHeight = 1000;

// A line of text.
class TGalleryLabel : public TControl {
public:
    TGalleryLabel(TComponent* owner, const AnsiString& text, bool bold) : TControl(owner), text_(text) {
        if (bold) Font().SetStyle(TFontStyles{fsBold});
    }

protected:
    // Clearing the brush before TextOut lets the sheet show behind the text instead of a filled
    // box.
    void Paint() override {
        Canvas().Brush().SetStyle(bsClear);
        Canvas().TextOut(0, 0, text_);
    }

private:
    AnsiString text_;
};

// A rectangle painted by GradientFill.
class TGradientSwatch : public TControl {
public:
    TGradientSwatch(TComponent* owner, TColor from, TColor to, TFillDirection direction, int colours)
        : TControl(owner), from_(from), to_(to), direction_(direction), colours_(colours) {}

protected:
    // Fills the whole client rectangle on every paint. colours goes through as the band count:
    // AddGradients uses 8 for visible steps and 255 for a smooth blend.
    void Paint() override { GradientFill(Canvas(), ClientRect(), from_, to_, direction_, colours_); }

private:
    TColor from_, to_;
    TFillDirection direction_;
    int colours_;
};

// A few grid rows coloured by a data grid style: title, plain or striped rows, the current row
// and its focused cell.
class TGridStyleSample : public TControl {
public:
    // The style belongs to this control, and stripes is the only setting changed, so the two
    // samples differ only in striping.
    TGridStyleSample(TComponent* owner, bool stripes) : TControl(owner), style_(this) {
        style_.SetUseStripes(stripes);
        SetColor(clWindow);
    }

protected:
    // Draws a title strip of three gradient cells, then five rows of three cells coloured by the
    // style's ApplyHighlighting, then a silver frame. Rows are fixed here at 18 pixels, so in the
    // 112-high sample the body takes 90 pixels below the style's title height.
    void Paint() override {
        constexpr int kRowHeight = 18, kColumns = 3, kRows = 5;
        // Integer division: a 280-wide sample gives 93-pixel columns and leaves one pixel spare at
        // the right.
        const int columnWidth = Width() / kColumns;
        TCanvas& canvas = Canvas();
        const std::vector<std::string> titles = {"Name", "Town", "Since"};
        for (int column = 0; column < kColumns; ++column) {
            const TRect cell = Bounds(column * columnWidth, 0, columnWidth, style_.TitleHeight());
            GradientFill(canvas, cell, style_.Title().ColorFrom(), style_.Title().ColorTo(), style_.Title().Direction(), 255);
            // A plain black font is set before each title so the title text does not take whatever
            // font the canvas last held.
            canvas.Font().SetStyle({});
            canvas.Font().SetColor(clBlack);
            canvas.Brush().SetStyle(bsClear);
            canvas.TextOut(cell.Left + 4, cell.Top + 3, titles[column]);
        }
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                // Each cell describes its place as a grid would: GridRow counts from 1 under a
                // single title row (TopRow 1). The third row (row 2, shown as "Row 3") is current,
                // and its middle column is the focused cell.
                TCellColouring cell;
                cell.GridRow = row + 1;
                cell.TopRow = 1;
                cell.GridColor = Color();
                cell.GridFontColor = clWindowText;
                cell.CurrentRow = row == 2;
                cell.FocusedCell = row == 2 && column == 1;
                TColor background = clWindow;
                // background and font start as the window colour and this control's font.
                // ApplyHighlighting gets them by reference, and the cell is filled and written
                // with whatever it leaves in them.
                TFont font(Font());
                bool editable = false, highlighted = false;
                style_.ApplyHighlighting(cell, background, font, editable, highlighted);
                const TRect rect =
                    Bounds(column * columnWidth, style_.TitleHeight() + row * kRowHeight, columnWidth, kRowHeight);
                canvas.Brush().SetColor(background);
                canvas.FillRect(rect);
                canvas.Font().Assign(font);
                canvas.Brush().SetStyle(bsClear);
                canvas.TextOut(rect.Left + 4, rect.Top + 2, "Row " + std::to_string(row + 1));
            }
        }
        canvas.Brush().SetColor(clSilver);
        canvas.FrameRect(ClientRect());
    }

private:
    TvuxDBGridStyle style_;
};

// The client size that shows the whole sheet, or as much of it as the work area holds with room
// for the window's frame and a scroll bar.
TSize FittedClientSize(const TScrollBox& box) {
    // Room for the window's frame: 16 pixels across, 48 down. On a 1920×1032 work area the height
    // is min(1000, 984) = 984, which is less than the sheet, so the scroll bar's thickness is
    // added to 1224. On a 1080-high work area the height is 1000 and the width stays 1224.
    constexpr TSize kFrameAllowance{16, 48};
    const TRect work = Screen().WorkAreaRect();
    const int height = std::min(kSheetHeight, work.Height() - kFrameAllowance.cy);
    const int width = kSheetWidth + (height < kSheetHeight ? box.BarThickness() : 0);
    return {std::min(width, work.Width() - kFrameAllowance.cx), height};
}

// Creates a captioned TvuxButton on parent at the given bounds. The 90-by-25 default is the size
// of the button-state rows, where x steps of 96 leave 6-pixel gaps.
TvuxButton* MakeButton(TControl* parent, const AnsiString& caption, int left, int top, int width = 90,
                       int height = 25) {
    auto* button = new TvuxButton(parent);
    button->SetParent(parent);
    button->SetBounds(left, top, width, height);
    button->SetCaption(caption);
    return button;
}

// A blue look for the up, over and down states.
void StyleBlue(TvuxButton& button) {
    // Up is set first because Over and Down are then copied from it with Assign and only their
    // differences applied. Setting Up afterwards would leave the other two with the previous look.
    button.StyleUp().SetColorFrom(0xFFF3E6);
    button.StyleUp().SetColorTo(0xE0A060);
    button.StyleUp().SetBorderColor(0x804000);
    button.StyleOver().Assign(button.StyleUp());
    button.StyleOver().SetColorFrom(0xFFFFFF);
    button.StyleOver().SetColorTo(0xF0C080);
    button.StyleDown().Assign(button.StyleUp());
    button.StyleDown().SetDirection(fdBottomToTop);
    button.StyleDown().SetFontColor(clWhite);
}

// A temporary, ownerless TvuxPGButton serves only to produce the bitmap for a predefined glyph
// kind. Plain TvuxButtons and image lists can then show the same pictures.
TBitmap BuiltInGlyph(TvuxPGBtnKind kind) {
    TvuxPGButton source(nullptr);
    source.SetPredefinedGlyph(kind);
    return source.Glyph();
}

} // namespace

TGalleryForm::TGalleryForm(TComponent* owner) : TForm(owner) {
    SetCaption("vux component gallery");
    SetPosition(poScreenCenter);
    SetColor(clWhite);
    Font().SetName("Tahoma");
    Font().SetSize(8);
    // The sheet is taller than many screens: it scrolls inside a window that fits the work area.
    auto* box = new TScrollBox(this);
    // Aligned to the whole client area, so the client size set below is the scroll box's viewport
    // onto the sheet.
    box->SetParent(this);
    box->SetAlign(alClient);
    box->SetSheetSize(kSheetWidth, kSheetHeight);
    // sheet_ must be set here, before any Add method runs, because every one of them parents its
    // controls to it.
    sheet_ = box->Sheet();
    const TSize fitted = FittedClientSize(*box);
    SetClientSize(fitted.cx, fitted.cy);

    // Each heading returns its top plus 20, where its row starts, and the constant added to top is
    // that row's height plus a gap. Traced from 12: gradients at 32 (44 high), button states at
    // 104 (two rows 30 apart), looks at 186, glyphs at 254, layouts at 310, sections at 388, and
    // grid samples from 444 to 556, above the page buttons at 596.
    int top = kMargin;
    AddGradients(top = AddHeading("Gradient fills (top to bottom, bottom to top, 8 bands left to right, right to left)", top));
    AddButtonStates(top = AddHeading("Button states: up, over, down, disabled (default styles and a blue style)", top + 52));
    AddButtonLooks(top = AddHeading("Looks: rounded gradient, solid colour, transparent, no border, image-list image", top + 62));
    AddPredefinedGlyphs(top = AddHeading("Built-in glyphs (TvuxPGButton)", top + 48));
    AddLayouts(top = AddHeading("Glyph and caption layouts: left, right, top, bottom, none", top + 36));
    AddSections(top = AddHeading("Side sections: split arrow, drop-down button, check boxes", top + 58));
    AddGridStyles(AddHeading("Grid styles: plain and striped rows, current row, focused cell", top + 36));
    // The drop-downs have a page of their own.
    TvuxButton* dropDowns = MakeButton(sheet_, "Drop-downs page", kMargin, 596, 160);
    dropDowns->SetOnClick([this](TObject*) {
        auto* page = new TGalleryDropDowns(this);
        page->SetOnClose([](TObject*, TCloseAction& action) { action = caFree; });
        page->Show();
    });
    TvuxButton* pickers = MakeButton(sheet_, "Pickers page", kMargin + 170, 596, 160);
    pickers->SetOnClick([this](TObject*) {
        auto* page = new TGalleryPickersForm(this);
        page->SetOnClose([](TObject*, TCloseAction& action) { action = caFree; });
        page->Show();
    });
    // The page holders fill the second column from the top, starting at x 792 (780 + 12). The two
    // calls after it start at y 640, below both columns.
    AddPageHolders(kFirstColumnWidth + kMargin, kMargin, kSecondColumnWidth);
    AddEditsAndGrids(kMargin, 640, kFirstColumnWidth - 2 * kMargin);
    AddSmallControls(kFirstColumnWidth + kMargin, 640, kSecondColumnWidth);
}

int TGalleryForm::AddHeading(const AnsiString& text, int top) {
    // Headings in the first column are 756 pixels wide: the column's width less a margin on each
    // side.
    return AddHeadingAt(text, kMargin, top, kFirstColumnWidth - 2 * kMargin);
}

int TGalleryForm::AddHeadingAt(const AnsiString& text, int left, int top, int width) {
    // Owned by the form but shown on the sheet, as every control here is.
    auto* label = new TGalleryLabel(this, text, true);
    label->SetParent(sheet_);
    label->SetBounds(left, top, width, kHeadingHeight);
    // Returns the top for the row's content: the heading's 18 pixels plus a 2-pixel gap.
    return top + kHeadingHeight + 2;
}

void TGalleryForm::AddGradients(int top) {
    struct TSample {
        TColor from, to;
        TFillDirection direction;
        int colours;
    };
    // Two blends of the same colours in opposite directions, then an 8-band fill so the steps
    // show, then a smooth horizontal one.
    const std::vector<TSample> samples = {{0xFFF3E6, 0xC07830, fdTopToBottom, 255},
                                          {0xFFF3E6, 0xC07830, fdBottomToTop, 255},
                                          {clYellow, clRed, fdLeftToRight, 8},
                                          {clWhite, 0x008000, fdRightToLeft, 255}};
    int left = kMargin;
    for (const TSample& sample : samples) {
        auto* swatch = new TGradientSwatch(this, sample.from, sample.to, sample.direction, sample.colours);
        swatch->SetParent(sheet_);
        // Swatches are 170 wide at a 186-pixel pitch: x runs 12, 198, 384, 570, and the last ends
        // at 740.
        swatch->SetBounds(left, top, 170, 44);
        left += 186;
    }
}

void TGalleryForm::AddButtonStates(int top) {
    for (int row = 0; row < 2; ++row) {
        // Row 0 shows the default styles with square corners. Row 1 shows the blue style with
        // 6-pixel rounding. The rows sit 30 apart.
        const int y = top + row * 30;
        const int x0 = kMargin;
        TvuxButton* up = MakeButton(sheet_, "Up", x0, y);
        TvuxButton* over = MakeButton(sheet_, "Over", x0 + 96, y);
        TvuxButton* down = MakeButton(sheet_, "Down", x0 + 192, y);
        TvuxButton* disabled = MakeButton(sheet_, "Disabled", x0 + 288, y);
        for (TvuxButton* button : {up, over, down, disabled}) {
            button->SetCornerRounding(row == 0 ? 0 : 6);
            if (row == 1) StyleBlue(*button);
        }
        // The over state shown at rest: the up style with the over style's look.
        over->StyleUp().Assign(row == 0 ? TvuxButtonStyle(nullptr) : over->StyleOver());
        // Row 0 takes a fresh default style with its blend reversed. Row 1 copies its own over
        // style, which StyleBlue has already set.
        if (row == 0) over->StyleUp().SetDirection(fdBottomToTop);
        // SetDown holds this button pressed, so the down style shows without a click. The disabled
        // button gets the tick glyph so a glyph's disabled look shows too.
        down->SetDown(true);
        disabled->SetGlyph(BuiltInGlyph(pgTick));
        disabled->SetEnabled(false);
    }
}

void TGalleryForm::AddButtonLooks(int top) {
    TvuxButton* rounded = MakeButton(sheet_, "Rounded", kMargin, top, 110, 30);
    rounded->SetCornerRounding(10);
    StyleBlue(*rounded);

    TvuxButton* solid = MakeButton(sheet_, "Solid", kMargin + 122, top, 110, 30);
    solid->SetCornerRounding(5);
    // No blend here: fdNone and one solid colour in all three states. After the loop, only the
    // over state is given a lighter colour.
    for (TvuxButtonStyle* style : {&solid->StyleUp(), &solid->StyleOver(), &solid->StyleDown()}) {
        style->SetDirection(fdNone);
        style->SetSolidColor(0xD07830);
        style->SetBorderColor(0x804010);
        style->SetFontColor(clWhite);
    }
    solid->StyleOver().SetSolidColor(0xE89850);

    // The transparent button sits on this swatch, not on the sheet, so its 20,4 offset is inside
    // the swatch. Starting the swatch 4 pixels above top puts the button level with its
    // neighbours.
    auto* backdrop = new TGradientSwatch(this, 0xC0FFC0, 0x40A040, fdLeftToRight, 255);
    backdrop->SetParent(sheet_);
    backdrop->SetBounds(kMargin + 244, top - 4, 150, 38);
    TvuxButton* transparent = MakeButton(backdrop, "Transparent", 20, 4, 110, 30);
    transparent->SetCornerRounding(8);
    transparent->StyleUp().SetTransparent(true);
    transparent->StyleOver().SetTransparent(true);
    transparent->StyleOver().SetBorderColor(clWhite);

    TvuxButton* flat = MakeButton(sheet_, "No border", kMargin + 406, top, 110, 30);
    for (TvuxButtonStyle* style : {&flat->StyleUp(), &flat->StyleOver(), &flat->StyleDown()})
        style->SetBorderStyle(bsNone);

    // A 13-by-13 list holding the forward glyph as image 0. The next button picks it with
    // SetImageIndex(0) and shows it right of its caption.
    auto* images = new TImageList(this);
    images->SetSize(13, 13);
    images->AddMasked(BuiltInGlyph(pgForward), clDefault);
    TvuxButton* imaged = MakeButton(sheet_, "Image list", kMargin + 528, top, 110, 30);
    imaged->SetImages(images);
    imaged->SetImageIndex(0);
    imaged->SetLayout(gpRight);
}

void TGalleryForm::AddPredefinedGlyphs(int top) {
    const std::vector<std::pair<TvuxPGBtnKind, AnsiString>> kinds = {
        {pgTick, "Tick"}, {pgCross, "Cross"},  {pgBack, "Back"},      {pgTickPlus, "Tick plus"},
        {pgPlus, "Plus"}, {pgMinus, "Minus"}, {pgForward, "Forward"}};
    // Seven buttons 100 wide at a 108-pixel pitch: x runs from 12 to 660, and the last ends at
    // 760, inside the column's 768-pixel content edge.
    int left = kMargin;
    for (const auto& [kind, caption] : kinds) {
        auto* button = new TvuxPGButton(this);
        button->SetParent(sheet_);
        button->SetBounds(left, top, 100, 26);
        button->SetCaption(caption);
        button->SetPredefinedGlyph(kind);
        button->SetCornerRounding(4);
        left += 108;
    }
}

void TGalleryForm::AddLayouts(int top) {
    const std::vector<std::pair<TGlyphPosition, AnsiString>> layouts = {
        {gpLeft, "Left"}, {gpRight, "Right"}, {gpTop, "Top"}, {gpBottom, "Bottom"}, {gpNone, "None"}};
    int left = kMargin;
    for (const auto& [layout, caption] : layouts) {
        // Buttons are 48 high, nearly twice the others, giving the top and bottom layouts room to
        // stack the glyph and caption.
        TvuxButton* button = MakeButton(sheet_, caption, left, top, 100, 48);
        button->SetGlyph(BuiltInGlyph(pgTickPlus));
        button->SetLayout(layout);
        button->SetCornerRounding(6);
        left += 110;
    }
}

void TGalleryForm::AddSections(int top) {
    // One menu serves both drop-down buttons: the first is a split section, the second a whole
    // drop-down button.
    auto* menu = new TPopupMenu(this);
    menu->Items().Add("First choice");
    menu->Items().Add("-");
    menu->Items().Add("Second choice");

    TvuxButton* split = MakeButton(sheet_, "Split", kMargin, top, 110, 26);
    split->Features().SetSectionType(stDDSplit);
    split->Features().SetDropDownMenu(menu);
    TvuxButton* whole = MakeButton(sheet_, "Drop-down", kMargin + 120, top, 110, 26);
    whole->Features().SetSectionType(stDDButton);
    whole->Features().SetDropDownMenu(menu);

    struct TCheck {
        TSectionTypes type;
        bool down;
        bool flat;
        AnsiString caption;
    };
    const std::vector<TCheck> checks = {{stCBBoth, true, true, "Both, down"},
                                        {stCBBoth, false, false, "Both, up"},
                                        {stCBChecked, true, true, "Checked"},
                                        {stCBUnchecked, false, true, "Unchecked"}};
    // The check-box buttons start right of the two drop-downs and step by 128: x is 252, 380, 508,
    // 636, and the last ends at 756.
    int left = kMargin + 240;
    for (const TCheck& check : checks) {
        TvuxButton* button = MakeButton(sheet_, check.caption, left, top, 120, 26);
        button->Features().SetSectionType(check.type);
        button->Features().SetFlatCheckBox(check.flat);
        button->SetDown(check.down);
        button->SetCornerRounding(4);
        left += 128;
    }
}

void TGalleryForm::AddGridStyles(int top) {
    for (int index = 0; index < 2; ++index) {
        // index 1 is the striped sample. The two 280-wide samples sit 300 apart, at x 12 and 312.
        auto* sample = new TGridStyleSample(this, index == 1);
        sample->SetParent(sheet_);
        sample->SetBounds(kMargin + index * 300, top, 280, 112);
    }
}

} // namespace vux
