// tanif33-resgen OUTPUT_FOLDER: writes every generated asset of the program.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "resgen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tanif33-resgen OUTPUT_FOLDER\n");
        return 2;
    }
    // Text is drawn with QtGui's fonts, which need an application object;
    // no display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const char* sub : {"sounds", "cursors", "sprites"})
        if (!QDir().mkpath(folder + "/" + sub)) {
            std::fprintf(stderr, "resgen: cannot create %s/%s\n", argv[1], sub);
            return 1;
        }
    const bool ok = resgen::writeSounds(folder) && resgen::writeCursors(folder) && resgen::writeSheets(folder) &&
                    resgen::writeSplash(folder) && resgen::writeIcon(folder);
    return ok ? 0 : 1;
}
