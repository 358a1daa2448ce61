/*
 * Loads the GDAL module in one background task per process and shares the resulting port through a
 * shared_future: startLoadingGdal() only sets the task going, while gdal() waits for it and
 * rethrows its failure.
 */
#include "gis/gdal_loader.h"

#include <future>
#include <mutex>

#include "core/io/module_loader.h"

namespace tessel2::gis {

namespace {

port::Gdal& load() {
    const ModuleFile module{TESSEL2_GDAL_MODULE_NAME, TESSEL2_GDAL_MODULE_INSTALLED, TESSEL2_GDAL_MODULE_BUILT, port::EntryPoint, "GDAL", "GDAL"};
    return reinterpret_cast<port::Entry>(loadModuleEntry(module))();
}

// The load, started once.
std::shared_future<port::Gdal*> loading() {
    static std::mutex mutex;
    static std::shared_future<port::Gdal*> started;
    const std::lock_guard lock(mutex);
    // The future stays valid after a failed load, so the load is not tried again and each get()
    // rethrows the same exception.
    if (!started.valid()) started = std::async(std::launch::async, [] { return &load(); }).share();
    return started;
}

}  // namespace

void startLoadingGdal() { loading(); }

port::Gdal& gdal() { return *loading().get(); }

}  // namespace tessel2::gis
