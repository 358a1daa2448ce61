// The Data View on the largest grid: File Open of a 1200 x 1200 data file up
// to the painted Data View, and one scroll step of the grid repainted. Runs
// on any Qt platform (bench/run uses the offscreen one).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <memory>
#include <random>

#include "app/dataview/data_view.h"
#include "app/frame/application.h"
#include "app/frame/main_form.h"
#include "commands/files/file_commands.h"
#include "commands/frame/frame_commands.h"
#include "core/dataset/dataset_files.h"
#include "synthetic_dem.h"

namespace {

using namespace tessel2;

struct Fixture {
    QTemporaryDir dir;
    std::string path;
    TMainForm form;

    Fixture() {
        AppState dem;
        bench::makeSyntheticDem(dem);
        path = dir.filePath("dem.ts2").toStdString();
        saveDataset(path, dem);
        form.show();
        QApplication::processEvents();
    }

    // File Open once the file is chosen, and the window painted.
    void openAndShow() {
        form.run([this](Session& session) { OpenDatasetFile(session, path); });
        benchmark::DoNotOptimize(form.grab());
    }
};

// Made on first use and destroyed in main, while the application still exists
// (a static would outlive it and crash in the window's destructor).
std::unique_ptr<Fixture> sharedFixture;

Fixture& fixture() {
    if (!sharedFixture) sharedFixture = std::make_unique<Fixture>();
    return *sharedFixture;
}

void BM_FileOpenToShownDataView(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.openAndShow();
        state.PauseTiming();
        f.form.run(FileCloseItemClick);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FileOpenToShownDataView)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_ScrollTheLargestGrid(benchmark::State& state) {
    Fixture& f = fixture();
    f.openAndShow();
    QTableView* grid = f.form.dataView()->sgDataGrid;
    std::mt19937 random(1);
    for (auto _ : state) {
        grid->horizontalScrollBar()->setValue(static_cast<int>(random() % 1200));
        grid->verticalScrollBar()->setValue(static_cast<int>(random() % 1200));
        grid->viewport()->repaint();
    }
    f.form.run(FileCloseItemClick);
}
BENCHMARK(BM_ScrollTheLargestGrid)->Unit(benchmark::kMicrosecond);

}  // namespace

void releaseLiveViews();  // views3d_window_bench.cpp

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    initialiseApplication(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedFixture.reset();
    releaseLiveViews();
    return 0;
}
