#pragma once
// The four characters of the string table's text formats, with their defaults. The string grid
// keeps the same settings under the name TvuxSGDelimiters.

#include "AnsiString.h"
#include "Component.h"

namespace vux {

class TvuxStrDelimiters : public TPersistent {
public:
    // Separates the fields of a line in the delimited format (default byte 0xAC, "¬").
    char RecordMark() const { return recordMark_; }
    void SetRecordMark(char mark) { recordMark_ = mark; }
    // Stands for a line break inside a memo cell (default byte 0xA7, "§").
    char CRLFAlias() const { return crlfAlias_; }
    void SetCRLFAlias(char alias) { crlfAlias_ = alias; }
    // Open and close a column header line in the standard format (default "{" and "}").
    char FieldNameStart() const { return fieldNameStart_; }
    void SetFieldNameStart(char start) { fieldNameStart_ = start; }
    char FieldNameEnd() const { return fieldNameEnd_; }
    void SetFieldNameEnd(char end) { fieldNameEnd_ = end; }

    // Copies the four characters of another set of delimiters.
    void Assign(const TPersistent& source) override {
        const auto* other = dynamic_cast<const TvuxStrDelimiters*>(&source);
        if (!other) return TPersistent::Assign(source);
        *this = *other;
    }

private:
    char recordMark_ = kNotSign;
    char crlfAlias_ = kSectionSign;
    char fieldNameStart_ = '{';
    char fieldNameEnd_ = '}';
};

} // namespace vux
