/*
 * Holds what both pickers read (a copy of the edit parameters, the value kind and the separator)
 * and runs the accept path. The tick calls Accept, which asks the subclass's ResultValues for the
 * values, joins them with Join, closes the picker and then raises onAccept_. Join rejects any
 * joining that SplitValues would not split back into the same list.
 */
#include "ValuesFormBase.h"

#include "UserPrompt.h"
#include "vuxButtons.h"
#include "vuxNotifier.h"

namespace vux {
namespace {

constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 25;
constexpr int kNotifierWarning = 0;

TvuxPGButton* MakeButton(TComponent* owner, TControl* parent, TvuxPGBtnKind glyph, int left, int top) {
    auto* button = new TvuxPGButton(owner);
    button->SetPredefinedGlyph(glyph);
    button->SetBounds(left, top, kButtonWidth, kButtonHeight);
    button->SetParent(parent);
    return button;
}

} // namespace

TValueKind ValueKindOfEditor(const AnsiString& editorKind) {
    // Lowering the case lets "Date" or "NUMBER" match.
    const AnsiString kind = LowerCase(editorKind);
    if (kind == "integer" || kind == "number") return vkNumber;
    if (kind == "date" || kind == "time" || kind == "timestamp") return vkDateTime;
    return vkText;
}

std::vector<AnsiString> SplitValues(const AnsiString& text, const AnsiString& separator) {
    std::vector<AnsiString> values;
    size_t start = 0;
    // An empty separator never splits, so the whole text becomes one piece. "a .or. b .or. " split
    // at " .or. " gives "a", "b" and a trailing empty piece.
    for (size_t found; !separator.empty() && (found = text.find(separator, start)) != AnsiString::npos;
         start = found + separator.size())
        values.push_back(text.substr(start, found - start));
    values.push_back(text.substr(start));
    return values;
}

TValuesFormBase::TValuesFormBase(TComponent* owner, const AnsiString& separator)
    : TfmDropDown(owner), separator_(separator) {}

TValuesFormBase::~TValuesFormBase() = default;

void TValuesFormBase::MakeButtons(TControl* parent, int left, int top) {
    acceptBetween_ = MakeButton(this, parent, pgTick, left, top);
    acceptBetween_->SetOnClick([this](TObject*) { Accept(); });
    vuxPGButton2_ = MakeButton(this, parent, pgCross, left + kButtonWidth + 4, top);
    vuxPGButton2_->SetOnClick([this](TObject*) { Close(); });
}

void TValuesFormBase::Setup(const TvuxDBEditParams& params, TValueKind kind, const AnsiString& separator,
                            const AnsiString& text) {
    params_.Assign(params);
    kind_ = kind;
    // The separator given to Setup replaces the one passed to the constructor.
    separator_ = separator;
    // ShowValues runs last so the subclass sees the new parameters, kind and separator.
    ShowValues(text);
}

bool TValuesFormBase::Join(const std::vector<AnsiString>& values, AnsiString& result, AnsiString& offending) const {
    result.clear();
    for (size_t index = 0; index < values.size(); ++index)
        result += (index ? separator_ : AnsiString()) + values[index];
    // An empty result splits into one empty value, which stands for no values at all.
    if (values.empty() || SplitValues(result, separator_) == values) return true;
    // Values "x .or." and " y" contain no separator, but they join to "x .or. .or.  y". That text
    // splits as "x" and ".or.  y", so the whole joined text is named.
    offending = result;
    for (const AnsiString& value : values)
        if (value.find(separator_) != AnsiString::npos) {
            offending = value;
            break;
        }
    return false;
}

void TValuesFormBase::Warn(const AnsiString& text) { ShowNotifier(text, kNotifierWarning, 1 << nbOK); }

void TValuesFormBase::Accept() {
    std::vector<AnsiString> values;
    AnsiString refusal, result, offending;
    // The subclass's refusal is shown as it stands, and the picker stays open.
    if (!ResultValues(values, refusal)) {
        Warn(refusal);
        return;
    }
    if (!Join(values, result, offending)) {
        Warn("The value \"" + offending + "\" contains \"" + separator_ +
             "\", which separates the values of this criterion. Please change the value.");
        return;
    }
    Close();
    if (onAccept_) onAccept_(this, result);
}

} // namespace vux
