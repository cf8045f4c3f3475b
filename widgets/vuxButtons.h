#pragma once
// Owner-drawn buttons. TvuxButton shows a style per state (up, over, down), a glyph or an
// image-list image beside its caption, and an optional side section (a drop-down arrow, a
// drop-down button or a check box). TvuxPGButton shows one of seven built-in glyphs and is the
// button of the drop-down forms and pickers.
//
// State and style: a disabled button paints in its disabled style (a grey-to-white gradient
// with grey text once loaded); otherwise a button that is Down paints in StyleDown, a hovered
// one in StyleOver, any other in StyleUp. Outside the designer, a hover style equal to the up
// style in every setting takes the next gradient direction after the up style's (and a down
// style equal to the hover style the next after that one), so that the states look different.
// These changes stay in the styles.
//
// A button paints nothing outside the designer until it is loaded (TControl::Loaded, before it
// is first painted).
//
// Clicks: a left click on an enabled button raises OnClick and then hands a ModalResult other
// than mrNone to the button's form (which closes when it is modal), except on the arrow section
// of a stDDSplit button and anywhere on a stDDButton: those open DropDownMenu, at the pointer,
// when the button is released. The check-box kinds toggle Down on each press. A button that is a
// tab stop is clicked by Space or Enter while it has the focus, and shows the focus with a
// dotted frame.

#include "Bitmap.h"
#include "Controls.h"
#include "ImageList.h"
#include "Menus.h"
#include "RXUtils.h"
#include "UserPrompt.h"

namespace vux {

enum TSectionTypes { stStandard, stDDSplit, stDDButton, stCBBoth, stCBChecked, stCBUnchecked, stCBNone };
enum TGlyphPosition { gpLeft, gpRight, gpTop, gpBottom, gpNone };
enum TvuxPGBtnKind { pgTick, pgCross, pgBack, pgTickPlus, pgPlus, pgMinus, pgForward };

class TvuxBaseButton;

// The side section of a button.
class TFeatures : public TPersistent {
public:
    explicit TFeatures(TvuxBaseButton* button) : button_(button) {}

    // A change stores the type and, when SectionWidth is 0 or less, sets it to 15.
    TSectionTypes SectionType() const { return sectionType_; }
    void SetSectionType(TSectionTypes type);
    // The menu of stDDSplit and stDDButton. Without a menu, or while SectionWidth is 0,
    // SectionWidth becomes 15 with a menu and 0 without one.
    TPopupMenu* DropDownMenu() const { return dropDownMenu_; }
    void SetDropDownMenu(TPopupMenu* menu);
    // 0, or 15 to 30: values above 30 are stored as 30, 1 to 14 as 15, below 0 as 0.
    int SectionWidth() const { return sectionWidth_; }
    void SetSectionWidth(int width);
    bool FlatCheckBox() const { return flatCheckBox_; }
    void SetFlatCheckBox(bool on);

    // The kinds with a section at the right edge: stDDSplit and the check boxes that can show.
    bool HasRightSection() const;
    // stCBBoth to stCBNone.
    bool IsCheckBox() const { return sectionType_ >= stCBBoth; }

    void Assign(const TPersistent& source) override;

private:
    void Changed();

    TvuxBaseButton* button_;
    TSectionTypes sectionType_ = stStandard;
    TPopupMenu* dropDownMenu_ = nullptr;
    int sectionWidth_ = 0;
    bool flatCheckBox_ = true;
};

class TvuxBaseButton : public TControl {
public:
    // 75 x 25, corner rounding 0, glyph at the left, no caption.
    explicit TvuxBaseButton(TComponent* owner);
    ~TvuxBaseButton() override;

    // 0 to 10; other values and the current value are ignored.
    int CornerRounding() const { return cornerRounding_; }
    void SetCornerRounding(int rounding);
    // The radius painted: the smaller of CornerRounding and 30 % (truncated) of the smaller side.
    int CornerRadius() const;
    TGlyphPosition Layout() const { return layout_; }
    void SetLayout(TGlyphPosition layout);
    const AnsiString& Caption() const { return caption_; }
    void SetCaption(const AnsiString& caption);

    bool Hovered() const { return hovered_; }
    // The style the button paints in now.
    TvuxBaseButtonStyle* CurrentStyle() const { return current_; }
    const TvuxBaseButtonStyle& DisabledStyle() const { return disabledStyle_; }

