/*
 * Implements a painted button whose look comes from one of four styles (up, over, down, disabled),
 * chosen from its enabled, down and hovered state. TFeatures adds a right-hand section for a
 * drop-down arrow or a check box. Mouse, key and enable events update that state, set current_
 * through ChooseStyle or SetCurrentStyle, then repaint. Paint draws, in order, the border, the
 * gradient or the parent image, the section, the glyph or image-list image with the caption, and
 * the focus frame, then patches the rounded corners. TvuxPGButton loads its glyph by kind from the
 * registered resources. A publisher registered during static initialisation exposes the corner
 * rounding and three styles by name.
 */
#include "vuxButtons.h"

#include "Actions.h"

#include <algorithm>
#include <array>

#include "CheckBoxFrame.h"
#include "Forms.h"
#include "PublishedSettings.h"
#include "vuxButtonGlyphs_p.h"

namespace vux {
namespace {

// The disabled style's start and font colour, and the single colour of a disabled glyph.
constexpr TColor kDisabledGrey = 0x808080;

// Truncates toward zero, so a centring offset of -2.5 becomes -2, not -3.
int Trunc(double value) { return static_cast<int>(value); }

// The glyph drawn in one colour where it is not transparent.
TBitmap Silhouette(const TBitmap& glyph, TColor transparent, TColor colour) {
    // Pixels are read from the untouched glyph and written to the copy, so every non-transparent
    // pixel becomes colour.
    TBitmap result(glyph);
    TCanvas& canvas = result.Canvas();
    for (int y = 0; y < glyph.Height(); ++y)
        for (int x = 0; x < glyph.Width(); ++x)
            if (glyph.Pixel(x, y) != transparent) canvas.SetPixel(x, y, colour);
    return result;
}

// The settings a colour scheme changes by name (ImplementColours.h).
void PublishButton(TvuxBaseButton& button, TPublishedSettings& settings) {
    // The setter goes through SetCornerRounding, so a published value outside 0..10 is ignored.
    settings.AddInteger("CornerRounding", [&button] { return button.CornerRounding(); },
                        [&button](int rounding) { button.SetCornerRounding(rounding); });
    PublishButtonStyle(settings, "StyleUp", *button.GetStyleUp());
    PublishButtonStyle(settings, "StyleOver", *button.GetStyleOver());
    PublishButtonStyle(settings, "StyleDown", *button.GetStyleDown());
}

// Runs during static initialisation so the publisher is registered before any button is created;
// the flag itself is not read.
const bool kButtonPublished = RegisterPublisher<TvuxBaseButton>(&PublishButton);

} // namespace

// ---- TFeatures ----

void TFeatures::Changed() { button_->Invalidate(); }

// A section type given while the width is 0 or below also gets the default width of 15.
void TFeatures::SetSectionType(TSectionTypes type) {
    if (type == sectionType_) return;
    sectionType_ = type;
    if (sectionWidth_ <= 0) sectionWidth_ = 15;
    Changed();
}

void TFeatures::SetDropDownMenu(TPopupMenu* menu) {
    // The free notification moves from the old menu to the new one, so the button is told only
    // when the current menu is destroyed.
    if (dropDownMenu_) dropDownMenu_->RemoveFreeNotification(button_);
    dropDownMenu_ = menu;
    if (menu) menu->FreeNotification(button_);
    // Clearing the menu sets the width to 0, and a menu set while the width is 0 gets 15. For
    // example, a width of 20 stays 20 when a menu is set.
    if (!menu || sectionWidth_ == 0) sectionWidth_ = menu ? 15 : 0;
    Changed();
}

void TFeatures::SetSectionWidth(int width) {
    // The width always ends up as 0 or within 15..30: 7 becomes 15, 40 becomes 30 and -3 becomes
    // 0.
    if (width > 30) width = 30;
    else if (width >= 1 && width <= 14) width = 15;
    else if (width < 0) width = 0;
    if (width == sectionWidth_) return;
    sectionWidth_ = width;
    Changed();
}

void TFeatures::SetFlatCheckBox(bool on) {
    if (on == flatCheckBox_) return;
    flatCheckBox_ = on;
    Changed();
}

// stStandard and stDDButton have no right section; stDDButton opens its menu from anywhere on the
// button.
bool TFeatures::HasRightSection() const {
    return sectionType_ == stDDSplit || sectionType_ == stCBBoth || sectionType_ == stCBChecked ||
           sectionType_ == stCBUnchecked;
}

void TFeatures::Assign(const TPersistent& source) {
    const auto* features = dynamic_cast<const TFeatures*>(&source);
    if (!features) {
        TPersistent::Assign(source);
        return;
    }
    sectionType_ = features->sectionType_;
    // SetDropDownMenu moves the free notifications; its width adjustment is then overwritten by
    // the copied width.
    SetDropDownMenu(features->dropDownMenu_);
    sectionWidth_ = features->sectionWidth_;
    flatCheckBox_ = features->flatCheckBox_;
    Changed();
}

// ---- TvuxBaseButton ----

TvuxBaseButton::TvuxBaseButton(TComponent* owner) : TControl(owner) {
    // Default size is 75 by 25 pixels.
    SetBounds(0, 0, 75, 25);
    // Quick successive clicks are clicks each, not a double click.
    SetDoubleClicks(false);
}

TvuxBaseButton::~TvuxBaseButton() = default;

void TvuxBaseButton::SetCornerRounding(int rounding) {
    // Values outside 0..10 are ignored, not clamped.
    if (rounding < 0 || rounding > 10 || rounding == cornerRounding_) return;
    cornerRounding_ = rounding;
    Invalidate();
}

int TvuxBaseButton::CornerRadius() const {
    // The radius is capped at 30% of the smaller side: a 75 by 25 button allows trunc(7.5) = 7, so
    // a rounding of 10 draws 7.
    return std::min(cornerRounding_, Trunc(0.3 * std::min(Width(), Height())));
}

void TvuxBaseButton::SetLayout(TGlyphPosition layout) {
    if (layout == layout_) return;
    layout_ = layout;
    Invalidate();
}

void TvuxBaseButton::SetCaption(const AnsiString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    Invalidate();
}

void TvuxBaseButton::ActionChange(const TAction& action) {
    TControl::ActionChange(action);
    SetCaption(action.Caption());
}

void TvuxBaseButton::SetDown(bool down) {
    if (down == down_) return;
    down_ = down;
    // The style is chosen before invalidating so the next paint uses it.
    ChooseStyle();
    Invalidate();
}

void TvuxBaseButton::SetGlyph(const TBitmap& glyph) {
    glyph_.Assign(glyph);
    Invalidate();
}

void TvuxBaseButton::SetImages(TImageList* images) {
    if (images == images_) return;
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images_) images_->FreeNotification(this);
    Invalidate();
}

