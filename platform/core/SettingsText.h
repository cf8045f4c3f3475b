#pragma once
// Design-time settings kept as text: the stored form of a component's published properties.
//
//   # a comment line
//   Target = 'Companies'
//   FieldList.Caption = (
//     'Change Log (companies)'
//     ''
//   )
//
// A setting is a name, "=" and either one quoted text or a bracketed list of quoted texts, one
// per line. Texts are in single quotes with a quote inside doubled; the file is UTF-8 and the
// texts are returned as AnsiString (Windows-1252). Parse raises EConvertError naming the line
// for anything else.

#include <map>
#include <string>
#include <string_view>

#include "AnsiString.h"
#include "StringList.h"

namespace vux {

class TSettingsText {
public:
    static TSettingsText Parse(std::string_view utf8Text);

    bool Has(std::string_view name) const;
    // The text of a one-value setting; empty when absent.
    AnsiString Value(std::string_view name) const;
    // The lines of a list setting (a one-value setting gives one line); empty when absent.
    TStringList List(std::string_view name) const;

private:
    std::map<std::string, TStringList, std::less<>> settings_;
};

} // namespace vux
