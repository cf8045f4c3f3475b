/*
 * Applies the process-wide colour scheme to the components a container owns. Each component's
 * class name, lowered, is looked up in a table of rules. The matching rule writes scheme values
 * into that component's settings by name through TPublishedSettings. Any write that names a
 * setting the component does not publish is silently rejected by Set, so rules can list more
 * settings than a given class has. This unit also registers the page holder's publisher, so that
 * its tab styles can be reached by name.
 */
#include "ImplementColours.h"

#include <QCoreApplication>
#include <QEvent>
#include <string>
#include <vector>

#include "PublishedSettings.h"
#include "vuxPageHolder.h"

namespace vux {
namespace {

// The page holder's settings that schemes change (its own unit publishes none).
void PublishPageHolder(TvuxPageHolder& holder, TPublishedSettings& settings) {
    // The tab bar's settings object is captured by reference, so the getters and setters act on
    // the live holder.
    TvuxTabBarSettings& bar = holder.Settings();
    settings.AddColour("Settings.Color", [&bar] { return bar.Color(); }, [&bar](TColor colour) { bar.SetColor(colour); });
    PublishButtonStyle(settings, "TabUp", holder.TabUp());
    PublishButtonStyle(settings, "TabOver", holder.TabOver());
    PublishButtonStyle(settings, "TabActive", holder.TabActive());
    PublishButtonStyle(settings, "TabFixedUp", holder.TabFixedUp());
}

// Runs at static initialisation, so the page holder's settings are registered before any scheme is
// applied.
const bool kPageHolderPublished = RegisterPublisher<TvuxPageHolder>(&PublishPageHolder);

// The cast makes the variant hold its long long alternative, the only one a colour setter accepts.
void SetColour(TPublishedSettings& settings, std::string_view name, TColor colour) {
    settings.Set(name, TSettingValue(static_cast<long long>(colour)));
}

// Built explicitly as AnsiString so the variant holds the text alternative that enumeration
// setters look for.
void SetText(TPublishedSettings& settings, std::string_view name, std::string_view text) {
    settings.Set(name, TSettingValue(AnsiString(text)));
}

void SetFlag(TPublishedSettings& settings, std::string_view name, bool on) { settings.Set(name, TSettingValue(on)); }

// Writes one button style under prefix "style". A setting the target style does not publish, such
// as BorderStyle on a style that is neither a button nor a tab style, is skipped by Set returning
// false.
void ApplyButtonStyle(TPublishedSettings& settings, const std::string& style, const RBtnStyle& from) {
    SetColour(settings, style + ".BorderColor", from.BorderColor);
    SetText(settings, style + ".BorderStyle", from.BorderStyle);
    SetColour(settings, style + ".ColorFrom", from.ColorFrom);
    SetColour(settings, style + ".ColorTo", from.ColorTo);
    SetText(settings, style + ".Direction", from.Direction);
    SetColour(settings, style + ".SolidColor", from.SolidColor);
    SetFlag(settings, style + ".Transparent", from.Transparent);
    SetColour(settings, style + ".FontColor", from.FontColor);
}

void ApplyToLabel(TPublishedSettings& settings, const TColourScheme&) { SetFlag(settings, "Transparent", true); }

void ApplyToGrid(TPublishedSettings& settings, const TColourScheme& scheme, bool titleFont) {
    // Read before anything changes, because it is written back at the end. Whatever the other
    // settings do to it, the grid ends with the row height it had. A grid that does not publish
    // DefaultRowHeight gets an empty optional and nothing is restored.
    const std::optional<TSettingValue> rowHeight = settings.Get("DefaultRowHeight");
    SetFlag(settings, "Flat", true);
    SetFlag(settings, "Ctl3D", false);
    SetFlag(settings, "ParentFont", false);
    SetColour(settings, "Color", scheme.GridColor);
    SetColour(settings, "Font.Color", scheme.GridFontColor);
    if (titleFont) SetColour(settings, "TitleFont.Color", scheme.TitleFontColor);
    SetColour(settings, "GridStyle.Title.ColorFrom", scheme.GradientFrom);
    SetColour(settings, "GridStyle.Title.ColorTo", scheme.GradientTo);
    SetText(settings, "GridStyle.Title.Direction", "fdTopToBottom");
    SetColour(settings, "GridStyle.Highlighting.Selected.Color", scheme.SelectionColor);
    SetColour(settings, "GridStyle.Highlighting.Selected.FontColor", scheme.SelectionTextColor);
    SetColour(settings, "GridStyle.Highlighting.Active.Color", scheme.ActiveColor);
    SetColour(settings, "GridStyle.Highlighting.Active.FontColor", scheme.ActiveFontColor);
    if (rowHeight) settings.Set("DefaultRowHeight", *rowHeight);
}

void ApplyToDBGrid(TPublishedSettings& settings, const TColourScheme& scheme) { ApplyToGrid(settings, scheme, true); }
void ApplyToStringGrid(TPublishedSettings& settings, const TColourScheme& scheme) { ApplyToGrid(settings, scheme, false); }

void ApplyToGradLabel(TPublishedSettings& settings, const TColourScheme& scheme) {
    SetColour(settings, "BeginColor", scheme.GradientFrom);
    SetColour(settings, "EndColor", scheme.GradientTo);
    SetText(settings, "GradientStyle", "gsVertical");
    // A fixed value rather than one taken from the scheme.
    SetColour(settings, "TxtHiliteClr", 12632256);
}

void ApplyToButton(TPublishedSettings& settings, const TColourScheme& scheme) {
    // Sent as a long long because the setter rejects any other variant alternative.
    settings.Set("CornerRounding", TSettingValue(static_cast<long long>(scheme.CornerRounding)));
    // Styles 0 to 2 of the scheme's array are the button up, over and down looks. The page holder
    // uses 3 to 6.
    ApplyButtonStyle(settings, "StyleUp", scheme.ButtonStyles[0]);
    ApplyButtonStyle(settings, "StyleOver", scheme.ButtonStyles[1]);
    ApplyButtonStyle(settings, "StyleDown", scheme.ButtonStyles[2]);
}

void ApplyToPageHolder(TPublishedSettings& settings, const TColourScheme& scheme) {
    SetColour(settings, "Color", scheme.ContainerColor);
    SetColour(settings, "Settings.Color", scheme.ContainerColor);
    ApplyButtonStyle(settings, "TabUp", scheme.ButtonStyles[3]);
    ApplyButtonStyle(settings, "TabOver", scheme.ButtonStyles[4]);
    ApplyButtonStyle(settings, "TabActive", scheme.ButtonStyles[5]);
    ApplyButtonStyle(settings, "TabFixedUp", scheme.ButtonStyles[6]);
}

void ApplyToPanel(TPublishedSettings& settings, const TColourScheme&) { SetFlag(settings, "ParentColor", true); }

void ApplyToEdit(TPublishedSettings& settings, const TColourScheme& scheme) {
    SetColour(settings, "BorderColor", scheme.BorderColor);
    SetColour(settings, "BorderColorHot", scheme.BorderColorHot);
    SetColour(settings, "Color", scheme.EditColor);
    SetColour(settings, "ColorEditing", scheme.EditingColor);
    SetColour(settings, "Font.Color", scheme.EditFontColor);
}

void ApplyToLookupEdit(TPublishedSettings& settings, const TColourScheme& scheme) {
    SetColour(settings, "ButtonColor", scheme.ButtonColor);
    SetColour(settings, "ButtonGradientTo", scheme.ButtonGradientTo);
    SetColour(settings, "ButtonColorHot", scheme.ButtonColorHot);
    // Lookup edits get the three button colours first and then everything a plain edit gets.
    ApplyToEdit(settings, scheme);
}

void ApplyToCtrlGrid(TPublishedSettings& settings, const TColourScheme& scheme) {
    SetColour(settings, "Color", scheme.GridColor);
    SetColour(settings, "SelectedColor", scheme.SelectionColor);
    SetColour(settings, "Font.Color", scheme.GridFontColor);
}

void ApplyToAdvStringGrid(TPublishedSettings& settings, const TColourScheme& scheme) {
    SetText(settings, "Look", "glXP");
    SetColour(settings, "ControlLook.FixedGradientFrom", scheme.GradientFrom);
    SetColour(settings, "ControlLook.FixedGradientTo", scheme.GradientTo);
    SetColour(settings, "ControlLook.FixedGradientMirrorFrom", scheme.MirrorGradientFrom);
    SetColour(settings, "ControlLook.FixedGradientMirrorTo", scheme.MirrorGradientTo);
    SetText(settings, "ControlLook.ControlStyle", "csFlat");
    SetColour(settings, "FixedFont.Color", scheme.TitleFontColor);
    SetColour(settings, "SelectionColor", scheme.SelectionColor);
    SetColour(settings, "SelectionTextColor", scheme.SelectionTextColor);
    SetColour(settings, "Color", scheme.GridColor);
    SetColour(settings, "GridLineColor", scheme.GridLineColor);
    SetColour(settings, "GridFixedLineColor", scheme.FixedGridLineColor);
    SetColour(settings, "Font.Color", scheme.GridFontColor);
}

using TApplyScheme = void (*)(TPublishedSettings&, const TColourScheme&);

// Maps several class names, all in lower case, to one function that applies the scheme.
struct TClassRule {
    std::vector<std::string_view> classNames;
    TApplyScheme apply;
};

// Built once, on first use. Each class name appears in exactly one rule.
const std::vector<TClassRule>& Rules() {
    static const std::vector<TClassRule> rules = {
        {{"tlabel"}, &ApplyToLabel},
        {{"tvuxdbgrid"}, &ApplyToDBGrid},
        {{"tvuxstringgrid"}, &ApplyToStringGrid},
        {{"tdbgradlabel"}, &ApplyToGradLabel},
        {{"tvuxbutton", "tvuxdbbutton", "tvuxpgbutton"}, &ApplyToButton},
        {{"tvuxpageholder"}, &ApplyToPageHolder},
        {{"tpanel"}, &ApplyToPanel},
        {{"tlucalc", "tludbcalc", "tluimage", "tludbimage", "tlucolour", "tlucomponent", "tlufindinfile", "tludatabase",
          "tluxref", "tludatetime", "tludbdatetime"},
         &ApplyToLookupEdit},
        {{"tvuxedit", "tvuxdbedit", "tvuxspelledit", "tvuxspelldbedit", "tvuxmemo", "tvuxdbmemo", "tvuxspellmemo",
          "tvuxspelldbmemo", "tvuxdbpno"},
         &ApplyToEdit},
        {{"tdbctrlgrid"}, &ApplyToCtrlGrid},
        {{"tadvstringgrid"}, &ApplyToAdvStringGrid},
    };
    return rules;
}

// Returns the first rule listing className, or nullptr for a class no rule names. The caller skips
// such components. The comparison is exact, so callers pass the name already in lower case.
TApplyScheme RuleFor(const AnsiString& className) {
    for (const TClassRule& rule : Rules())
        for (const std::string_view name : rule.classNames)
            if (name == className) return rule.apply;
    return nullptr;
}

} // namespace

// A function-local static, so it exists whenever any unit first asks for it, even during static
// initialisation. Its fields are the defaults until something writes them.
TColourScheme& ColourScheme() {
    static TColourScheme scheme;
    return scheme;
}

void ApplyColourScheme(TControl& container) {
    const TColourScheme& scheme = ColourScheme();
    // Only the components the container directly owns are visited, in ownership order. Components
    // owned by a nested container are not reached unless that container is passed in itself.
    for (int index = 0; index < container.ComponentCount(); ++index) {
        TComponent* component = container.Components(index);
        // The class name is lowered to match the rule table. A TPublishedSettings is built only
        // for classes that have a rule.
        if (const TApplyScheme apply = RuleFor(LowerCase(ClassName(*component)))) {
            TPublishedSettings settings(*component);
            apply(settings, scheme);
        }
    }
    // postEvent queues the event. It is therefore handled after this function returns, by which
    // time the container's own colours below are already set.
    QCoreApplication::postEvent(&container, new QEvent(static_cast<QEvent::Type>(QEvent::User + kColourSchemeApplied)));
    // The container itself is recoloured last, after all its components.
    container.SetColor(scheme.ContainerColor);
    container.Font().SetColor(scheme.ContainerFontColor);
}

} // namespace vux
