#pragma once

// Between the parallel loops and the module that runs them on OpenMP: the
// module holds the one parallel region of the program and is loaded at the
// first loop of more than one band, so that its runtime costs a program
// nothing until then.
namespace tessel2::parallel::port {

// Runs run(context, k) for k in 0..bands - 1 on a team of `threads` threads
// (band k on thread k % threads) and returns when all have returned. `run`
// throws nothing.
using RunBands = void (*)(int bands, int threads, void (*run)(void* context, int band), void* context);

inline constexpr const char* EntryPoint = "tessel2_run_bands";

}  // namespace tessel2::parallel::port
