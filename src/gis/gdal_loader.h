#pragma once

#include "gis/gdal_port.h"

namespace tessel2::gis {

// GDAL, through its module: loaded on the first call, then kept. Throws Error
// when the module cannot be loaded.
port::Gdal& gdal();

}  // namespace tessel2::gis
