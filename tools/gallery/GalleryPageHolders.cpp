// The gallery's column of page holders: the tab styles on each edge of the bar, scrolling arrows,
// the close mark, images, fixed and disabled tabs, and the plain two-page look of the main window.

#include <string>
#include <vector>

#include "GalleryForm.h"
#include "ImageList.h"
#include "vuxButtons.h"
#include "vuxPageHolder.h"

namespace vux {
namespace {

constexpr int kGap = 8;

// Both helpers build a style from scratch with no owner, for one of the holders' SetTab calls.
TvuxTabStyle GradientStyle(TColor from, TColor to, TColor border, TFillDirection direction = fdTopToBottom) {
    TvuxTabStyle style(nullptr);
    style.SetDirection(direction);
    style.SetColorFrom(from);
    style.SetColorTo(to);
    style.SetBorderColor(border);
    return style;
}

// Solid tabs share one blue-grey border colour and differ only in fill and border style. With
// bsNone plus SetTransparent, this makes the bottom bar's up tabs.
TvuxTabStyle SolidStyle(TColor colour, TBorderStyle border) {
    TvuxTabStyle style(nullptr);
    style.SetDirection(fdNone);
    style.SetSolidColor(colour);
    style.SetBorderColor(RGB(90, 110, 140));
    style.SetBorderStyle(border);
    return style;
}

// Small round images in a few colours.
TImageList* MakeImages(TComponent* owner) {
    auto* images = new TImageList(owner);
    // Three filled circles on white, added with white as the mask colour so the corners fall away.
    // The scrolling holder gives them to its first three pages.
    for (TColor colour : {RGB(40, 150, 60), RGB(210, 60, 40), RGB(50, 90, 200)}) {
        TBitmap bitmap(16, 16);
        TCanvas& canvas = bitmap.Canvas();
        canvas.Brush().SetColor(colour);
        canvas.Pen().SetColor(RGB(60, 60, 60));
        canvas.Ellipse(Rect(2, 2, 14, 14));
        images->AddMasked(bitmap, clWhite);
    }
    return images;
}

TvuxPageHolder* MakeHolder(TControl* parent, int left, int top, int width, int height,
                           const std::vector<AnsiString>& captions) {
    // Pages and their buttons are owned by parent, the sheet, but shown inside the holder. Each
    // page's button is min(width - 120, 160) wide: 160 in a 420-wide holder, but min(86, 160) = 86
    // in the 206-wide side holders.
    auto* holder = new TvuxPageHolder(parent);
    holder->SetParent(parent);
    holder->SetBounds(left, top, width, height);
    for (const AnsiString& caption : captions) {
        auto* page = new TvuxPage(parent);
        page->SetCaption(caption);
        page->SetParent(holder);
        page->SetColor(clWhite);
        auto* content = new TvuxButton(parent);
        content->SetParent(page);
        content->SetBounds(12, 12, std::min(width - 120, 160), 25);
        content->SetCaption("Page: " + caption);
        content->SetCornerRounding(4);
    }
    return holder;
}

} // namespace

// Stacks four headed holders down the second column, placing each heading at the previous holder's
// top plus its height plus kGap. Traced from top 12: the scrolling holder spans 32 to 182, the
// bottom bar 210 to 320, the side bars 348 to 478 and the plain holder 506 to 596.
void TGalleryForm::AddPageHolders(int left, int top, int width) {
    top = AddHeadingAt("Page holder: gradient tabs, images, close mark (F4), arrows", left, top, width);
    TvuxPageHolder* scrolling = MakeHolder(sheet_, left, top, width, 150,
                                           {"Filters", "Queries", "Companies", "Contacts", "Orders", "Invoices",
                                            "Products", "Reports", "Settings"});
    // Nine pages but three images: only pages 0 to 2 get an image index, one per colour in
    // MakeImages.
    scrolling->SetImages(MakeImages(this));
    for (int index = 0; index < 3; ++index) scrolling->Pages(index)->SetImageIndex(index);
    scrolling->SetCloseButton(true);
    scrolling->Settings().SetCornerRounding(6);
    scrolling->Settings().SetGap(2);
    scrolling->Settings().SetStartOffset(4);
    scrolling->Settings().SetColor(RGB(245, 245, 245));
    scrolling->Settings().SetPageBorders({pbTop, pbLeft, pbBottom, pbRight});
    scrolling->SetTabActive(GradientStyle(clWhite, RGB(200, 220, 255), RGB(60, 90, 150)));
    scrolling->SetTabUp(GradientStyle(RGB(240, 240, 240), RGB(200, 200, 200), RGB(130, 130, 130)));
    scrolling->SetTabOver(GradientStyle(RGB(255, 250, 220), RGB(255, 215, 130), RGB(160, 120, 40)));
    // Must follow SetTabUp, so the grey font colour lands on the up style the holder now holds.
    scrolling->TabUp().SetFontColor(RGB(70, 70, 70));

    top = AddHeadingAt("Bottom bar: solid, transparent, fixed and disabled tabs", left,
                       top + 150 + kGap, width);
    TvuxPageHolder* bottom =
        MakeHolder(sheet_, left, top, width, 110, {"Home", "Mail", "Calendar", "Disabled", "Notes"});
    // Page 3 is the one captioned Disabled. SetFixedTabs(1) pairs with SetTabFixedUp below, which
    // gives the fixed tab a look of its own.
    bottom->Pages(3)->SetEnabled(false);
    bottom->SetFixedTabs(1);
    bottom->Settings().SetTabAlign(tbaBottom);
    bottom->Settings().SetBarSize(26);
    bottom->Settings().SetGap(3);
    bottom->Settings().SetCornerRounding(4);
    bottom->Settings().SetColor(RGB(210, 225, 240));
    bottom->Settings().SetPageBorders({pbBottom, pbLeft, pbRight});
    bottom->SetTabActive(SolidStyle(clWhite, bsSingle));
    bottom->SetTabFixedUp(SolidStyle(RGB(180, 200, 230), bsSingle));
    bottom->SetTabOver(SolidStyle(RGB(255, 240, 200), bsSingle));
    TvuxTabStyle transparent = SolidStyle(clWhite, bsNone);
    transparent.SetTransparent(true);
    bottom->SetTabUp(transparent);

    top = AddHeadingAt("Left and right bars", left, top + 110 + kGap, width);
    // The two side holders share the width: (420 - 8) / 2 = 206 each, and the right one starts 214
    // pixels in.
    const int half = (width - kGap) / 2;
    for (TvuxTabAlign align : {tbaLeft, tbaRight}) {
        TvuxPageHolder* side = MakeHolder(sheet_, align == tbaLeft ? left : left + half + kGap, top, half, 130,
                                          {"General", "Colours", "Fonts"});
        side->Settings().SetTabAlign(align);
        side->Settings().SetBarSize(80);
        side->Settings().SetCornerRounding(5);
        side->Settings().SetGap(2);
        side->Settings().SetStartOffset(4);
        side->Settings().SetPageBorders({pbTop, pbLeft, pbBottom, pbRight});
        // The tab blends are mirrored to match the bar's side: left to right on the left bar,
        // right to left on the right one.
        const TFillDirection direction = align == tbaLeft ? fdLeftToRight : fdRightToLeft;
        side->SetTabActive(GradientStyle(RGB(220, 240, 220), clWhite, RGB(60, 120, 60), direction));
        side->SetTabUp(GradientStyle(RGB(225, 225, 225), RGB(245, 245, 245), RGB(140, 140, 140), direction));
        side->SetTabOver(GradientStyle(RGB(255, 235, 190), clWhite, RGB(160, 120, 40), direction));
    }

    top = AddHeadingAt("As the main window uses it: two pages, no close mark", left,
                       top + 130 + kGap, width);
    MakeHolder(sheet_, left, top, width, 90, {"Filters", "Queries"});
}

} // namespace vux