void TvuxBaseButton::SetImageIndex(int index) {
    if (index == imageIndex_) return;
    imageIndex_ = index;
    Invalidate();
}

void TvuxBaseButton::Notification(TComponent* component, TOperation operation) {
    TControl::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == images_) {
        images_ = nullptr;
        Invalidate();
    }
    // Both references are cleared when their component is removed, so neither is used after it is
    // destroyed.
    if (component == features_.DropDownMenu()) features_.SetDropDownMenu(nullptr);
}

void TvuxBaseButton::ChooseStyle() {
    // The order sets priority: disabled beats down, down beats hovered, and up is the fallback.
    if (!Enabled()) SetCurrentStyle(&disabledStyle_);
    else if (down_) SetCurrentStyle(GetStyleDown());
    else if (hovered_) SetCurrentStyle(GetStyleOver());
    else SetCurrentStyle(GetStyleUp());
}

void TvuxBaseButton::SetCurrentStyle(TvuxBaseButtonStyle* style) {
    current_ = style;
    // At design time the styles are left exactly as set.
    if (ComponentState().Contains(csDesigning)) return;
    // Hover and down must look different from the state before them.
    auto distinct = [](TvuxBaseButtonStyle& later, const TvuxBaseButtonStyle& earlier) {
        // A later style identical to the earlier one is moved one enum step in direction, for
        // example fdTopToBottom becomes fdBottomToTop. fdRightToLeft has no next value and is left
        // alone. The style's own Changed repaints, and once the styles differ SameAs fails, so
        // this happens once.
        if (later.SameAs(earlier) && earlier.Direction() != fdRightToLeft)
            later.SetDirection(static_cast<TFillDirection>(earlier.Direction() + 1));
    };
    if (style == GetStyleOver()) distinct(*GetStyleOver(), *GetStyleUp());
    else if (style == GetStyleDown()) distinct(*GetStyleDown(), *GetStyleOver());
}

