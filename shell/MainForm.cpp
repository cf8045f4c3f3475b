#include "MainForm.h"

#include <cstdlib>

#include "DemoDefinitions.h"
#include "EngineEventLoop.h"
#include "FilePath.h"
#include "MainFormStyles.h"
#include "UserPrompt.h"
#include "vuxEUQGKept.h"

namespace vux {

namespace {

constexpr int kClientWidth = 963;
constexpr int kClientHeight = 527;
constexpr int kFontHeight = 12;
constexpr int kRowHeight = 18;

void UseWindowFont(TFont& font) {
    font.SetName("Arial");
    font.SetHeight(kFontHeight);
}

// The files in the configuration folder that keep each generator's rows.
const char* const kKeptFilters = "Filters.eufr";
const char* const kKeptQueries = "Queries.eufr";

AnsiString AdministratorPassword() {
    const char* password = std::getenv(kAdminPasswordSetting);
    return password ? AnsiString(password) : AnsiString();
}

} // namespace

AnsiString DemoPathStatement(const AnsiString& folder) { return "ALTER DATABASE Demo PATH " + QuotedStr(folder); }

TForm1::TForm1(TComponent* owner, const AnsiString& folder) : TForm(owner), folder_(folder) {
    SetName("Form1");
    SetCaption("Form1");
    SetColor(clBtnFace);
    UseWindowFont(Font());
    SetClientSize(kClientWidth, kClientHeight);
    // The designed size is the least: a larger window gives the grids and generators the room.
    Constraints().SetMinWidth(kClientWidth);
    Constraints().SetMinHeight(kClientHeight);
    // Other programs share the database: no lock is held between the user's actions.
    WatchEngineActivity();
    CreateDatabaseComponents();
    CreatePages();
    RestoreKeptRows();
    exportKey_ = std::make_unique<TKeyPreview>(*this, [this](TObject* sender, TKey& key, TShiftState shift) {
        if (key == 'E' && shift.Contains(ssCtrl) && shift.Contains(ssShift)) {
            key = 0;
            ExportClick(sender);
        }
    });
    // As the form's creation event: an engine error is reported and the window stays.
    try {
        FormCreate(this);
    } catch (const std::exception& error) {
        HandleException(error);
    }
}

void TForm1::CreateDatabaseComponents() {
    EDBSession1 = new TEngineSession(this);
    EDBSession1->SetName("EDBSession1");
    EDBSession1->SetSessionName("S1");
    EDBSession1->SetLoginUser("Administrator");
    EDBSession1->SetLoginPassword(AdministratorPassword());

    EDBDatabase1 = new TEngineDatabase(this);
    EDBDatabase1->SetName("EDBDatabase1");
    EDBDatabase1->SetDatabaseName("DB");
    EDBDatabase1->SetDatabase("Demo");
    EDBDatabase1->SetSessionName("S1");

    EDBTable1 = new TEngineTable(this);
    EDBTable1->SetName("EDBTable1");
    EDBTable1->SetSessionName("S1");
    EDBTable1->SetDatabaseName("DB");
    EDBTable1->SetTableName("Companies");

    EDBQuery1 = new TEngineQuery(this);
    EDBQuery1->SetName("EDBQuery1");
    EDBQuery1->SetSessionName("S1");
    EDBQuery1->SetDatabaseName("DB");

    DataSource1 = new TDataSource(this);
    DataSource1->SetName("DataSource1");
    DataSource1->SetDataSet(EDBTable1);
    DataSource2 = new TDataSource(this);
    DataSource2->SetName("DataSource2");
    DataSource2->SetDataSet(EDBQuery1);

    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetEnabled(false);
    Timer1->SetInterval(200);
    Timer1->SetOnTimer([this](TObject* sender) { Timer1Timer(sender); });

    vuxEUQGDefs1 = new TvuxEUQGDefs(this);
    vuxEUQGDefs1->SetName("vuxEUQGDefs1");
    LoadDemoDefinitions(*vuxEUQGDefs1);
}

void TForm1::CreatePages() {
    vuxPageHolder1 = new TvuxPageHolder(this);
    vuxPageHolder1->SetName("vuxPageHolder1");
    vuxPageHolder1->SetParent(this);
    vuxPageHolder1->SetBounds(0, 0, kClientWidth, kClientHeight);
    // Filling the window (designed aligned left at the window's width), so that it grows with it.
    vuxPageHolder1->SetAlign(alClient);
    vuxPageHolder1->SetCloseButton(false);
    UseWindowFont(vuxPageHolder1->Font());
    StyleMainTabs(*vuxPageHolder1);
    CreateFiltersPage();
    CreateQueriesPage();
}

void TForm1::CreateFiltersPage() {
    vuxPage1 = new TvuxPage(this);
    vuxPage1->SetName("vuxPage1");
    vuxPage1->SetCaption("Filters");
    vuxPage1->SetPageIndex(0);
    vuxPage1->SetParent(vuxPageHolder1);

    vuxDBGrid1 = CreateGrid(vuxPage1, DataSource1, 289);
    vuxDBGrid1->SetName("vuxDBGrid1");
    vuxDBGrid1->SetExOptions({eoBooleanAsCheckBox, eoCellHint, eoDisableDelete, eoDisableInsert, eoKeepSelection,
                              eoTitleLines, eoAutoEditDropDown});

    vuxButton1 = CreateButton(vuxPage1, "Filter On / Off");
    vuxButton1->SetName("vuxButton1");
    vuxButton1->SetBounds(16, 440, 100, 41);
    vuxButton1->SetOnClick([this](TObject* sender) { vuxButton1Click(sender); });

    euFilter = CreateGenerator(vuxPage1, euqgFilter);
    euFilter->SetName("euFilter");
    euFilter->SetBounds(256, 296, 692, 200);
    // A larger window: the grid grows across, the generator across and down, and the button
    // keeps its distance to the bottom edge.
    euFilter->SetAnchors({akLeft, akTop, akRight, akBottom});
    vuxButton1->SetAnchors({akLeft, akBottom});
}

void TForm1::CreateQueriesPage() {
    vuxPage2 = new TvuxPage(this);
    vuxPage2->SetName("vuxPage2");
    vuxPage2->SetCaption("Queries");
    vuxPage2->SetPageIndex(1);
    vuxPage2->SetParent(vuxPageHolder1);

    vuxDBGrid2 = CreateGrid(vuxPage2, DataSource2, 145);
    vuxDBGrid2->SetName("vuxDBGrid2");
    // The result takes what the button and the generator leave (145 pixels at the designed
    // size, where it was aligned top), so a larger window shows more rows and leaves no gap.
    vuxDBGrid2->SetAlign(alClient);

    // Bottom-aligned controls stack upwards in creation order: the generator at the bottom, the
    // button above it.
    euQuery = CreateGenerator(vuxPage2, euqgSQL);
    euQuery->SetName("euQuery");
    euQuery->SetAlign(alBottom);
    euQuery->SetHeight(311);

    vuxButton2 = CreateButton(vuxPage2, "Create query");
    vuxButton2->SetName("vuxButton2");
    vuxButton2->SetAlign(alBottom);
    vuxButton2->SetHeight(40);
    vuxButton2->SetOnClick([this](TObject* sender) { vuxButton2Click(sender); });
}

TvuxDBGrid* TForm1::CreateGrid(TvuxPage* page, TDataSource* source, int height) {
    auto* grid = new TvuxDBGrid(this);
    grid->SetParent(page);
    grid->SetAlign(alTop);
    grid->SetHeight(height);
    grid->SetDataSource(source);
    grid->SetDefaultRowHeight(kRowHeight);
    // Both scroll bars (the window was designed with the horizontal one only): the vertical bar
    // shows whenever the rows exceed the grid, and its thumb is how a user reaches a row far down.
    grid->SetScrollBars(ssBoth);
    grid->SetCtl3D(false);
    grid->SetDefaultDrawing(false);
    UseWindowFont(grid->TitleFont());
    return grid;
}

TvuxButton* TForm1::CreateButton(TvuxPage* page, const AnsiString& caption) {
    auto* button = new TvuxButton(this);
    button->SetParent(page);
    button->SetCaption(caption);
    StyleMainButton(*button);
    // Reached with Tab and pressed with Space or Enter (a setting the window was designed without).
    button->SetTabStop(true);
    return button;
}

TvuxEUQG* TForm1::CreateGenerator(TvuxPage* page, TvuxEUQGType type) {
    auto* generator = new TvuxEUQG(this);
    generator->SetParent(page);
    generator->SeteuqgType(type);
    generator->SetDefinitions(vuxEUQGDefs1);
    return generator;
}

std::array<std::pair<TvuxEUQG*, const char*>, 2> TForm1::KeptRowFiles() const {
    return {std::pair{euFilter, kKeptFilters}, std::pair{euQuery, kKeptQueries}};
}

void TForm1::RestoreKeptRows() {
    try {
        const AnsiString folder = UserConfigFolder();
        for (auto [generator, name] : KeptRowFiles()) {
            const AnsiString problem = KeptRows::Restore(generator->Core(), folder + name);
            if (!problem.empty()) ShowMessage(problem);
        }
    } catch (const std::exception& error) {
        ShowMessage("The rows kept from the last session could not be restored: " + std::string(error.what()));
    }
}

void TForm1::KeepRows() {
    AnsiString folder;
    try {
        folder = UserConfigFolder();
    } catch (const std::exception& error) {
        return ShowMessage("The rows of the query generators could not be kept: " + std::string(error.what()));
    }
    // Each generator's rows are kept on their own: one that cannot be saved costs the other nothing.
    for (auto [generator, name] : KeptRowFiles()) {
        try {
            generator->PostPendingEdits();
            KeptRows::Save(generator->Core(), folder + name);
        } catch (const std::exception& error) {
            ShowMessage("The rows of the query generator could not be kept in \"" + folder + name + "\": " + error.what());
        }
    }
}

void TForm1::DoClose(TCloseAction& action) {
    TForm::DoClose(action);
    if (action != caNone) KeepRows();
}

void TForm1::FormCreate(TObject* Sender) {
    // A program folder that Windows-1252 cannot name fails here, before any file is touched.
    const AnsiString folder = folder_.empty() ? ProgramFolder() : folder_;
    EDBSession1->SetLocalConfigPath(folder);
    EDBSession1->SetLocalTempTablesPath(folder);
    EDBSession1->Execute(DemoPathStatement(folder));
    Timer1->SetEnabled(true);
}

void TForm1::Timer1Timer(TObject* Sender) {
    Timer1->SetEnabled(false);
    EDBTable1->Open();
}

void TForm1::vuxButton1Click(TObject* Sender) {
    // The button stays down while the filter is on, also when the engine refused the change.
    struct TShowFilterState {
        TForm1& form;
        ~TShowFilterState() { form.vuxButton1->SetDown(form.EDBTable1->Filtered()); }
    } showState{*this};
    if (EDBTable1->Filtered()) {
        EDBTable1->SetFiltered(false);
        return;
    }
    EDBTable1->SetFilter(euFilter->GetFilterText());
    EDBTable1->SetFiltered(true);
}

void TForm1::vuxButton2Click(TObject* Sender) {
    const TStringList previous = EDBQuery1->SQL();
    const bool showing = EDBQuery1->Active();
    EDBQuery1->SetSQLText(euQuery->GetSQLText(0));
    try {
        // Opened, not executed: only a statement that reads is run.
        EDBQuery1->Open();
    } catch (const EDatabaseError&) {
        // A statement refused, failing or cancelled leaves the grid with the rows it showed.
        if (showing) RestoreQuery(previous);
        throw;
    }
}

void TForm1::RestoreQuery(const TStringList& statement) {
    try {
        EDBQuery1->SetSQL(statement);
        EDBQuery1->Open();
    } catch (const EDatabaseError&) {
        // The error being reported says what went wrong; the grid stays empty.
    }
}

} // namespace vux
