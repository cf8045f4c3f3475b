/*
 * Stores a font's settings, raising OnChange only when a setter or Assign really changes
 * something; copying takes the settings but not the handler.
 */
#include "Font.h"

#include <cstdlib>

namespace vux {

TFont::TFont(const TFont& other)
    : TPersistent(), name_(other.name_), height_(other.height_), style_(other.style_), color_(other.color_),
      quality_(other.quality_) {}

TFont& TFont::operator=(const TFont& other) {
    // Assignment keeps this font's own handler and raises it once if any setting differs.
    Assign(other);
    return *this;
}

void TFont::SetName(const std::string& name) {
    // An empty name is refused.
    if (name == name_ || name.empty()) return;
    name_ = name;
    Changed();
}

void TFont::SetHeight(int pixels) {
    pixels = std::abs(pixels);
    // E.g. -13 becomes 13; 0 and the current height change nothing.
    if (pixels == 0 || pixels == height_) return;
    height_ = pixels;
    Changed();
}

// Rounds to the nearest point: 11 pixels give (792 + 48) / 96 = 8.
int TFont::Size() const { return (height_ * 72 + 48) / 96; }

// 8 points give (768 + 36) / 72 = 11 pixels.
void TFont::SetSize(int points) { SetHeight((std::abs(points) * 96 + 36) / 72); }

void TFont::SetStyle(TFontStyles style) {
    if (style == style_) return;
    style_ = style;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == color_) return;
    color_ = color;
    Changed();
}

void TFont::SetQuality(TFontQuality quality) {
    if (quality == quality_) return;
    quality_ = quality;
    Changed();
}

void TFont::Assign(const TPersistent& source) {
    const auto* font = dynamic_cast<const TFont*>(&source);
    if (!font) {
        // Anything other than a TFont is left to the base class.
        TPersistent::Assign(source);
        return;
    }
    if (SameAs(*font)) return;
    name_ = font->name_;
    height_ = font->height_;
    style_ = font->style_;
    color_ = font->color_;
    quality_ = font->quality_;
    Changed();
}

bool TFont::SameAs(const TFont& other) const {
    return name_ == other.name_ && height_ == other.height_ && style_ == other.style_ && color_ == other.color_ &&
           quality_ == other.quality_;
}

void TFont::Changed() {
    if (onChange_) onChange_(this);
}

} // namespace vux