void TvuxBaseButton::Loaded() {
    // The disabled colours are set after loading, and painting waits for the loaded state.
    disabledStyle_.SetColorFrom(kDisabledGrey);
    disabledStyle_.SetColorTo(clWhite);
    disabledStyle_.SetFontColor(kDisabledGrey);
    ChooseStyle();
    Invalidate();
}

void TvuxBaseButton::EnabledChanged() {
    ChooseStyle();
    Invalidate();
}

bool TvuxBaseButton::OnArrowSection(int x) const {
    // On a 75-pixel button with a 15-pixel section, x must exceed 60.
    return features_.SectionType() == stDDSplit && x > Width() - features_.SectionWidth();
}

void TvuxBaseButton::MouseEnter() {
    TControl::MouseEnter();
    // While disabled, hovered_ is not updated on enter or leave.
    if (!Enabled()) return;
    hovered_ = true;
    ChooseStyle();
    Invalidate();
}

void TvuxBaseButton::MouseLeave() {
    TControl::MouseLeave();
    if (!Enabled()) return;
    hovered_ = false;
    ChooseStyle();
    Invalidate();
}

void TvuxBaseButton::KeyDown(TKey& key, TShiftState shift) {
    TControl::KeyDown(key, shift);
    if ((key != VK_SPACE && key != VK_RETURN) || !shift.Empty() || !Enabled()) return;
    // Zeroing the key consumes it, so nothing else handles the press.
    key = 0;
    Click();
}

void TvuxBaseButton::DoEnter() {
    TControl::DoEnter();
    Invalidate();
}

void TvuxBaseButton::DoExit() {
    TControl::DoExit();
    Invalidate();
}

void TvuxBaseButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TControl::MouseDown(button, shift, x, y);
    if (!Enabled() || button != mbLeft) return;
    // Check-box kinds flip down_ on the press itself.
    if (features_.IsCheckBox()) down_ = !down_;
    // Click returns early while this is false, which happens for a press on stDDButton or on the
    // arrow; MouseUp sets it back to true.
    clickAllowed_ = !(features_.SectionType() == stDDButton || OnArrowSection(x));
    SetCurrentStyle(GetStyleDown());
    Repaint();
}

void TvuxBaseButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TControl::MouseUp(button, shift, x, y);
    if (!Enabled() || button != mbLeft) return;
    clickAllowed_ = true;
    // A button that is down (a check-box kind, or one its owner keeps down) stays down.
    if (down_) SetCurrentStyle(GetStyleDown());
    else if (hovered_) SetCurrentStyle(GetStyleOver());
    else SetCurrentStyle(GetStyleUp());
    Repaint();
    if (features_.SectionType() == stDDButton || OnArrowSection(x)) {
        if (TPopupMenu* menu = features_.DropDownMenu()) {
            // The menu opens at the release point, converted to screen coordinates.
            const TPoint at = ClientToScreen({x, y});
            menu->Popup(at.X, at.Y);
        }
    }
}

void TvuxBaseButton::Click() {
    if (!clickAllowed_) return;
    TControl::Click();
    // A modal result, when set, is passed to the parent form if there is one.
    if (modalResult_ != mrNone)
        if (TForm* form = GetParentForm(this)) form->SetModalResult(modalResult_);
}

// ---- painting ----

