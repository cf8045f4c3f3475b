// Speed of the data grid over the engine's Companies table of 1,000 and 1,000,000 companies,
// each figure beside its anchor measured in the same run, in the order listed:
//
//   OpenFirstScreen/N        open Companies under a grid and paint its first screen
//   CtrlEnd/N/S              Ctrl+End from the first record, paint the screen; S = 1: the table
//                            numbers its records (record-number scroll bar), S = 0: it says it
//                            cannot (three-position bar, no counting)
//   QtSqlCtrlEnd/N/F         the anchor: a QTableView over a QSqlQueryModel of the same file, to
//                            the last row (the model fetches every row on the way) and paint;
//                            F = 1: the statement has the Filters page's filter
//   ThumbToMiddle/N          the grid's scroll bar thumb let go in the middle, paint
//   QtSqlThumbToMiddle/N/F   the anchor: the QTableView scrolled to the middle row, paint
//   FilterOn/N               the Filters page: half the companies by date filtered under the
//                            grid, first screen painted (the scroll bar counts the matches)
//   FilterCtrlEnd/N          Ctrl+End on the freshly filtered table, paint
//   FilterThumbToMiddle/N    the thumb let go in the middle of the freshly filtered table, paint
//   QueryCtrlEnd/N           the Queries page: Ctrl+End on a freshly opened query of every
//                            company, paint
//   QueryThumbToMiddle/N     the thumb let go in the middle of that query, paint
//   PaintScreen              repaint one full screen of the grid
//   QtPaintScreen            the anchor: a QTableView over a QStandardItemModel holding the same
//                            visible cells, same size, column widths and row heights
//   PaintSelected/S          repaint a screen of a multi-select grid with S rows selected
//
// Counters: window = record buffers the grid holds, selected = bookmarks in its selection,
// recno = the record reached.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "../support/BenchDatabases.h"
#include "EngineQuery.h"
#include "EngineTable.h"
#include "Forms.h"
#include "vuxDBGrid.h"

namespace vux {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

TApplication& App() {
    static TApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "gridbench";
        static char* argv[] = {name, nullptr};
        return new TApplication(argc, argv);
    }();
    return *app;
}

TBenchDatabases& Databases() {
    static TBenchDatabases databases("vux-grid-bench");
    return databases;
}

// The engine's table, saying whether it numbers its records.
class TBenchTable : public TEngineTable {
public:
    bool IsSequenced() const override { return sequenced && TEngineTable::IsSequenced(); }
    bool sequenced = true;
};

// A data grid on a form over a dataset.
template <typename TSet>
struct TGridOver {
    TGridOver() {
        source.SetDataSet(&data);
        form.SetBounds(0, 0, kWidth + 20, kHeight + 20);
        grid = new TvuxDBGrid(&form);
        grid->SetParent(&form);
        grid->SetBounds(0, 0, kWidth, kHeight);
        grid->SetDataSource(&source);
        form.Show();
        QApplication::processEvents();
    }
    ~TGridOver() { grid->SetDataSource(nullptr); }
    void Paint() {
        image.fill(Qt::white);
        grid->render(&image);
    }
    QScrollBar* VerticalBar() const {
        for (QScrollBar* bar : grid->findChildren<QScrollBar*>())
            if (bar->orientation() == Qt::Vertical) return bar;
        return nullptr;
    }
    // The scroll bar's thumb let go in the middle.
    void ThumbToMiddle() {
        QScrollBar* bar = VerticalBar();
        bar->setSliderPosition(bar->maximum() / 2);
        bar->triggerAction(QAbstractSlider::SliderMove);
    }

    TApplication& app = App(); // before any widget
    TSet data;
    TDataSource source;
    TForm form{nullptr};
    TvuxDBGrid* grid = nullptr;
    QImage image{kWidth, kHeight, QImage::Format_RGB32};
};

// The filter of the Filters page's figures: half the companies, by date.
const char* const kHalfFilter = " _Created  BETWEEN DATE '2003-01-01' AND DATE '2006-12-31' ";
const char* const kHalfWhere = " WHERE _Created BETWEEN '2003-01-01' AND '2006-12-31'";

// The grid over Companies of one size (on the Filters page), filtered by kHalfFilter or not.
struct TGridOverCompanies : TGridOver<TBenchTable> {
    explicit TGridOverCompanies(int companies, bool sequenced = true, bool filtered = false) : table(data) {
        table.sequenced = sequenced;
        table.SetSessionName("Bench");
        table.SetDatabaseName(Databases().Alias(companies));
        table.SetTableName("Companies");
        table.SetFilter(kHalfFilter);
        table.SetFiltered(filtered);
    }
    TBenchTable& table;
};

