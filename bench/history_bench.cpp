// Undo and recovery on the largest dataset: what a paste over the whole grid
// costs to record and to undo, and the recovery file the window writes while
// changes wait to be saved.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/history/history.h"
#include "core/recovery/recovery_file.h"
#include "synthetic_dem.h"

namespace tessel2 {
namespace {

// A paste over all 1200 x 1200 cells recorded, undone and redone; the bytes
// the step keeps.
void BM_PasteStep1200(benchmark::State& state) {
    AppState s;
    bench::makeSyntheticDem(s);
    History history;
    const CellBlock all{1, 1, s.XCount, s.YCount};
    float v = 0;
    for (auto _ : state) {
        PendingStep step = history.begin("貼り付け", s, {.cells = {all}});
        s.Data[1][1] = ++v;
        history.commit(s, std::move(step));
        history.undo(s);
        history.redo(s);
    }
    state.counters["step_bytes"] = static_cast<double>(history.stepBytes(history.stepCount() - 1));
    state.counters["steps_kept"] = static_cast<double>(history.stepCount());
}
BENCHMARK(BM_PasteStep1200)->Unit(benchmark::kMillisecond);

// A new mask drawn over the whole grid (a disc inside, the rest outside).
void BM_MaskStep1200(benchmark::State& state) {
    AppState s;
    bench::makeSyntheticDem(s);
    History history;
    for (auto _ : state) {
        PendingStep step = history.begin("マスクの新規作成", s, {.mask = true});
        s.MaskData.fill(s.XCount, s.YCount, -1);
        for (int x = 1; x <= s.XCount; ++x)
            for (int y = 1; y <= s.YCount; ++y)
                if ((x - 600) * (x - 600) + (y - 600) * (y - 600) < 500 * 500) s.MaskData[x][y] = 0;
        s.MaskActive = true;
        history.commit(s, std::move(step));
        history.undo(s);
    }
    state.counters["step_bytes"] = static_cast<double>(history.stepBytes(0));
}
BENCHMARK(BM_MaskStep1200)->Unit(benchmark::kMillisecond);

// The window's write while changes wait: the data file, the record, the fsync
// and the rename.
void BM_WriteRecoveryFile1200(benchmark::State& state) {
    const AppState& s = bench::syntheticDem();
    const std::string path = (std::filesystem::temp_directory_path() / "tessel2-bench-recovery.ts2").string();
    for (auto _ : state) writeRecoveryFile(path, s, std::chrono::system_clock::now());
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteRecoveryFile1200)->Unit(benchmark::kMillisecond);

void BM_RestoreRecoveryFile1200(benchmark::State& state) {
    const AppState& s = bench::syntheticDem();
    const std::string path = (std::filesystem::temp_directory_path() / "tessel2-bench-restore.ts2").string();
    writeRecoveryFile(path, s, std::chrono::system_clock::now());
    AppState restored;
    for (auto _ : state) adoptRecovered(restored, readRecoveryFile(path));
    std::filesystem::remove(path);
}
BENCHMARK(BM_RestoreRecoveryFile1200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel2
