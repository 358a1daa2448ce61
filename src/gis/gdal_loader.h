#pragma once

#include "gis/gdal_port.h"

namespace tessel2::gis {

// GDAL, through its module: loaded on the first call, then kept. Throws Error
// when the module cannot be loaded.
port::Gdal& gdal();

// Starts loading GDAL on another thread, for a command that will need it once
// it has done work of its own (read a dataset, drawn a picture): loading GDAL
// takes as long as that work, and the two overlap.
void startLoadingGdal();

}  // namespace tessel2::gis
