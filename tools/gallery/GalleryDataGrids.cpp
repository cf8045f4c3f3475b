/*
 * Builds a form that stacks three data grids, each bound through its own data source: one over an
 * in-memory string table with rows already selected, one over the Companies table of the
 * demonstration database, and one whose columns each use a different cell editor. The constructor
 * calls the three builders in that order. Each builder fills or connects its data set, places its
 * grid with AddGrid and opens the data set. The data sets, sources, engine session and database
 * are all members, so they live as long as the form. Outside this file, only CreateDataGridsForm
 * can create the form.
 */
#include "GalleryDataGrids.h"

#include "EngineDatabase.h"
#include "EngineSession.h"
#include "EngineTable.h"
#include "GalleryDemo.h"
#include "vuxDBGrid.h"
#include "vuxDBGridCellEditor.h"
#include "vuxStrTable.h"

namespace vux {
namespace {

constexpr int kMargin = 12;
constexpr int kGridWidth = 760;

class TDataGridsForm : public TForm {
public:
    explicit TDataGridsForm(TComponent* owner) : TForm(owner) {
        SetCaption("vux gallery: data grids");
        SetColor(clWhite);
        Font().SetName("Tahoma");
        Font().SetSize(8);
        // The client size fits the stack: the first grid runs from 12 to 262, the second from 274
        // to 494 and the third from 506 to 706, leaving 14 pixels of the 720 below. The width is
        // 760 plus a 12-pixel margin on each side.
        SetClientSize(kGridWidth + 2 * kMargin, 720);
        AddStringTableGrid();
        AddCompaniesGrid();
        AddEditorKindsGrid();
    }

private:
    // Each grid is owned and parented by the form and placed at the left margin with the shared
    // width. The source passed in is a member, so it stays valid while the grid shows it.
    TvuxDBGrid* AddGrid(TDataSource& source, int top, int height) {
        auto* grid = new TvuxDBGrid(this);
        grid->SetParent(this);
        grid->SetBounds(kMargin, top, kGridWidth, height);
        grid->SetDataSource(&source);
        return grid;
    }

    void AddStringTableGrid() {
        table_.AddDataStore("Product", sgString, 30);
        table_.AddDataStore("Qty", sgInteger, 0);
        table_.AddDataStore("InStock", sgBoolean, 0);
        table_.AddDataStore("Notes", sgMemo, 0);
        const char* products[] = {"Bolts", "Nuts", "Washers", "Hinges", "Brackets", "Screws", "Rivets", "Anchors",
                                  "Clamps", "Springs"};
        // There are ten rows, one per product name. Qty runs 25, 50 and so on up to 250, and
        // InStock is False on rows 0, 3, 6 and 9, where row % 3 is 0.
        for (int row = 0; row < 10; ++row) {
            table_.SetCell(0, row, products[row]);
            table_.SetCell(1, row, std::to_string((row + 1) * 25));
            table_.SetCell(2, row, row % 3 == 0 ? "False" : "True");
            table_.SetCell(3, row, std::string("Shelf ") + std::to_string(row + 1) + "\r\nsecond line");
        }
        table_.Reindex();
        tableSource_.SetDataSet(&table_);
        TvuxDBGrid* grid = AddGrid(tableSource_, kMargin, 250);
        grid->SetOptions({dgEditing, dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs, dgAlwaysShowSelection,
                          dgConfirmDelete, dgMultiSelect});
        // Set arithmetic keeps the grid's other extended options: check-box selection is added and
        // the automatic drop-down on editing is removed.
        grid->SetExOptions(grid->ExOptions() + TExOptions{eoCheckBoxSelect} - TExOptions{eoAutoEditDropDown});
        grid->GridStyle().SetUseStripes(true);
        // The table is opened before rows are selected because the bookmarks are taken from the
        // open table. The two Next calls move two rows on from the opened position, so that row
        // and then the first row become the two selected rows.
        table_.Open();
        table_.Next();
        table_.Next();
        grid->SelectedRows().Add(table_.GetBookmark());
        table_.First();
        grid->SelectedRows().Add(table_.GetBookmark());
    }