void TvuxBaseButton::EraseBackground(TCanvas& canvas) {
    // A transparent button shows its parent in the corners outside its shape as well.
    TControl* parent = Parent();
    // The parent is painted shifted by the button's position so its pixels line up behind the
    // button.
    if (current_ && current_->Transparent() && parent) parent->PaintTo(canvas, -Left(), -Top());
    else TControl::EraseBackground(canvas);
}

void TvuxBaseButton::Paint() {
    if (!current_) return;
    // Painting is skipped until loading has finished, except at design time.
    if (!IsLoaded() && !ComponentState().Contains(csDesigning)) return;
    TCanvas& canvas = Canvas();
    const TvuxBaseButtonStyle& style = *current_;
    const int radius = CornerRadius();

    // The border, for the gradient and transparent looks.
    int offset = 0;
    // Only gradient and transparent looks draw the border here; the solid look draws its own at
    // the RoundRect below. A border shrinks the inner area by 1 pixel on each side.
    if (style.BorderStyle() == bsSingle && (style.Transparent() || style.Direction() != fdNone)) {
        canvas.Pen().SetColor(style.BorderColor());
        canvas.Brush().SetStyle(bsClear);
        canvas.RoundRect(ClientRect(), radius);
        offset = 1;
    }
    // The inside of the border (the whole button without one).
    const TRect inner = Rect(offset, offset, Width() - offset, Height() - offset);
    const TRegion shape = TRegion::FromRoundRect(inner, radius);
    // The fill rectangle is the whole client area and only the clip is the rounded shape, so the
    // gradient spans the full button.
    PaintBackground(style, shape, ClientRect());
    if (style.Direction() == fdNone && !style.Transparent()) {
        canvas.Brush().SetColor(style.SolidColor());
        canvas.Pen().SetColor(style.BorderColor());
        canvas.RoundRect(inner, radius);
    }

    if (features_.SectionType() != stStandard) {
        // The section gets its own background only in the over style.
        if (current_ == GetStyleOver() && features_.HasRightSection()) PaintSection(style, offset, shape);
        if (features_.SectionType() == stDDSplit) PaintArrow();
        if (features_.HasRightSection()) PaintCheckBox(offset);
    }
    PaintGlyphAndCaption(style);
    // The keyboard's place: a dotted frame inside the border while the button has the focus.
    if (hasFocus()) canvas.DrawFocusRect(ClientRect().Inflate(-3, -3), style.FontColor());
    // Only the gradient is clipped by the rounded region, so only it needs the corner patch.
    if (style.Direction() != fdNone) CleanCorners(radius);
}

void TvuxBaseButton::PaintBackground(const TvuxBaseButtonStyle& style, const TRegion& area, const TRect& fill) {
    TCanvas& canvas = Canvas();
    // Transparency takes precedence over the gradient, and a solid style paints nothing here.
    if (style.Transparent()) {
        canvas.SetClipRegion(area);
        if (TControl* parent = Parent()) parent->PaintTo(canvas, -Left(), -Top());
        canvas.ResetClip();
    } else if (style.Direction() != fdNone) {
        canvas.SetClipRegion(area);
        // With 255 requested colours, the band count is min(255, the fill size).
        GradientFill(canvas, fill, style.ColorFrom(), style.ColorTo(), style.Direction(), 255);
        canvas.ResetClip();
    }
}

void TvuxBaseButton::PaintSection(const TvuxBaseButtonStyle& style, int offset, const TRegion& shape) {
    TCanvas& canvas = Canvas();
    const int sectionWidth = features_.SectionWidth();
    // The section starts one pixel right of the divider line drawn at Width() - sectionWidth.
    const TRect section = Rect(Width() - sectionWidth + 1, offset, Width() - offset, Height() - offset);
    const TRegion area = shape.Intersected(TRegion::FromRect(section));
    if (style.Transparent() || style.Direction() != fdNone) {
        PaintBackground(style, area, section);
    } else {
        canvas.Brush().SetColor(style.SolidColor());
        canvas.FillRegion(area);
    }
    if (style.BorderStyle() == bsSingle) {
        canvas.Pen().SetColor(style.BorderColor());
        canvas.MoveTo(Width() - sectionWidth, 0);
        canvas.LineTo(Width() - sectionWidth, Height());
    }
}

