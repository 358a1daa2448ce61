#pragma once

#include <stdexcept>
#include <string>

#include "core/error.h"
#include "gis/gdal_port.h"

namespace tessel2::gis {

// GDAL, through its module: loaded on the first call, then kept. Throws Error
// when the module cannot be loaded.
port::Gdal& gdal();

// Starts loading GDAL on another thread, for a command that will need it once
// it has done work of its own (read a dataset, drawn a picture): loading GDAL
// takes as long as that work, and the two overlap.
void startLoadingGdal();

// The result of a GDAL call that makes the file `path`, with its failures
// said as Error: a CRS GDAL does not understand (blamed on the .prj it was
// read from, `crsFile`, when there is one: that file is at fault, not the
// output), or GDAL's own message.
template <class Call>
auto exportingWithGdal(const std::string& path, const std::string& crsFile, Call call) -> decltype(call()) {
    try {
        return call();
    } catch (const std::invalid_argument&) {
        if (!crsFile.empty())
            throw Error("\"" + crsFile + "\" の座標参照系（WKT）を GDAL が解釈できません（\"" + path +
                            "\" は書き出していません）。",
                        crsFile + ": GDAL does not understand the coordinate reference system (WKT); " + path +
                            " is not written");
        throw Error("\"" + path + "\" の座標参照系（WKT）を GDAL が解釈できません。",
                    path + ": GDAL does not understand the coordinate reference system (WKT)");
    } catch (const std::runtime_error& e) {
        const std::string said = e.what();
        throw Error("\"" + path + "\" を書き出せません（" + (said.empty() ? "GDAL のエラー" : said) + "）。",
                    path + ": cannot export (" + (said.empty() ? "GDAL error" : said) + ")");
    }
}

}  // namespace tessel2::gis
