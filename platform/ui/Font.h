#pragma once
// TFont: face name, pixel height, style and colour of text. The face names of the Windows
// fonts the library uses ("Arial", "MS Sans Serif", "Tahoma", ...) stay as written here; the
// drawing layer maps them to metric-compatible free faces (Liberation Sans, DejaVu Sans).
//
// Every change to a different value raises OnChange once (Assign raises it once for all).

#include <string>

#include "Colors.h"
#include "Component.h"
#include "Events.h"
#include "SetOf.h"

namespace vux {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

// fqDefault draws smoothed text; fqNonAntialiased draws every glyph pixel in the full colour
// (reproducible pixel for pixel, for tests that look at text pixels).
enum TFontQuality { fqDefault, fqNonAntialiased, fqAntialiased };

class TFont : public TPersistent {
public:
    TFont() = default;
    TFont(const TFont& other);
    TFont& operator=(const TFont& other);

    // "Tahoma" at 8 points (11 pixels), no style, window-text colour.
    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    // The character height in pixels (without the internal leading). A negative value, as
    // Windows writes character heights, is taken as its absolute value; 0 is refused (kept).
    int Height() const { return height_; }
    void SetHeight(int pixels);
    // The size in points at 96 pixels per inch: Height = round(Size * 96 / 72).
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TFontQuality Quality() const { return quality_; }
    void SetQuality(TFontQuality quality);

    // Copies the face, height, style, colour and quality of another TFont.
    void Assign(const TPersistent& source) override;
    // True when the two fonts would draw alike (the handler is not compared).
    bool SameAs(const TFont& other) const;

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

private:
    void Changed();

    std::string name_ = "Tahoma";
    int height_ = 11;
    TFontStyles style_;
    TColor color_ = clWindowText;
    TFontQuality quality_ = fqDefault;
    TNotifyEvent onChange_;
};

} // namespace vux
