/*
 * Copies the record mark, CRLF alias and both field-name delimiters from another delimiters
 * object; any other source goes to TPersistent::Assign.
 */
#include "SGCommons.h"

namespace vux {

void TvuxSGDelimiters::Assign(const TPersistent& source) {
    const auto* other = dynamic_cast<const TvuxSGDelimiters*>(&source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    recordMark_ = other->recordMark_;
    crlfAlias_ = other->crlfAlias_;
    fieldNameStart_ = other->fieldNameStart_;
    fieldNameEnd_ = other->fieldNameEnd_;
}

} // namespace vux
