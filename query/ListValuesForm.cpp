#include "ListValuesForm.h"

#include <QKeyEvent>
#include <QObject>

#include "DataSource.h"
#include "Exceptions.h"
#include "vuxDBGrid.h"
#include "vuxStrFieldValues.h"
#include "vuxStrTable.h"

namespace vux {
namespace {

constexpr int kGridWidth = 161;
constexpr int kGridHeight = 257;
constexpr int kBarHeight = 31;
// The item column's size, which sets its display width; items may be longer.
constexpr int kItemSize = 25;
const char* const kItemStore = "_Items";

// Every item that is not empty can be read as a value of the type.
bool Readable(const std::vector<AnsiString>& items, TvuxStrType type) {
    for (const AnsiString& item : items) {
        if (item.empty()) continue;
        try {
            CellToFieldValue(item, FieldTypeOfStore(type), '\0');
        } catch (const Exception&) {
            return false;
        }
    }
    return true;
}

} // namespace

// Enter in the grid and in its cell editor, and Down on the last item, which does what Enter
// does. The editor takes Enter its own way first (a typed date is read and written there), then
// the form posts and appends. The key goes no further.
class TEnterKeys : public QObject {
public:
    explicit TEnterKeys(TListValuesForm& form) : form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        const bool down = key == Qt::Key_Down && keyEvent->modifiers() == Qt::NoModifier && form_.OnLastItem();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && !down) return false;
        if (watched != form_.vuxDBGrid1()) {
            QKeyEvent enterEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
            watched->event(down ? &enterEvent : event);
        }
        char enter = '\r';
        form_.vuxDBGrid1KeyPress(enter);
        return true;
    }

private:
    TListValuesForm& form_;
};

TListValuesForm::TListValuesForm(TComponent* owner)
    : TValuesFormBase(owner, " .or. "), enterKeys_(std::make_unique<TEnterKeys>(*this)) {
    values_ = new TvuxStrTable(this);
    values_->SetName("Values");
    values_->SetSorted(false);
    values_->SetReadOnly(false);
    values_->SetUniqueStoreZero(false);
    values_->Delimiters().SetFieldNameEnd('}');
    values_->AddDataStore(kItemStore, sgString, kItemSize);
    dataSource1_ = new TDataSource(this);
    dataSource1_->SetDataSet(values_);

    SetClientSize(kGridWidth + 2, kGridHeight + kBarHeight + 2);
    vuxDBGrid1_ = new TvuxDBGrid(this);
    vuxDBGrid1_->SetBounds(0, 0, kGridWidth, kGridHeight);
    vuxDBGrid1_->SetAlign(alClient);
    vuxDBGrid1_->SetOptions({dgEditing, dgTabs, dgAlwaysShowSelection, dgConfirmDelete, dgCancelOnExit});
    vuxDBGrid1_->SetExOptions({eoAutoWidth, eoBooleanAsCheckBox, eoCellHint, eoKeepSelection, eoTitleLines});
    vuxDBGrid1_->SetDefaultRowHeight(18);
    vuxDBGrid1_->SetScrollBars(ssHorizontal);
    vuxDBGrid1_->SetDataSource(dataSource1_);
    vuxDBGrid1_->SetOnGetEditParams(
        [this](TObject*, TvuxDBColumn*&, int, int, TvuxDBEditParams& EditProps, bool& Continue) {
            vuxDBGrid1GetEditParams(EditProps, Continue);
        });
    vuxDBGrid1_->installEventFilter(enterKeys_.get());

    auto* bar = new TControl(this);
    bar->SetBounds(0, 0, kGridWidth, kBarHeight);
    bar->SetAlign(alBottom);
    bar->SetParent(this);
    vuxDBGrid1_->SetParent(this);
    MakeButtons(bar, 3, 3);
    SetActiveControl(vuxDBGrid1_);
}

// Qt forgets a filter that is freed before the controls it watches.
TListValuesForm::~TListValuesForm() = default;

TvuxStrType TListValuesForm::ItemType() const {
    if (Kind() == vkNumber) return EditParams().Numbers().IsInteger() ? sgInteger : sgFloat;
    if (Kind() != vkDateTime) return sgString;
    switch (EditParams().DateTime().Kind()) {
    case vuxkTime: return sgTime;
    case vuxkDateTime: return sgDateTime;
    default: return sgDate;
    }
}

void TListValuesForm::ShowValues(const AnsiString& text) {
    values_->Close();
    values_->EmptyTable();
    const std::vector<AnsiString> items = SplitValues(text, Separator());
    const TvuxStrType type = Readable(items, ItemType()) ? ItemType() : sgString;
    TvuxStrDataStore& store = values_->DataStores()[0];
    store.SetSGType(type);
    store.SetSize(kItemSize);
    for (int dataRow = 0; dataRow < static_cast<int>(items.size()); ++dataRow)
        values_->SetCell(0, dataRow, items[dataRow]);
    values_->Reindex();
    // Only empty items: one empty item to type into.
    if (values_->RecordCount() == 0) values_->Append();
}

void TListValuesForm::vuxDBGrid1GetEditParams(TvuxDBEditParams& EditProps, bool& Continue) {
    // The cell editor exists by now; Enter in it must reach the form.
    if (TvuxDBCellEditor* editor = vuxDBGrid1_->CellEditor()) editor->installEventFilter(enterKeys_.get());
    const TvuxDBEditParams& own = EditParams();
    EditProps.SetAllowedInput(akpAllow);
    if (Kind() == vkDateTime) {
        EditProps.SetCellEditor(vuxEdDateTime);
        EditProps.DateTime().SetKind(own.DateTime().Kind());
        EditProps.DateTime().SetSkipWeekends(own.DateTime().SkipWeekends());
    } else if (Kind() == vkNumber) {
        EditProps.SetCellEditor(vuxEdNumeric);
        EditProps.Numbers() = own.Numbers();
    } else {
        EditProps.SetCellEditor(vuxEdAlpha);
        EditProps.SetAutoEditType(vuxAETAlways);
        EditProps.Simple().SetCharCase(own.Simple().CharCase());
        EditProps.Simple().SetEnableSpelling(false);
        // The store's size is the column's display width; an item may be longer.
        EditProps.Simple().SetMaxLength(0);
    }
    Continue = true;
}

bool TListValuesForm::OnLastItem() const {
    return values_->Active() && (values_->State() == dsInsert || values_->RecNo() >= values_->RecordCount() - 1);
}

void TListValuesForm::PostItem() {
    if (vuxDBGrid1_->EditorMode()) vuxDBGrid1_->HideEditor();
    values_->CheckBrowseMode();
}

void TListValuesForm::vuxDBGrid1KeyPress(char& key) {
    if (key != '\r') return;
    key = 0;
    try {
        PostItem();
        values_->Append();
    } catch (const std::exception& error) {
        Warn(error.what());
    }
}

bool TListValuesForm::ResultValues(std::vector<AnsiString>& values, AnsiString& refusal) {
    try {
        PostItem();
    } catch (const std::exception& error) {
        refusal = error.what();
        return false;
    }
    for (int position = 0; position < values_->RecordCount(); ++position) {
        AnsiString item = values_->GetRedirectedCell(0, position);
        if (!item.empty()) values.push_back(std::move(item));
    }
    return true;
}

} // namespace vux
