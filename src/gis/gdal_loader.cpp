#include "gis/gdal_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <future>
#include <mutex>
#include <vector>

#include "core/error.h"

namespace tessel2::gis {

namespace {

// The module beside the running program, then where an installation puts it
// (a library folder reached from the programs' folder), then where the build
// put it (for the tests and benchmarks, which run from other folders). Fixed
// places only: nothing from the environment or the working folder.
std::vector<std::filesystem::path> modulePlaces() {
    std::vector<std::filesystem::path> places;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        places.push_back(program.parent_path() / TESSEL2_GDAL_MODULE_NAME);
        places.push_back(program.parent_path() / TESSEL2_GDAL_MODULE_INSTALLED / TESSEL2_GDAL_MODULE_NAME);
    }
    places.emplace_back(TESSEL2_GDAL_MODULE_BUILT);
    return places;
}

port::Gdal& load() {
    std::string why = "モジュール " TESSEL2_GDAL_MODULE_NAME " がありません";
    std::string whyEnglish = "the module " TESSEL2_GDAL_MODULE_NAME " is missing";
    for (const std::filesystem::path& place : modulePlaces()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(place, ec)) continue;
        // Kept loaded for the rest of the process; its symbols stay its own.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            why = whyEnglish = dlerror();
            continue;
        }
        if (auto entry = reinterpret_cast<port::Entry>(dlsym(module, port::EntryPoint))) return entry();
        why = whyEnglish = place.string() + ": no " + port::EntryPoint;
    }
    throw Error("GDAL を読み込めません（" + why + "）。", "cannot load GDAL (" + whyEnglish + ")");
}

// The load, started once.
std::shared_future<port::Gdal*> loading() {
    static std::mutex mutex;
    static std::shared_future<port::Gdal*> started;
    const std::lock_guard lock(mutex);
    if (!started.valid()) started = std::async(std::launch::async, [] { return &load(); }).share();
    return started;
}

}  // namespace

void startLoadingGdal() { loading(); }

port::Gdal& gdal() { return *loading().get(); }

}  // namespace tessel2::gis
