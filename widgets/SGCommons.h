#pragma once
// Settings the string grid keeps for the string table's text formats: the delimiters and the
// format. They are stored with the grid; no operation of the grid uses them.

#include "AnsiString.h"
#include "Component.h"
#include "vuxStrTypes.h"

namespace vux {

// lsStandard, lsDelimited, lsXML, as the string table names its formats.
using TvuxSGIOFormat = TvuxStrIOFormat;

// The four characters of the string table's text formats, with its defaults.
class TvuxSGDelimiters : public TPersistent {
public:
    // Separates the fields of a delimited line (byte 0xAC, "¬").
    char RecordMark() const { return recordMark_; }
    void SetRecordMark(char mark) { recordMark_ = mark; }
    // Stands for a line break inside a cell (byte 0xA7, "§").
    char CRLFAlias() const { return crlfAlias_; }
    void SetCRLFAlias(char alias) { crlfAlias_ = alias; }
    // Open and close a column header ("{" and "}").
    char FieldNameStart() const { return fieldNameStart_; }
    void SetFieldNameStart(char start) { fieldNameStart_ = start; }
    char FieldNameEnd() const { return fieldNameEnd_; }
    void SetFieldNameEnd(char end) { fieldNameEnd_ = end; }

    void Assign(const TPersistent& source) override;

private:
    char recordMark_ = kNotSign;
    char crlfAlias_ = kSectionSign;
    char fieldNameStart_ = '{';
    char fieldNameEnd_ = '}';
};

} // namespace vux
