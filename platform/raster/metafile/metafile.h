// Windows metafiles (WMF, EMF) turned into SVG text, which the helper
// program then renders with Qt SVG. Only the helper links the metafile
// libraries: the game never runs them in its own process.
#pragma once

#include <QByteArray>
#include <optional>

namespace raster::detail {

enum class MetafileKind { None, Wmf, Emf };

// SVG document for the metafile, or nothing when it cannot be read.
std::optional<QByteArray> metafileToSvg(const QByteArray& data, MetafileKind kind);

}  // namespace raster::detail
