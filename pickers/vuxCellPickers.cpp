#include "vuxCellPickers.h"

#include "Forms.h"
#include "vuxDBGridCellEditor.h"
#include "vuxMLPick.h"

namespace vux {
namespace {

TfmDropDown* NewPickList(TvuxDBCellEditor& editor) {
    const TvuxDBEditParams& params = editor.EditParams();
    if (params.ColumnPickList().Empty()) return nullptr;
    auto* form = new TvuxMLPickForm(Application());
    form->SetUserTopLeft(true);
    form->SetResultHandler([&editor](const AnsiString& caption, const AnsiString& path, int tag) {
        editor.PickListResult(caption, path, tag);
    });
    form->Setup(params.ColumnPickList(), params.Images(), false);
    return form;
}

} // namespace

void RegisterCellPickers() { RegisterCellPicker(vuxEdPickList, NewPickList); }

} // namespace vux
