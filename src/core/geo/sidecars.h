#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dataset/data_file.h"
#include "core/geo/georeference.h"
#include "core/io/files.h"

namespace tessel2 {

// A data file's georeference lives beside it in the GIS programs' sidecar
// convention: NAME.t2w, an ESRI world file (the ".ts2" world file: first and
// last letter of the extension and "w"), and NAME.prj, the CRS as WKT, NAME
// being the file's name without its extension. The data file itself never
// changes.
std::string worldFilePath(const std::string& dataPath);
std::string projectionFilePath(const std::string& path);

// Stages a data file's two sidecars for a georeference; without one, the
// removal of the world file an earlier save left and of the .prj beside it,
// so that they do not describe the new file (a .prj without a world file is
// left alone: it may belong to a grid of another format of the same name).
// Staged before the data file itself, they change before it does. A data
// file on standard output ("-") has none: it goes alone, and neither does
// standard input have any to read.
void stageSidecars(StagedOutputs& out, const std::string& dataPath, const std::optional<Georeference>& g);
// A data file's mask travels beside it as NAME.t2m: itself a data file of
// the data file's counts (0 inside, -1 outside), as Save Mask writes one.
std::string maskFilePath(const std::string& dataPath);

// The mask that goes beside a data file: its header and its cells.
struct MaskSidecar {
    Header header;
    const Grid& values;
};
// Stages a data file's mask sidecar by the rule of the other two: the mask
// when one goes with the file; without one, the removal of the mask an
// earlier save left, which no longer belongs to the file's cells.
void stageMaskSidecar(StagedOutputs& out, const std::string& dataPath, const MaskSidecar* mask);

// The sidecars a save of `dataPath` may write or remove (those not named
// like the data file itself).
std::vector<std::string> sidecarPaths(const std::string& dataPath);

// A georeference read from sidecars, or nothing; `note` says why sidecars
// that are there were not used (for the batch tool's stderr).
struct SidecarGeoreference {
    std::optional<Georeference> georef;
    Notice note;
};

// The georeference of a data file: its world file and its .prj must both be
// there and parse. Sidecars that cannot be read or do not parse are ignored
// (with a note); they never stop the data file from being read.
SidecarGeoreference readSidecars(const std::string& dataPath);
// The same on the texts of the two files (nothing for a file that is not there).
SidecarGeoreference parseSidecars(std::optional<std::string_view> worldFile, std::optional<std::string_view> prj,
                                  const std::string& dataPath);

// The mask beside a data file of xCount by yCount cells, or nothing; `note`
// names the sidecar and says why one that is there is not used (it is no
// data file, or its counts differ). A bad sidecar never stops the data file
// from being read.
struct SidecarMask {
    std::optional<DataFile> mask;
    Notice note;
};
SidecarMask readMaskSidecar(const std::string& dataPath, int xCount, int yCount);

// The .prj beside a grid of another format (an ESRI ASCII grid), staged: for
// a georeference with a CRS; otherwise its removal unless a world file of the
// same name shows that it belongs to a data file.
void stageProjectionFile(StagedOutputs& out, const std::string& gridPath, const std::optional<Georeference>& g);
// The CRS in the .prj beside a grid, when it is there and holds WKT; `note`
// as above.
std::optional<std::string> readProjectionFile(const std::string& gridPath, Notice& note);

}  // namespace tessel2
