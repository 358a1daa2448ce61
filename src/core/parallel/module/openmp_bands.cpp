// The parallel loops' one region, on OpenMP (see core/parallel/parallel_for.cpp).
#include <type_traits>

#include "core/parallel/threads_port.h"

// Looked up by name (port::EntryPoint) when the module is loaded.
extern "C" [[gnu::visibility("default")]] void tessel2_run_bands(int bands, int threads,
                                                                  void (*run)(void* context, int band), void* context) {
#pragma omp parallel for num_threads(threads) schedule(static, 1)
    for (int k = 0; k < bands; ++k) run(context, k);
}

static_assert(std::is_same_v<decltype(&tessel2_run_bands), tessel2::parallel::port::RunBands>);
