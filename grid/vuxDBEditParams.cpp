// TvuxDBEditParams: copying the published settings.
#include "vuxDBGridCellEditor.h"

namespace vux {

// Another TvuxDBEditParams has each settings group copied by value, the nested parameter objects
// included; any other source goes to TPersistent::Assign.
void TvuxDBEditParams::Assign(const TPersistent& source) {
    const auto* params = dynamic_cast<const TvuxDBEditParams*>(&source);
    if (!params) return TPersistent::Assign(source);
    allowedInput_ = params->allowedInput_;
    autoEditType_ = params->autoEditType_;
    cellEditor_ = params->cellEditor_;
    dateTime_ = params->dateTime_;
    lookup_ = params->lookup_;
    numbers_ = params->numbers_;
    simple_ = params->simple_;
    pickList_ = params->pickList_;
    multiDelim_ = params->multiDelim_;
}

} // namespace vux
