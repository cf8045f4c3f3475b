// Speed of the data grid over the engine's Companies table of 1,000 and 1,000,000 companies,
// each figure beside its anchor measured in the same run, in the order listed:
//
//   OpenFirstScreen/N        open Companies under a grid and paint its first screen
//   CtrlEnd/N/S              Ctrl+End from the first record, paint the screen; S = 1: the table
//                            numbers its records (record-number scroll bar), S = 0: it says it
//                            cannot (three-position bar, no counting)
//   QtSqlCtrlEnd/N           the anchor: a QTableView over a QSqlQueryModel of the same file, to
//                            the last row (the model fetches every row on the way) and paint
//   ThumbToMiddle/N          the grid's scroll bar thumb let go in the middle, paint
//   QtSqlThumbToMiddle/N     the anchor: the QTableView scrolled to the middle row, paint
//   PaintScreen              repaint one full screen of the grid
//   QtPaintScreen            the anchor: a QTableView over a QStandardItemModel holding the same
//                            visible cells, same size, column widths and row heights
//   PaintSelected/S          repaint a screen of a multi-select grid with S rows selected
//
// Counters: window = record buffers the grid holds, selected = bookmarks in its selection.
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
    bool IsSequenced() const override { return sequenced; }
    bool sequenced = true;
};

// A data grid on a form over Companies of one size.
struct TGridOverCompanies {
    explicit TGridOverCompanies(int companies, bool sequenced = true) {
        table.sequenced = sequenced;
        const AnsiString alias = Databases().Alias(companies);
        table.SetSessionName("Bench");
        table.SetDatabaseName(alias);
        table.SetTableName("Companies");
        source.SetDataSet(&table);
        form.SetBounds(0, 0, kWidth + 20, kHeight + 20);
        grid = new TvuxDBGrid(&form);
        grid->SetParent(&form);
        grid->SetBounds(0, 0, kWidth, kHeight);
        grid->SetDataSource(&source);
        form.Show();
        QApplication::processEvents();
    }
    ~TGridOverCompanies() { grid->SetDataSource(nullptr); }
    void Paint() {
        image.fill(Qt::white);
        grid->render(&image);
    }
    QScrollBar* VerticalBar() const {
        for (QScrollBar* bar : grid->findChildren<QScrollBar*>())
            if (bar->orientation() == Qt::Vertical) return bar;
        return nullptr;
    }

    TApplication& app = App(); // before any widget
    TBenchTable table;
    TDataSource source;
    TForm form{nullptr};
    TvuxDBGrid* grid = nullptr;
    QImage image{kWidth, kHeight, QImage::Format_RGB32};
};

// A QTableView over a QSqlQueryModel of Companies in the same file.
struct TQtSqlView {
    explicit TQtSqlView(int companies) {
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
        model.setQuery(QSqlQuery("SELECT * FROM Companies", database));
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
    TQtSqlView bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bench.FetchTo(INT32_MAX - 1);
        bench.view.scrollToBottom();
        bench.Paint();
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(QtSqlCtrlEnd)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void ThumbToMiddle(benchmark::State& state) {
    TGridOverCompanies bench(static_cast<int>(state.range(0)));
    bench.table.Open();
    QScrollBar* bar = bench.VerticalBar();
    int reached = 0;
    for (auto _ : state) {
        bar->setSliderPosition(bar->maximum() / 2);
        bar->triggerAction(QAbstractSlider::SliderMove);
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
    const int companies = static_cast<int>(state.range(0));
    TQtSqlView bench(companies);
    for (auto _ : state) {
        bench.FetchTo(companies / 2);
        bench.view.scrollTo(bench.model.index(companies / 2, 0), QAbstractItemView::PositionAtTop);
        bench.Paint();
        state.PauseTiming();
        bench.Reset();
        state.ResumeTiming();
    }
}
BENCHMARK(QtSqlThumbToMiddle)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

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
