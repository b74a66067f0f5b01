// The Qt font that stands in for a layout font: the installed family for the
// Windows family the layouts name, at the pixel size of its points at 96 dpi.
// Surfaces print with it and the forms' controls show their text in it.
#pragma once

#include <QFont>

#include "surface.h"

namespace raster {

// Family, pixel size and styles; rendering hints are left at Qt's defaults.
QFont qtFont(const Font& font);

}  // namespace raster
