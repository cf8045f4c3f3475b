#pragma once
// Settings by name: the published settings of a component that code choosing by name (the
// colour schemes, ImplementColours.h) may read and change, and the class name a component
// reports.
//
// A class states the settings it publishes with RegisterPublisher<T>, once, in its own unit; an
// object publishes the settings of every registered class it is, its ancestors' included.
// TControl publishes Color, ParentColor, ParentFont and Font.Color. Settings of an owned object
// are named with a dot ("Font.Color", "GridStyle.Title.ColorFrom"). Names are compared without
// regard to case.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "AnsiString.h"
#include "Colors.h"
#include "Component.h"

namespace vux {

class TFont;
class TvuxGradientDraw;
class TvuxBaseButtonStyle;

// A setting's value: an ordinal (integers and colours), a Boolean, or a text (an enumeration
// value by its name, as "fdTopToBottom").
using TSettingValue = std::variant<long long, bool, AnsiString>;

class TPublishedSettings {
public:
    // The settings object publishes.
    explicit TPublishedSettings(TObject& object);

    bool Has(std::string_view name) const;
    // The value; empty when there is no such setting.
    std::optional<TSettingValue> Get(std::string_view name) const;
    // Changes the setting. Returns false and changes nothing when there is no such setting or
    // the value does not fit it (a text for an ordinal, an unknown value name).
    bool Set(std::string_view name, const TSettingValue& value);

    // For publishers. A later entry of a name already published replaces the earlier one.
    void AddInteger(std::string_view name, std::function<int()> get, std::function<void(int)> set);
    void AddColour(std::string_view name, std::function<TColor()> get, std::function<void(TColor)> set);
    void AddBoolean(std::string_view name, std::function<bool()> get, std::function<void(bool)> set);
    // An enumeration whose values are named valueNames[0], valueNames[1], ... in order.
    void AddEnum(std::string_view name, std::vector<std::string> valueNames, std::function<int()> get,
                 std::function<void(int)> set);

private:
    struct TEntry {
        std::string name;
        std::function<TSettingValue()> get;
        std::function<bool(const TSettingValue&)> set;
    };
    void Add(TEntry entry);
    const TEntry* Find(std::string_view name) const;

    std::vector<TEntry> entries_;
};

using TSettingsPublisher = std::function<void(TObject& object, TPublishedSettings& settings)>;

// Adds a publisher that every TPublishedSettings asks; it adds nothing for objects it does not
// know. Publishers run in the order they were registered.
void RegisterSettingsPublisher(TSettingsPublisher publisher);

// Registers publish for the objects that are a T. Returns true, so that a unit can register at
// start-up: `const bool kPublished = RegisterPublisher<TMyControl>(&PublishMyControl);`.
template <typename T>
bool RegisterPublisher(void (*publish)(T& object, TPublishedSettings& settings)) {
    RegisterSettingsPublisher([publish](TObject& object, TPublishedSettings& settings) {
        if (auto* typed = dynamic_cast<T*>(&object)) publish(*typed, settings);
    });
    return true;
}

// The name of object's class without its namespaces ("TvuxEdit").
AnsiString ClassName(const TObject& object);

// Publishing shared parts under a prefix: a font's colour ("<prefix>.Color"); a gradient's
// Direction, ColorFrom and ColorTo; a button style's gradient and Transparent, SolidColor,
// BorderColor and FontColor, with BorderStyle for the button and tab styles and ImageIndex for
// the button style (the styles that publish them).
void PublishFont(TPublishedSettings& settings, std::string_view prefix, TFont& font);
void PublishGradient(TPublishedSettings& settings, std::string_view prefix, TvuxGradientDraw& gradient);
void PublishButtonStyle(TPublishedSettings& settings, std::string_view prefix, TvuxBaseButtonStyle& style);

} // namespace vux
