/*
 * Publishes a component's settings by name. Building a TPublishedSettings collects getter and
 * setter pairs: first TControl's own settings, then those of each registered publisher whose class
 * the object is, in registration order. Get and Set then find entries by case-insensitive name.
 * Typed Add helpers wrap ints, colours, booleans and enumerations into the one variant type. A
 * setter returns false when the variant holds the wrong alternative. The shared Publish helpers
 * add font, gradient and button style settings under a dotted prefix. ClassName gives the
 * demangled dynamic class name without its namespaces.
 */
#include "PublishedSettings.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "Controls.h"
#include "Font.h"
#include "RXUtils.h"

namespace vux {
namespace {

// A function-local static, because publishers register from other units' static initialisers. A
// namespace-scope vector might not be constructed yet when they do.
std::vector<TSettingsPublisher>& Publishers() {
    static std::vector<TSettingsPublisher> publishers;
    return publishers;
}

std::string Joined(std::string_view prefix, std::string_view name) {
    return std::string(prefix) + "." + std::string(name);
}

// The lambdas capture the control by reference, so this settings object must not outlive the
// control.
void PublishControl(TControl& control, TPublishedSettings& settings) {
    settings.AddColour("Color", [&control] { return control.Color(); }, [&control](TColor c) { control.SetColor(c); });
    settings.AddBoolean("ParentColor", [&control] { return control.ParentColor(); },
                        [&control](bool on) { control.SetParentColor(on); });
    settings.AddBoolean("ParentFont", [&control] { return control.ParentFont(); },
                        [&control](bool on) { control.SetParentFont(on); });
    PublishFont(settings, "Font", control.Font());
}

} // namespace

// ---- TPublishedSettings ----

TPublishedSettings::TPublishedSettings(TObject& object) {
    // Every control's own settings come first, so that a class may publish one of them again.
    if (auto* control = dynamic_cast<TControl*>(&object)) PublishControl(*control, *this);
    // A publisher whose class the object is not adds nothing. When a later one adds a name already
    // present, Add replaces the earlier entry in place.
    for (const TSettingsPublisher& publisher : Publishers()) publisher(object, *this);
}

// A linear scan with case-insensitive comparison, so "font.color" finds "Font.Color".
const TPublishedSettings::TEntry* TPublishedSettings::Find(std::string_view name) const {
    for (const TEntry& entry : entries_)
        if (SameText(entry.name, name)) return &entry;
    return nullptr;
}

bool TPublishedSettings::Has(std::string_view name) const { return Find(name) != nullptr; }

std::optional<TSettingValue> TPublishedSettings::Get(std::string_view name) const {
    const TEntry* entry = Find(name);
    if (!entry) return std::nullopt;
    return entry->get();
}

// This is false both for an unknown name and for a setter that rejects the value, so a caller
// cannot tell which happened.
bool TPublishedSettings::Set(std::string_view name, const TSettingValue& value) {
    const TEntry* entry = Find(name);
    return entry && entry->set(value);
}

// When a name is published again, the new entry takes the old one's place and keeps its position.
// Otherwise it is appended.
void TPublishedSettings::Add(TEntry entry) {
    for (TEntry& held : entries_)
        if (SameText(held.name, entry.name)) {
            held = std::move(entry);
            return;
        }
    entries_.push_back(std::move(entry));
}

void TPublishedSettings::AddInteger(std::string_view name, std::function<int()> get, std::function<void(int)> set) {
    Add({std::string(name), [get] { return TSettingValue(static_cast<long long>(get())); },
         [set](const TSettingValue& value) {
             // Accepts only the long long alternative. A bool or a text is rejected rather than
             // converted.
             const auto* number = std::get_if<long long>(&value);
             if (!number) return false;
             set(static_cast<int>(*number));
             return true;
         }});
}

void TPublishedSettings::AddColour(std::string_view name, std::function<TColor()> get,
                                   std::function<void(TColor)> set) {
    Add({std::string(name), [get] { return TSettingValue(static_cast<long long>(get())); },
         [set](const TSettingValue& value) {
             const auto* number = std::get_if<long long>(&value);
             if (!number) return false;
             set(static_cast<TColor>(*number));
             return true;
         }});
}

void TPublishedSettings::AddBoolean(std::string_view name, std::function<bool()> get, std::function<void(bool)> set) {
    Add({std::string(name), [get] { return TSettingValue(get()); },
         [set](const TSettingValue& value) {
             const auto* flag = std::get_if<bool>(&value);
             if (!flag) return false;
             set(*flag);
             return true;
         }});
}

void TPublishedSettings::AddEnum(std::string_view name, std::vector<std::string> valueNames, std::function<int()> get,
                                 std::function<void(int)> set) {
    // The name list is shared by the getter and the setter, so only one copy exists however often
    // the entry is copied.
    auto names = std::make_shared<const std::vector<std::string>>(std::move(valueNames));
    Add({std::string(name),
         [names, get] {
             const int index = get();
             const bool known = index >= 0 && index < static_cast<int>(names->size());
             // A value outside the list reads back as an empty text instead of indexing out of
             // range.
             return TSettingValue(known ? AnsiString((*names)[index]) : AnsiString());
         },
         [names, set](const TSettingValue& value) {
             const auto* text = std::get_if<AnsiString>(&value);
             if (!text) return false;
             // Matches names case-insensitively and passes the position as the value. For example,
             // "bsSingle" against {"bsNone", "bsSingle"} gives 1. A name not in the list changes
             // nothing and returns false.
             for (std::size_t index = 0; index < names->size(); ++index)
                 if (SameText((*names)[index], *text)) {
                     set(static_cast<int>(index));
                     return true;
                 }
             return false;
         }});
}

void RegisterSettingsPublisher(TSettingsPublisher publisher) { Publishers().push_back(std::move(publisher)); }

AnsiString ClassName(const TObject& object) {
    // typeid on a polymorphic reference yields the object's dynamic class, not TObject.
    const char* mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. When it
    // fails, status is nonzero and the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Namespaces go; template arguments (which hold "::" of their own) are not expected.
    const std::size_t last = name.rfind("::");
    // "vux::TvuxEdit" gives "TvuxEdit". A name without "::" is returned whole.
    return last == std::string::npos ? name : name.substr(last + 2);
}

void PublishFont(TPublishedSettings& settings, std::string_view prefix, TFont& font) {
    settings.AddColour(Joined(prefix, "Color"), [&font] { return font.Color(); },
                       [&font](TColor colour) { font.SetColor(colour); });
}

void PublishGradient(TPublishedSettings& settings, std::string_view prefix, TvuxGradientDraw& gradient) {
    settings.AddEnum(
        Joined(prefix, "Direction"), {"fdNone", "fdTopToBottom", "fdBottomToTop", "fdLeftToRight", "fdRightToLeft"},
        [&gradient] { return static_cast<int>(gradient.Direction()); },
        [&gradient](int value) { gradient.SetDirection(static_cast<TFillDirection>(value)); });
    settings.AddColour(Joined(prefix, "ColorFrom"), [&gradient] { return gradient.ColorFrom(); },
                       [&gradient](TColor colour) { gradient.SetColorFrom(colour); });
    settings.AddColour(Joined(prefix, "ColorTo"), [&gradient] { return gradient.ColorTo(); },
                       [&gradient](TColor colour) { gradient.SetColorTo(colour); });
}

void PublishButtonStyle(TPublishedSettings& settings, std::string_view prefix, TvuxBaseButtonStyle& style) {
    PublishGradient(settings, prefix, style);
    settings.AddBoolean(Joined(prefix, "Transparent"), [&style] { return style.Transparent(); },
                        [&style](bool on) { style.SetTransparent(on); });
    settings.AddColour(Joined(prefix, "SolidColor"), [&style] { return style.SolidColor(); },
                       [&style](TColor colour) { style.SetSolidColor(colour); });
    settings.AddColour(Joined(prefix, "BorderColor"), [&style] { return style.BorderColor(); },
                       [&style](TColor colour) { style.SetBorderColor(colour); });
    settings.AddColour(Joined(prefix, "FontColor"), [&style] { return style.FontColor(); },
                       [&style](TColor colour) { style.SetFontColor(colour); });
    // The style's dynamic type decides which extra settings exist. Button and tab styles get
    // BorderStyle, and only button styles get ImageIndex.
    const bool buttonStyle = dynamic_cast<TvuxButtonStyle*>(&style) != nullptr;
    if (buttonStyle || dynamic_cast<TvuxTabStyle*>(&style))
        settings.AddEnum(
            Joined(prefix, "BorderStyle"), {"bsNone", "bsSingle"},
            [&style] { return style.BorderStyle() == bsNone ? 0 : 1; },
            [&style](int value) { style.SetBorderStyle(value == 0 ? bsNone : bsSingle); });
    if (buttonStyle)
        settings.AddInteger(Joined(prefix, "ImageIndex"), [&style] { return style.ImageIndex(); },
                            [&style](int index) { style.SetImageIndex(index); });
}

} // namespace vux
