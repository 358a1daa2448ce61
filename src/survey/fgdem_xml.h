#pragma once

#include <string>
#include <vector>

#include "core/import/fgdem.h"
#include "core/io/files.h"

namespace tessel2::survey {

// The elevation models (DEM elements) of one FG-GML file, read front to back
// through a fixed buffer with expat. The tuple list's text is read by
// DemTupleReader straight from the buffer where it is plain text, so the
// 17 MB of a 10 m file pass through the XML parser only as their markup.
// This header holds no expat type.
//
// A well-formed file without a DEM element gives none. Throws Error naming
// the file (and the line, for markup) when it is not well-formed XML (a file
// cut short among them), declares another encoding than UTF-8 or a document
// type, or holds a DEM that breaks the layout: no envelope or corners that
// are not numbers in degrees with the north-east above and east of the
// south-west, an unknown srsName, a grid envelope whose high lies below its
// low or that declares more than 100000 cells a side, no tuple list or an
// element inside it, a sequenceRule other than "+x-y" Linear, a startPoint
// outside the grid, a tuple that is not "kind,number", more tuples than
// cells.
std::vector<DemMesh> readDemXml(ByteStream& in);

}  // namespace tessel2::survey
