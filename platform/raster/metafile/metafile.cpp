/*
 * Converts a WMF or EMF held in memory into SVG text: libwmf plays a WMF through its SVG device,
 * and emf2svg converts an EMF. metafileToSvg picks the converter by the kind it is given. Each
 * converter copies the bytes into a mutable buffer and returns nothing when its library fails or
 * yields no text.
 */
#include "metafile.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/svg.h>
}
#include <emf2svg.h>

namespace raster::detail {
namespace {

std::optional<QByteArray> wmfToSvg(const QByteArray& data) {
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI* api = nullptr;
    const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api) wmf_api_destroy(api);
        return std::nullopt;
    }
    std::optional<QByteArray> svg;
    // libwmf reads but does not keep the buffer; it wants a mutable pointer.
    std::vector<unsigned char> bytes(data.begin(), data.end());
    wmfD_Rect bbox{};
    float width = 0, height = 0;
    // Playing happens only after open, scan and size all succeed and each side is above 0 and
    // below 1e5; any other size gives nothing.
    if (wmf_mem_open(api, bytes.data(), long(bytes.size())) == wmf_E_None && wmf_scan(api, 0, &bbox) == wmf_E_None &&
        wmf_size(api, &width, &height) == wmf_E_None && width > 0 && height > 0 && width < 1e5 && height < 1e5) {
        wmf_svg_t* device = WMF_SVG_GetData(api);
        device->out = wmf_stream_create(api, nullptr);
        device->Description = const_cast<char*>("picture");
        device->bbox = bbox;
        // Sides are rounded up, so a size of 10.2 by 3.0 becomes 11 by 3.
        device->width = unsigned(std::ceil(width));
        device->height = unsigned(std::ceil(height));
        const bool played = wmf_play(api, 0, &bbox) == wmf_E_None;
        char* text = nullptr;
        unsigned long length = 0;
        // Destroying the stream hands back its text. That text is freed even when the play failed,
        // but it is kept only after a successful play.
        wmf_stream_destroy(api, device->out, &text, &length);
        if (played && text) svg = QByteArray(text, qsizetype(length));
        if (text) wmf_free(api, text);
    }
    wmf_api_destroy(api);
    return svg;
}

std::optional<QByteArray> emfToSvg(const QByteArray& data) {
    generatorOptions options{};
    options.nameSpace = nullptr;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    std::vector<char> bytes(data.begin(), data.end());
    char* out = nullptr;
    size_t length = 0;
    const int ok = emf2svg(bytes.data(), bytes.size(), &out, &length, &options);
    std::optional<QByteArray> svg;
    // Success needs a non-zero result and output that is not empty. The output is freed in every
    // case.
    if (ok && out && length > 0) svg = QByteArray(out, qsizetype(length));
    std::free(out);
    return svg;
}

}  // namespace

std::optional<QByteArray> metafileToSvg(const QByteArray& data, MetafileKind kind) {
    switch (kind) {
    case MetafileKind::Wmf: return wmfToSvg(data);
    case MetafileKind::Emf: return emfToSvg(data);
    // None, or any other value, gives nothing.
    default: return std::nullopt;
    }
}

}  // namespace raster::detail
