// picture FILE... [--size WxH]: loads each picture file as the game does
// (metafiles by name in the helper program, the others by their first bytes),
// decoded for a table of WxH when given, and prints one line per file:
//   "FILE: 720 x 720 (real 8000 x 8000)"
//   "FILE: cannot be loaded (damaged or truncated picture)"
// Exit status 0 when every file loaded, 1 otherwise.
#include <cstdio>
#include <string>

#include "command.h"
#include "platform/raster/picture_io.h"

namespace {

bool tamano(const std::string& texto, QSize& size) {
    int w = 0, h = 0;
    char x = 0, resto = 0;
    if (std::sscanf(texto.c_str(), "%d%c%d%c", &w, &x, &h, &resto) != 3 || (x != 'x' && x != 'X') || w < 1 || h < 1)
        return false;
    size = QSize(w, h);
    return true;
}

int imagenes(const tool::Args& args) {
    QSize needed;
    const std::string size = tool::option(args, "--size");
    if (!size.empty() && !tamano(size, needed)) {
        std::fprintf(stderr, "usage: picture FILE... [--size WxH]\n");
        return 2;
    }
    int archivos = 0;
    bool todas = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--size") {
            ++i;
            continue;
        }
        ++archivos;
        const raster::LoadResult r = raster::loadPicture(args[i], needed);
        if (r)
            std::printf("%s: %d x %d (real %d x %d)\n", args[i].c_str(), r.picture->width(), r.picture->height(),
                        r.realSize.width(), r.realSize.height());
        else std::printf("%s: cannot be loaded (%s)\n", args[i].c_str(), raster::loadErrorText(r.error));
        todas = todas && bool(r);
    }
    if (archivos == 0) {
        std::fprintf(stderr, "usage: picture FILE... [--size WxH]\n");
        return 2;
    }
    return todas ? 0 : 1;
}

tool::ToolCommand picture("picture", "FILE... [--size WxH]", imagenes);

}  // namespace