    virtual TvuxBaseButtonStyle* GetStyleOver() = 0;
    virtual TvuxBaseButtonStyle* GetStyleDown() = 0;
    virtual TvuxBaseButtonStyle* GetStyleUp() = 0;

protected:
    // Takes the action's caption besides what every control takes.
    void ActionChange(const TAction& action) override;
    // Published by the subclasses.
    bool Down() const { return down_; }
    void SetDown(bool down);
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }
    TFeatures& Features() { return features_; }
    const TBitmap& Glyph() const { return glyph_; }
    // Copies the picture (and its transparency settings).
    void SetGlyph(const TBitmap& glyph);
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);

    // Chooses the current style for the state (disabled, down, hovered, up).
    void ChooseStyle();
    TBitmap& GlyphBitmap() { return glyph_; }

    void EraseBackground(TCanvas& canvas) override;
    void Paint() override;
    void Loaded() override;
    void Click() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    // Space or Enter on a button that has the focus (a tab stop) clicks it.
    void KeyDown(TKey& key, TShiftState shift) override;
    void DoEnter() override;
    void DoExit() override;
    void EnabledChanged() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TFeatures;
    void SetCurrentStyle(TvuxBaseButtonStyle* style);
    bool OnArrowSection(int x) const;
    void PaintBackground(const TvuxBaseButtonStyle& style, const TRegion& area, const TRect& fill);
    void PaintSection(const TvuxBaseButtonStyle& style, int offset, const TRegion& shape);
    void PaintArrow();
    void PaintCheckBox(int offset);
    void PaintGlyphAndCaption(const TvuxBaseButtonStyle& style);
    void CleanCorners(int radius);

    int cornerRounding_ = 0;
    TGlyphPosition layout_ = gpLeft;
    AnsiString caption_;
    TBitmap glyph_;
    TImageList* images_ = nullptr;
    int imageIndex_ = -1;
    bool down_ = false;
    int modalResult_ = mrNone;
    TFeatures features_{this};
    bool hovered_ = false;
    bool clickAllowed_ = true;
    TvuxBaseButtonStyle* current_ = nullptr;
    TvuxBaseButtonStyle disabledStyle_{this};
};

class TvuxButton : public TvuxBaseButton {
public:
    explicit TvuxButton(TComponent* owner);

    using TvuxBaseButton::Down;
    using TvuxBaseButton::Features;
    using TvuxBaseButton::Glyph;
    using TvuxBaseButton::ImageIndex;
    using TvuxBaseButton::Images;
    using TvuxBaseButton::ModalResult;
    using TvuxBaseButton::SetDown;
    using TvuxBaseButton::SetGlyph;
    using TvuxBaseButton::SetImageIndex;
    using TvuxBaseButton::SetImages;
    using TvuxBaseButton::SetModalResult;

    TvuxButtonStyle& StyleOver() { return styleOver_; }
    TvuxButtonStyle& StyleDown() { return styleDown_; }
    TvuxButtonStyle& StyleUp() { return styleUp_; }
    // Setting a style copies the given one.
    void SetStyleOver(const TvuxButtonStyle& style) { styleOver_.Assign(style); }
    void SetStyleDown(const TvuxButtonStyle& style) { styleDown_.Assign(style); }
    void SetStyleUp(const TvuxButtonStyle& style) { styleUp_.Assign(style); }

    TvuxBaseButtonStyle* GetStyleOver() override { return &styleOver_; }
    TvuxBaseButtonStyle* GetStyleDown() override { return &styleDown_; }
    TvuxBaseButtonStyle* GetStyleUp() override { return &styleUp_; }

private:
    TvuxButtonStyle styleOver_{this};
    TvuxButtonStyle styleDown_{this};
    TvuxButtonStyle styleUp_{this};
};

class TvuxPGButton : public TvuxBaseButton {
public:
    // Shows pgTick.
    explicit TvuxPGButton(TComponent* owner);

    using TvuxBaseButton::Down;
    using TvuxBaseButton::ModalResult;
    using TvuxBaseButton::SetDown;
    using TvuxBaseButton::SetModalResult;

    TvuxPGButtonStyle& StyleOver() { return styleOver_; }
    TvuxPGButtonStyle& StyleDown() { return styleDown_; }
    TvuxPGButtonStyle& StyleUp() { return styleUp_; }
    void SetStyleOver(const TvuxPGButtonStyle& style) { styleOver_.Assign(style); }
    void SetStyleDown(const TvuxPGButtonStyle& style) { styleDown_.Assign(style); }
    void SetStyleUp(const TvuxPGButtonStyle& style) { styleUp_.Assign(style); }

    // A change loads the kind's built-in bitmap into the glyph, transparent.
    TvuxPGBtnKind PredefinedGlyph() const { return predefinedGlyph_; }
    void SetPredefinedGlyph(TvuxPGBtnKind kind);
    // The button's glyph (for looking at it; it follows PredefinedGlyph).
    const TBitmap& Glyph() const { return TvuxBaseButton::Glyph(); }

    TvuxBaseButtonStyle* GetStyleOver() override { return &styleOver_; }
    TvuxBaseButtonStyle* GetStyleDown() override { return &styleDown_; }
    TvuxBaseButtonStyle* GetStyleUp() override { return &styleUp_; }

private:
    void LoadGlyph();

    TvuxPGButtonStyle styleOver_{this};
    TvuxPGButtonStyle styleDown_{this};
    TvuxPGButtonStyle styleUp_{this};
    TvuxPGBtnKind predefinedGlyph_ = pgTick;
};

// The bitmap resource of a built-in glyph: "DBBPOST", "DBBCANCEL", "PGBBACK", "PGBTICKPLUS",
// "DBBINSERT", "DBBDELETE", "PGBFORWARD".
const char* PredefinedGlyphResource(TvuxPGBtnKind kind);

} // namespace vux
