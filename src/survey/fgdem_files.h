#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/import/fgdem.h"

namespace tessel2::survey {

// The elevation models of the files an import is given: FG-GML files, and zip
// archives of them as the survey ships them (every "*.xml" entry that holds a
// DEM, also in an archive inside the archive; other entries are passed over).
// A file is taken as an archive by its content or its ".zip".
//
// Throws Error naming the file when it cannot be read or is refused: an XML
// file that is not an FG-GML elevation model or breaks its layout (see
// readDemXml), an archive libzip cannot read or that holds no elevation
// model, an entry that inflates beyond LargestZipEntry.
std::vector<DemMesh> readDemFiles(const std::vector<std::string>& paths);

// The models of the files on one grid (see DemMosaic), cut to the box when
// one is given; File > Save As proposes the first file's folder.
DemMosaic readDemMosaic(const std::vector<std::string>& paths, const std::optional<DemBox>& box = std::nullopt);

// The models of one archive held in memory.
std::vector<DemMesh> readDemArchive(std::string bytes, const std::string& name);

}  // namespace tessel2::survey
