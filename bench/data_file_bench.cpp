// The data file's hot paths on the largest dataset.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/dataset/data_file.h"
#include "core/dataset/dataset_files.h"
#include "core/dataset/format_value.h"
#include "core/io/files.h"
#include "core/text/line_reader.h"
#include "synthetic_dem.h"

namespace tessel2 {
namespace {

void BM_FormatValue(benchmark::State& state) {
    char buffer[MaxFormattedLength];
    float v = 1234.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatValueTo(buffer, v));
        v += 0.1f;
    }
}
BENCHMARK(BM_FormatValue);

void BM_EncodeDataFile1200(benchmark::State& state) {
    const AppState& s = bench::syntheticDem();
    for (auto _ : state) benchmark::DoNotOptimize(encodeDataFile(s.header(), s.Data, "bench.ts2"));
}
BENCHMARK(BM_EncodeDataFile1200)->Unit(benchmark::kMillisecond);

// Encoding plus the atomic write (temporary file, fsync, rename): a File Save.
void BM_SaveDataset1200(benchmark::State& state) {
    const AppState& s = bench::syntheticDem();
    const std::string path = (std::filesystem::temp_directory_path() / "tessel2-bench-save.ts2").string();
    for (auto _ : state) saveDataset(path, s);
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveDataset1200)->Unit(benchmark::kMillisecond);

// File Open's reading: the file through a fixed buffer, every value straight
// into its cell of the grid.
void BM_ReadDataFileIntoGrid1200(benchmark::State& state) {
    const AppState& s = bench::syntheticDem();
    const std::string path = (std::filesystem::temp_directory_path() / "tessel2-bench-read.ts2").string();
    saveDataset(path, s);
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    Grid grid;
    for (auto _ : state) {
        DataFileReader file(path);
        file.readInto(grid);
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ReadDataFileIntoGrid1200)->Unit(benchmark::kMillisecond);

void BM_ParseDataFile1200(benchmark::State& state) {
    const AppState& s = bench::syntheticDem();
    const std::string bytes = encodeDataFile(s.header(), s.Data, "bench.ts2");
    for (auto _ : state) benchmark::DoNotOptimize(parseDataFile(bytes, "bench.ts2"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseDataFile1200)->Unit(benchmark::kMillisecond);

// The first line end of a text that has none, as in a file that is no text
// (a picture, a raster tile) handed to a reader of lines: the whole text is
// searched once for its line-end convention.
void BM_LineReaderWithoutLineEnd(benchmark::State& state) {
    const std::string bytes(static_cast<size_t>(state.range(0)) << 20, 'x');
    for (auto _ : state) {
        LineReader lines(bytes);
        benchmark::DoNotOptimize(lines.crOnly());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LineReaderWithoutLineEnd)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tessel2