void TvuxBaseButton::PaintArrow() {
    TCanvas& canvas = Canvas();
    const int x0 = Width() + 2 - features_.SectionWidth();
    const int y = Height() / 2;
    canvas.Pen().SetColor(clBlack);
    // Draws a downward triangle with its tip two rows below the vertical centre, and a bar one row
    // above it.
    canvas.Polyline({{x0 + 3, y}, {x0 + 7, y}, {x0 + 5, y + 2}, {x0 + 3, y}, {x0 + 6, y + 2}});
    canvas.MoveTo(x0 + 2, y - 1);
    canvas.LineTo(x0 + 9, y - 1);
}

void TvuxBaseButton::PaintCheckBox(int offset) {
    const TSectionTypes type = features_.SectionType();
    // stCBChecked shows the box only while down, stCBUnchecked only while up, and stCBBoth always.
    if (type == stDDSplit || (type == stCBChecked && !down_) || (type == stCBUnchecked && down_)) return;
    const int sectionWidth = features_.SectionWidth();
    // With a width of 15, a height of 25 and an offset of 1, size is 13 and the box's top is (25 -
    // 13) / 2 = 6.
    const int size = sectionWidth < Height() ? sectionWidth - 2 * offset : Height() - 2 * offset;
    const TRect box = Bounds(Width() + offset - sectionWidth, (Height() - size) / 2, size, size);
    DrawCheckBoxFrame(Canvas(), box, down_, features_.FlatCheckBox(), Enabled());
}

void TvuxBaseButton::PaintGlyphAndCaption(const TvuxBaseButtonStyle& style) {
    TCanvas& canvas = Canvas();
    const int width = Width(), height = Height();
    // Only the left and right layouts centre within this width; the top, bottom and none layouts
    // use the full width.
    const int available = features_.HasRightSection() ? width - features_.SectionWidth() - 1 : width;
    const TSize text = caption_.empty() ? TSize{} : canvas.TextExtent(caption_);
    // A style's own image index, when it is not -1, overrides the button's.
    const int imageIndex = style.ImageIndex() != -1 ? style.ImageIndex() : imageIndex_;

    const bool hasGlyph = layout_ != gpNone && !glyph_.Empty();
    TSize glyph;
    // A loaded glyph wins over the image list; an index outside the list leaves the glyph size
    // zero.
    if (hasGlyph) glyph = {glyph_.Width(), glyph_.Height()};
    else if (imageIndex >= 0 && images_ && imageIndex < images_->Count()) glyph = {images_->Width(), images_->Height()};
    if (glyph.cx <= 0) glyph = {};
    // For gpLeft with available 75, glyph 16, text 30 and gap 2, the glyph x is trunc(37.5 - 24) =
    // 13 and the text starts at 31.
    const int gap = glyph.cx > 0 && text.cx > 0 ? 2 : 0;

    TPoint glyphAt, textAt;
    switch (layout_) {
    case gpLeft:
        glyphAt = {Trunc(available / 2.0 - (glyph.cx + text.cx + gap) / 2.0), Trunc(height / 2.0 - glyph.cy / 2.0)};
        textAt = {glyphAt.X + glyph.cx + gap, Trunc(height / 2.0 - text.cy / 2.0)};
        break;
    case gpRight:
        textAt = {Trunc(available / 2.0 - (glyph.cx + text.cx + gap) / 2.0), Trunc(height / 2.0 - text.cy / 2.0)};
        glyphAt = {textAt.X + text.cx + gap, Trunc(height / 2.0 - glyph.cy / 2.0)};
        break;
    case gpTop:
        glyphAt = {Trunc(width / 2.0 - glyph.cx / 2.0), Trunc(height / 2.0 - (glyph.cy + text.cy + gap) / 2.0)};
        textAt = {Trunc(width / 2.0 - text.cx / 2.0), glyphAt.Y + glyph.cy + gap};
        break;
    case gpBottom:
        textAt = {Trunc(width / 2.0 - text.cx / 2.0), Trunc(height / 2.0 - (glyph.cy + text.cy + gap) / 2.0)};
        glyphAt = {Trunc(width / 2.0 - glyph.cx / 2.0), textAt.Y + text.cy + gap};
        break;
    case gpNone: textAt = {Trunc(width / 2.0 - text.cx / 2.0), Trunc(height / 2.0 - text.cy / 2.0)}; break;
    }

    if (hasGlyph) {
        // The glyph's bottom-left colour is its background.
        const TColor transparent = glyph_.Pixel(0, glyph_.Height() - 1);
        // A disabled button draws the glyph as a grey silhouette with the same transparent colour.
        TBitmap shown = Enabled() ? glyph_ : Silhouette(glyph_, transparent, kDisabledGrey);
        DrawTransparentBitmap(canvas, glyphAt.X, glyphAt.Y, shown, transparent);
    } else if (glyph.cx > 0 && layout_ != gpNone) {
        images_->Draw(canvas, glyphAt.X, glyphAt.Y, imageIndex, Enabled());
    }
    if (!caption_.empty()) {
        canvas.Font().SetColor(style.FontColor());
        canvas.Brush().SetStyle(bsClear);
        canvas.TextOut(textAt.X, textAt.Y, caption_);
    }
}

