/*
 * Rebuilds a statement's parameter list from the ":name" tokens of its text, and later binds those
 * parameters into a prepared statement by name. Every name comparison goes through SameText, so
 * names match without regard to case. ReadMarkers builds the new list before replacing the old
 * one, which lets a name that stays keep its value.
 */
#include "EngineParams.h"

#include <algorithm>

#include "EngineValues.h"
#include "Exceptions.h"
#include "SqlTokens.h"
#include "SqliteStatement.h"

namespace vux {

void TEngineParam::SetValue(const TVariant& value, TFieldType type) {
    value_ = value;
    dataType_ = type;
}

TEngineParam& TEngineParams::Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return *items_[static_cast<size_t>(index)];
}

TEngineParam* TEngineParams::FindParam(std::string_view name) const {
    for (const auto& param : items_)
        if (SameText(param->Name(), name)) return param.get();
    return nullptr;
}

TEngineParam& TEngineParams::ParamByName(std::string_view name) const {
    TEngineParam* param = FindParam(name);
    if (!param) throw EDatabaseError("Parameter '" + AnsiString(name) + "' not found");
    return *param;
}

void TEngineParams::ReadMarkers(std::string_view sql) {
    std::vector<std::unique_ptr<TEngineParam>> items;
    std::vector<TSqlToken> tokens;
    // A tokenizing error is swallowed and leaves the token list empty, so the new list has no
    // parameters.
    try {
        tokens = TokenizeSql(sql);
    } catch (const EDatabaseError&) {
        tokens.clear();
    }
    for (const TSqlToken& token : tokens) {
        // Only parameter tokens that begin with ':' count; any other parameter token is skipped.
        if (token.kind != tkParam || token.text.front() != ':') continue;
        const AnsiString name = token.text.substr(1);
        // A repeated name adds nothing, so ":id ... :ID" gives one parameter.
        const bool seen = std::any_of(items.begin(), items.end(), [&](const auto& param) { return SameText(param->Name(), name); });
        if (seen) continue;
        auto param = std::make_unique<TEngineParam>(name);
        // FindParam still searches the old items_ here, because items_ is replaced only after the
        // loop.
        if (const TEngineParam* old = FindParam(name)) param->SetValue(old->Value(), old->DataType());
        items.push_back(std::move(param));
    }
    items_ = std::move(items);
}

void TEngineParams::Bind(TSqliteStatement& statement) const {
    // Statement parameter indexes run from 1 to ParameterCount inclusive.
    for (int index = 1; index <= statement.ParameterCount(); ++index) {
        const TEngineParam* param = FindParam(statement.ParameterName(index));
        if (param)
            BindValue(statement, index, param->Value(), param->DataType());
        else
            statement.BindNull(index);
    }
}

} // namespace vux
