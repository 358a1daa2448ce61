#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/import/fgdem.h"

namespace tessel2::survey {

// What the files of an import hold: their elevation models, and a remark on
// the archives passed over because they lie too deep (empty: none was).
struct DemFiles {
    std::vector<DemMesh> meshes;
    Notice passedOver;
};

// The elevation models of the files an import is given: FG-GML files, and zip
// archives of them as the survey ships them (every "*.xml" entry that holds a
// DEM, also in an archive inside the archive, as an order of several meshes
// comes; other entries are passed over). An archive inside one of those is
// not opened: an archive may hold itself, and each level opened is held in
// memory; the remark names it. A file is taken as an archive by its content
// or its ".zip".
//
// Throws Error naming the file when it cannot be read or is refused: an XML
// file that is not an FG-GML elevation model or breaks its layout (see
// readDemXml), an archive libzip cannot read or that holds no elevation
// model (naming an archive passed over in it), an entry that inflates beyond
// LargestZipEntry.
DemFiles readDemFiles(const std::vector<std::string>& paths);

// The models of the files on one grid (see DemMosaic), cut to the box when
// one is given, the remark among its notices; File > Save As proposes the
// first file's folder.
DemMosaic readDemMosaic(const std::vector<std::string>& paths, const std::optional<DemBox>& box = std::nullopt);

// The models of one archive held in memory.
DemFiles readDemArchive(std::string bytes, const std::string& name);

}  // namespace tessel2::survey