// The grid over the query of every company (on the Queries page).
struct TGridOverQuery : TGridOver<TEngineQuery> {
    explicit TGridOverQuery(int companies) : query(data) {
        query.SetSessionName("Bench");
        query.SetDatabaseName(Databases().Alias(companies));
        query.SetSQLText("SELECT * FROM Companies");
    }
    TEngineQuery& query;
};

// A QTableView over a QSqlQueryModel of Companies in the same file.
struct TQtSqlView {
    explicit TQtSqlView(int companies, bool filtered = false) : sql(QString("SELECT * FROM Companies") + (filtered ? kHalfWhere : "")) {
        Databases().Alias(companies);
        database = QSqlDatabase::addDatabase("QSQLITE", QString("bench%1").arg(companies));
        database.setDatabaseName(QString::fromStdString(Databases().File(companies).string()));
        database.open();
        view.resize(kWidth, kHeight);
        view.setModel(&model);
        view.show();
        Reset();
    }
    ~TQtSqlView() {
        view.setModel(nullptr);
        model.clear();
        const QString name = database.connectionName();
        database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    void Reset() {
        model.setQuery(QSqlQuery(sql, database));
        view.scrollToTop();
    }
    // Qt's model knows only the rows fetched so far; reaching row `row` means fetching up to it.
    void FetchTo(int row) {
        while (model.rowCount() <= row && model.canFetchMore()) model.fetchMore();
    }
    void Paint() {
        image.fill(Qt::white);
        view.render(&image);
    }

    TApplication& app = App(); // before any widget
    QString sql;
    QSqlDatabase database;
    QSqlQueryModel model;
    QTableView view;
    QImage image{kWidth, kHeight, QImage::Format_RGB32};
};

void OpenFirstScreen(benchmark::State& state) {
    TGridOverCompanies bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bench.table.Open();
        bench.Paint();
        state.PauseTiming();
        bench.table.Close();
        state.ResumeTiming();
    }
    bench.table.Open();
    state.counters["window"] = bench.grid->DataLink().BufferCount();
}
BENCHMARK(OpenFirstScreen)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void CtrlEnd(benchmark::State& state) {
    TGridOverCompanies bench(static_cast<int>(state.range(0)), state.range(1) != 0);
    bench.table.Open();
    for (auto _ : state) {
        QTest::keyClick(bench.grid, Qt::Key_End, Qt::ControlModifier);
        bench.Paint();
        state.PauseTiming();
        bench.table.First();
        state.ResumeTiming();
    }
}
BENCHMARK(CtrlEnd)->ArgsProduct({{1000, 1000000}, {1, 0}})->Unit(benchmark::kMillisecond);

