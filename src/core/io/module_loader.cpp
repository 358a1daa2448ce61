/*
 * Finds a module among fixed candidate paths and resolves its entry point. The candidates are
 * tried in order, a failure moves on to the next, and Error is thrown only when none yields an
 * entry point.
 */
#include "core/io/module_loader.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "core/error.h"

namespace tessel2 {

namespace {

std::vector<std::filesystem::path> placesOf(const ModuleFile& module) {
    std::vector<std::filesystem::path> places;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, only the build's path remains to be tried.
    if (!ec) {
        places.push_back(program.parent_path() / module.fileName);
        places.push_back(program.parent_path() / module.installedDir / module.fileName);
    }
    places.emplace_back(module.builtPath);
    return places;
}

}  // namespace

void* loadModuleEntry(const ModuleFile& module) {
    // "Missing" stands only if no candidate is a regular file; otherwise the last failed load or
    // lookup replaces it in both languages.
    std::string why = std::string("モジュール ") + module.fileName + " がありません";
    std::string whyEnglish = std::string("the module ") + module.fileName + " is missing";
    for (const std::filesystem::path& place : placesOf(module)) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(place, ec)) continue;
        // Kept loaded for the rest of the process; its symbols stay its own.
        void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            why = whyEnglish = dlerror();
            continue;
        }
        if (void* entry = dlsym(handle, module.entryPoint)) return entry;
        why = whyEnglish = place.string() + ": no " + module.entryPoint;
    }
    throw Error(std::string(module.whatJa) + " を読み込めません（" + why + "）。",
                std::string("cannot load ") + module.whatEn + " (" + whyEnglish + ")");
}

}  // namespace tessel2
