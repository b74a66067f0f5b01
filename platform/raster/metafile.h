// Windows metafiles (WMF, EMF) turned into SVG text, which the picture
// loader then renders with Qt SVG. Internal to the raster layer.
#pragma once

#include <QByteArray>
#include <optional>

namespace raster::detail {

enum class MetafileKind { None, Wmf, Emf };

// Recognises a metafile by its first bytes.
MetafileKind metafileKind(const QByteArray& data);
// SVG document for the metafile, or nothing when it cannot be read.
std::optional<QByteArray> metafileToSvg(const QByteArray& data, MetafileKind kind);

}  // namespace raster::detail