    void AddCompaniesGrid() {
        // The source gets its data set before the try block, so the grid stays bound to companies_
        // even when opening fails.
        TvuxDBGrid* grid = AddGrid(companiesSource_, kMargin + 262, 220);
        grid->SetExOptions(grid->ExOptions() - TExOptions{eoAutoWidth});
        companiesSource_.SetDataSet(&companies_);
        // Any std::exception raised while setting up the session or opening the table is
        // swallowed, and companies_ then stays closed.
        try {
            OpenGalleryDemo(session_, database_, "Gallery");
            // The table names the session and the alias that OpenGalleryDemo has just set up:
            // "Gallery" and the default "DB".
            companies_.SetSessionName("Gallery");
            companies_.SetDatabaseName("DB");
            companies_.SetTableName("Companies");
            companies_.Open();
        } catch (const std::exception&) {
            // No demonstration database next to the program: the grid shows that it has no data.
        }
    }

    // One column per editor kind: typed text, dates with relative expressions ("+3d"), numbers,
    // long text in its drop-down editor, a multi-level pick list (whose path goes into the
    // column beside it) and a program's own editor. A click opens the picker.
    void AddEditorKindsGrid() {
        kinds_.AddDataStore("Text", sgString, 30);
        kinds_.AddDataStore("Date", sgDate, 0);
        kinds_.AddDataStore("Number", sgFloat, 0);
        kinds_.AddDataStore("Long text", sgMemo, 0);
        kinds_.AddDataStore("Colour", sgString, 20);
        kinds_.AddDataStore("Group", sgString, 20);
        kinds_.AddDataStore("Checked", sgString, 30);
        for (int row = 0; row < 4; ++row) {
            kinds_.SetCell(0, row, std::string("Item ") + std::to_string(row + 1));
            kinds_.SetCell(1, row, "1" + std::to_string(row + 1) + "/12/2026");
            // The numbers come out as 0.5, 7.5, 14.5 and 21.5.
            kinds_.SetCell(2, row, std::to_string(row * 7) + ".5");
            kinds_.SetCell(3, row, "First line\r\nsecond line");
        }
        kinds_.Reindex();
        kindsSource_.SetDataSet(&kinds_);
        TvuxDBGrid* grid = AddGrid(kindsSource_, kMargin + 494, 200);
        grid->SetOptions({dgEditing, dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs, dgAlwaysShowSelection});
        // Columns are added in this order, so index 4 below is Colour and index 6 is Checked.
        // Reordering this list breaks those lookups.
        const std::pair<const char*, int> shown[] = {{"Text", 120}, {"Date", 90},  {"Number", 70}, {"Long text", 110},
                                                     {"Colour", 90}, {"Group", 80}, {"Checked", 160}};
        for (const auto& [name, width] : shown) {
            auto* column = static_cast<TvuxDBColumn*>(grid->Columns().Add());
            column->SetFieldName(name);
            column->SetWidth(width);
        }
        TvuxDBGridColumns& columns = grid->Columns();
        TvuxDBColumn* colour = columns.Items(4);
        // child is a one-character string of kNotSign. Entries prefixed with it form the deeper
        // level of the multi-level list, while "--" and "None" are plain entries.
        const AnsiString child(1, kNotSign);
        for (const AnsiString& line : {AnsiString("Warm"), child + "Red", child + "Orange", AnsiString("Cool"),
                                       child + "Blue", child + "Green", AnsiString("--"), AnsiString("None")})
            colour->PickList().Add(line);
        colour->EditorParams().SetCellEditor(vuxEdPickList);
        colour->EditorParams().SetAllowedInput(akpAllow);
        // The chosen path is written to the Group field, which is the column to the right of
        // Colour.
        colour->EditorParams().PickList().SetDataFld("Group");
        TvuxDBColumn* checked = columns.Items(6);
        checked->EditorParams().SetCellEditor(vuxEdProg);
        // The handler does nothing when no field is passed. Otherwise it puts the field's data set
        // into edit mode before writing, then stores the current time as text.
        checked->SetEditProg([](TObject*, TField* field, TvuxDBEditParams&) {
            if (!field) return;
            field->DataSet()->Edit();
            field->SetAsString("Checked at " + TimeToStr(Now()));
        });
        // The data set is opened only after all columns and editors are configured.
        kinds_.Open();
    }

    // Each data source is declared after its data set, and companies_ after the session and
    // database. Members are destroyed in reverse order, so each source goes before its data set
    // and the engine table goes before the database and session.
    TvuxStrTable table_;
    TDataSource tableSource_;
    TvuxStrTable kinds_;
    TDataSource kindsSource_;
    TEngineSession session_;
    TEngineDatabase database_;
    TEngineTable companies_;
    TDataSource companiesSource_;
};

} // namespace

// Returns a new form created with the given owner; this function keeps no reference to it.
TForm* CreateDataGridsForm(TComponent* owner) { return new TDataGridsForm(owner); }

} // namespace vux