void QtSqlCtrlEnd(benchmark::State& state) {
    TQtSqlView bench(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        bench.FetchTo(INT32_MAX - 1);
        bench.view.scrollToBottom();
        bench.Paint();
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(1) ? "half by date" : "all");
}
BENCHMARK(QtSqlCtrlEnd)->ArgsProduct({{1000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

void ThumbToMiddle(benchmark::State& state) {
    TGridOverCompanies bench(static_cast<int>(state.range(0)));
    bench.table.Open();
    int reached = 0;
    for (auto _ : state) {
        bench.ThumbToMiddle();
        bench.Paint();
        state.PauseTiming();
        reached = bench.table.RecNo();
        bench.table.First();
        state.ResumeTiming();
    }
    state.counters["recno"] = reached;
}
BENCHMARK(ThumbToMiddle)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void QtSqlThumbToMiddle(benchmark::State& state) {
    TQtSqlView bench(static_cast<int>(state.range(0)), state.range(1) != 0);
    QSqlQuery count("SELECT count(*) FROM (" + bench.sql + ")", bench.database);
    count.next();
    const int rows = count.value(0).toInt();
    for (auto _ : state) {
        bench.FetchTo(rows / 2);
        bench.view.scrollTo(bench.model.index(rows / 2, 0), QAbstractItemView::PositionAtTop);
        bench.Paint();
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(1) ? "half by date" : "all");
}
BENCHMARK(QtSqlThumbToMiddle)->ArgsProduct({{1000, 1000000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(3);

// The Filters page: the filter switched on under the grid (first screen painted, the scroll bar
// counting the matches), and Ctrl+End and the thumb to the middle on a freshly filtered table.
void FilterOn(benchmark::State& state) {
    TGridOverCompanies bench(static_cast<int>(state.range(0)));
    bench.table.Open();
    int rows = 0;
    for (auto _ : state) {
        bench.table.SetFiltered(true);
        bench.Paint();
        state.PauseTiming();
        rows = bench.table.RecordCount();
        bench.table.SetFiltered(false);
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(FilterOn)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Runs move on a freshly opened dataset of the bench each round and paints; opening (and the
// scroll bar's first answers) is not timed.
template <typename TBench, typename TMove>
void FreshMoves(benchmark::State& state, TBench& bench, TDataSet& data, TMove move) {
    int reached = 0;
    for (auto _ : state) {
        state.PauseTiming();
        data.Close();
        data.Open();
        bench.Paint();
        state.ResumeTiming();
        move();
        bench.Paint();
        state.PauseTiming();
        reached = data.RecNo();
        state.ResumeTiming();
    }
    state.counters["recno"] = reached;
}

void FilterCtrlEnd(benchmark::State& state) {
    TGridOverCompanies bench(static_cast<int>(state.range(0)), true, true);
    FreshMoves(state, bench, bench.table, [&] { QTest::keyClick(bench.grid, Qt::Key_End, Qt::ControlModifier); });
}
BENCHMARK(FilterCtrlEnd)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void FilterThumbToMiddle(benchmark::State& state) {
    TGridOverCompanies bench(static_cast<int>(state.range(0)), true, true);
    FreshMoves(state, bench, bench.table, [&] { bench.ThumbToMiddle(); });
}
BENCHMARK(FilterThumbToMiddle)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The Queries page: Ctrl+End and the thumb to the middle on a freshly opened query of every
// company.
void QueryCtrlEnd(benchmark::State& state) {
    TGridOverQuery bench(static_cast<int>(state.range(0)));
    FreshMoves(state, bench, bench.query, [&] { QTest::keyClick(bench.grid, Qt::Key_End, Qt::ControlModifier); });
}
BENCHMARK(QueryCtrlEnd)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void QueryThumbToMiddle(benchmark::State& state) {
    TGridOverQuery bench(static_cast<int>(state.range(0)));
    FreshMoves(state, bench, bench.query, [&] { bench.ThumbToMiddle(); });
}
BENCHMARK(QueryThumbToMiddle)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The grid used by the painting benchmarks, and the same cells in a plain Qt table.
struct TPaintPair {
    TPaintPair() : grid(1000) {
        grid.table.Open();
        grid.Paint();
        TvuxDBGrid& dbGrid = *grid.grid;
        const int rows = dbGrid.RowCount(), cols = dbGrid.ColCount();
        model.setRowCount(rows - 1);
        model.setColumnCount(cols - 1);
        TDataLink& link = dbGrid.DataLink();
        const int saved = link.ActiveRecord();
        for (int record = 0; record < link.RecordCount(); ++record) {
            link.SetActiveRecord(record);
            for (int col = 1; col < cols; ++col)
                if (TField* field = dbGrid.Columns().Items(col - 1)->Field())
                    model.setItem(record, col - 1, new QStandardItem(QString::fromStdString(AnsiToUtf8(field->DisplayText()))));
        }
        link.SetActiveRecord(saved);
        for (int col = 1; col < cols; ++col) model.setHeaderData(col - 1, Qt::Horizontal, QString::number(col));
        view.setModel(&model);
        view.resize(kWidth, kHeight);
        view.verticalHeader()->setDefaultSectionSize(dbGrid.RowHeights(1) + 1);
        view.verticalHeader()->setMinimumSectionSize(1);
        for (int col = 1; col < cols; ++col) view.setColumnWidth(col - 1, dbGrid.ColWidths(col) + 1);
        view.show();
    }
    TGridOverCompanies grid;
    QStandardItemModel model;
    QTableView view;
    QImage image{kWidth, kHeight, QImage::Format_RGB32};
};

TPaintPair& PaintPair() {
    static TPaintPair pair;
    return pair;
}

void PaintScreen(benchmark::State& state) {
    TPaintPair& pair = PaintPair();
    for (auto _ : state) pair.grid.Paint();
}
BENCHMARK(PaintScreen)->Unit(benchmark::kMicrosecond);

void QtPaintScreen(benchmark::State& state) {
    TPaintPair& pair = PaintPair();
    for (auto _ : state) {
        pair.image.fill(Qt::white);
        pair.view.render(&pair.image);
    }
}
BENCHMARK(QtPaintScreen)->Unit(benchmark::kMicrosecond);

void PaintSelected(benchmark::State& state) {
    TGridOverCompanies bench(1000000);
    bench.grid->SetOptions(bench.grid->Options() + TDBGridOptions{dgMultiSelect});
    bench.table.Open();
    const int selected = static_cast<int>(state.range(0));
    bench.table.DisableControls();
    for (int count = 0; count < selected && !bench.table.Eof(); ++count, bench.table.Next())
        bench.grid->SelectedRows().Add(bench.table.GetBookmark());
    bench.table.First();
    bench.table.EnableControls();
    for (auto _ : state) bench.Paint();
    state.counters["selected"] = bench.grid->SelectedRows().Count();
    state.counters["window"] = bench.grid->DataLink().BufferCount();
}
BENCHMARK(PaintSelected)->Arg(1)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vux
