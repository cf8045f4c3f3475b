#pragma once
// TForm1: the demonstration's main window. Two pages over the demonstration database "Demo":
// "Filters" shows the table Companies, a query generator in filter mode and the button
// "Filter On / Off"; "Queries" shows the result of a query, a query generator in SQL mode and the
// button "Create query". Both generators share the demonstration definitions.
//
// Start-up: the constructor builds the components and then raises FormCreate, which points the
// session's configuration and temporary-table folders at the program's folder, moves the
// database "Demo" there ("ALTER DATABASE Demo PATH '<folder>'") and enables Timer1; Timer1's
// one tick, about 200 ms later, opens Companies, so the grid fills once the window is on screen.
// Errors of the engine (a folder without the database files, a read-only folder, a rejected
// filter or statement) are not caught here: they reach the application's handler, which shows
// their message, and the window stays as it was (a failed start-up leaves the grid empty).
//
// The rows of both generators are kept between runs: they are saved when the window closes, in
// "Filters.eufr" and "Queries.eufr" of the user's configuration folder (UserConfigFolder), and
// restored when the window is created; a kept file that cannot be restored is set aside with a
// message (vuxEUQGKept.h).
//
// Export: Ctrl+Shift+E (ExportClick) saves the rows of the grid on the page shown to a CSV file:
// the selected rows when any are selected, else all of them (the grids' own menus offer both).
//
// The session logs in as "Administrator" with the password of the setting VUX_ADMIN_PASSWORD
// (an environment variable; empty when unset). There is no built-in password: the embedded
// engine runs inside this program with the rights of its user, so it keeps the login but
// cannot enforce it; anyone who can read the database files can read the data.

#include <array>
#include <utility>

#include "EngineDatabase.h"
#include "EngineQuery.h"
#include "EngineSession.h"
#include "EngineTable.h"
#include "DataSource.h"
#include "Forms.h"
#include "KeyPreview.h"
#include "Timer.h"
#include "vuxButtons.h"
#include "vuxDBGrid.h"
#include "vuxEUQG.h"
#include "vuxEUQGDefs.h"
#include "vuxPageHolder.h"

namespace vux {

// The name of the setting that holds the engine's administrator password.
inline constexpr const char* kAdminPasswordSetting = "VUX_ADMIN_PASSWORD";

// The statement that moves the database "Demo" into folder, the folder as an SQL string
// literal (a single quote inside it doubled).
AnsiString DemoPathStatement(const AnsiString& folder);

class TForm1 : public TForm {
public:
    // The engine's folders and the database are in folder (ending with "/"); empty means the
    // folder of the program file. Tests give a folder of their own.
    explicit TForm1(TComponent* owner, const AnsiString& folder = "");

    // The database components.
    TEngineSession* EDBSession1;
    TEngineDatabase* EDBDatabase1;
    TEngineTable* EDBTable1;
    TEngineQuery* EDBQuery1;
    TDataSource* DataSource1;
    TDataSource* DataSource2;
    TTimer* Timer1;
    TvuxEUQGDefs* vuxEUQGDefs1;

    // The visible components.
    TvuxPageHolder* vuxPageHolder1;
    TvuxPage* vuxPage1;
    TvuxDBGrid* vuxDBGrid1;
    TvuxButton* vuxButton1;
    TvuxEUQG* euFilter;
    TvuxPage* vuxPage2;
    TvuxDBGrid* vuxDBGrid2;
    TvuxButton* vuxButton2;
    TvuxEUQG* euQuery;

    void FormCreate(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    // "Filter On / Off": a filtered table goes back to every row; otherwise the table is filtered
    // with euFilter's filter text (empty after the generator's refusal, which shows all rows).
    // The button is down while the table is filtered.
    void vuxButton1Click(TObject* Sender);
    // "Create query": replaces EDBQuery1's statement with euQuery's and runs it. When the engine
    // refuses, fails or the user cancels it, the previous statement is opened again and the
    // error goes on to the application's handler.
    void vuxButton2Click(TObject* Sender);
    // Export (MainFormExport.cpp): the grid of the page shown, its selected rows or all.
    void ExportClick(TObject* Sender);

protected:
    void DoClose(TCloseAction& action) override;

private:
    // Each generator with the name of the file in the configuration folder that keeps its rows.
    std::array<std::pair<TvuxEUQG*, const char*>, 2> KeptRowFiles() const;
    void RestoreKeptRows();
    void KeepRows();
    void CreateDatabaseComponents();
    // Puts the statement back into EDBQuery1 and opens it; a failure leaves it closed.
    void RestoreQuery(const TStringList& statement);
    void CreatePages();
    void CreateFiltersPage();
    void CreateQueriesPage();
    TvuxDBGrid* CreateGrid(TvuxPage* page, TDataSource* source, int height);
    TvuxButton* CreateButton(TvuxPage* page, const AnsiString& caption);
    TvuxEUQG* CreateGenerator(TvuxPage* page, TvuxEUQGType type);

    AnsiString folder_;
    std::unique_ptr<TKeyPreview> exportKey_;
};

} // namespace vux
