#pragma once

#include <string>

namespace tessel2 {

// A module of the program: a shared library that is loaded on its first use
// and then kept, so that the libraries behind it are loaded only by the
// commands that need them. It is looked for beside the running program (how
// it is deployed), then where an installation puts it, then where the build
// put it (for the tests and benchmarks, which run from other folders): fixed
// places only, nothing from the environment or the working folder.
struct ModuleFile {
    const char* fileName;      // "tessel2_gdal.so"
    const char* installedDir;  // the installation's module folder, from the programs' folder
    const char* builtPath;     // where the build put it
    const char* entryPoint; // the name of its one entry point
    const char* whatJa;     // what it brings, for the messages: "GDAL"
    const char* whatEn;
};

// Loads a module and returns the address of its entry point. Throws Error
// ("cannot load GDAL (the module tessel2_gdal.so is missing)") when it
// cannot.
void* loadModuleEntry(const ModuleFile& module);

}  // namespace tessel2