void TvuxBaseButton::CleanCorners(int radius) {
    // The rounded clip of the gradient leaves background-coloured holes just inside the border's
    // curve; each takes the colour two columns further in.
    if (radius <= 0) return;
    TCanvas& canvas = Canvas();
    const int width = Width(), height = Height();
    // Pixel (0, 0) lies outside the rounded border, so it gives the background colour.
    const TColor background = canvas.Pixel(0, 0);
    for (const bool left : {true, false}) {
        for (const bool top : {true, false}) {
            for (int column = 0; column < radius; ++column) {
                const int x = left ? column : width - 1 - column;
                const int inside = left ? x + 2 : x - 2;
                bool pastEdge = false;
                // Each corner is scanned one column at a time from the outer edge inward. The
                // first pixel that is not background marks the border; background pixels after it
                // in that column take the colour two columns toward the centre.
                for (int step = 0; step < radius; ++step) {
                    const int y = top ? step : height - 1 - step;
                    const TColor pixel = canvas.Pixel(x, y);
                    if (!pastEdge) pastEdge = pixel != background;
                    else if (pixel == background) canvas.SetPixel(x, y, canvas.Pixel(inside, y));
                }
            }
        }
    }
}

// ---- TvuxButton / TvuxPGButton ----

TvuxButton::TvuxButton(TComponent* owner) : TvuxBaseButton(owner) { ChooseStyle(); }

TvuxPGButton::TvuxPGButton(TComponent* owner) : TvuxBaseButton(owner) {
    // The glyph is loaded at construction, so a new button shows its default kind at once.
    LoadGlyph();
    ChooseStyle();
}

void TvuxPGButton::SetPredefinedGlyph(TvuxPGBtnKind kind) {
    if (kind == predefinedGlyph_) return;
    predefinedGlyph_ = kind;
    LoadGlyph();
    Invalidate();
}

void TvuxPGButton::LoadGlyph() {
    // Registration must come first, or the resource name would not be found.
    RegisterButtonGlyphs();
    TBitmap& glyph = GlyphBitmap();
    glyph.LoadFromResourceName(PredefinedGlyphResource(predefinedGlyph_));
    glyph.SetTransparent(true);
}

const char* PredefinedGlyphResource(TvuxPGBtnKind kind) {
    static constexpr std::array<const char*, 7> kNames = {"DBBPOST",   "DBBCANCEL", "PGBBACK",   "PGBTICKPLUS",
                                                          "DBBINSERT", "DBBDELETE", "PGBFORWARD"};
    // at() throws std::out_of_range for a kind beyond the seven names.
    return kNames.at(kind);
}

} // namespace vux
