// tanif33-tool controls --out FILE.png [--registry FILE]: a window hosting
// one instance of each control (and the switches and dials the
// personalization window sets up) through the registry file, saved as a
// screenshot.
#include <unistd.h>

#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <climits>
#include <cstdio>
#include <memory>
#include <vector>

#include "command.h"
#include "platform/activex/host.h"

namespace {

using activex::Variant;

// controls.reg beside the program, or (in a build tree, where the tool sits
// two folders down) in a folder above it.
std::string defaultRegistry() {
    // readlink does not end the buffer with a terminator, so the path is built from the returned
    // length n; if readlink fails (n <= 0), the search starts from "./tool" instead.
    char exe[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string folder = n > 0 ? std::string(exe, size_t(n)) : std::string("./tool");
    // Each pass cuts the last path component, so the program's own folder is tried first, then its
    // parent, then the folder above that. Example: /x/build/tools/tool/prog tries
    // /x/build/tools/tool, then /x/build/tools, then /x/build. When no '/' is left, rfind gives
    // npos and substr keeps the whole string.
    for (int up = 0; up < 3; ++up) {
        folder = folder.substr(0, folder.rfind('/'));
        const std::string candidate = folder + "/controls.reg";
        if (::access(candidate.c_str(), R_OK) == 0) return candidate;
    }
    // A bare relative name, resolved against the current directory by whoever opens it.
    return "controls.reg";
}

// One hosted control: where it goes and the puts, in the order the
// personalization window makes them.
struct Placement {
    const char* progId;
    // x and y are relative to the hosting window. A positive width goes to the three-argument
    // move.
    int x, y, width;  // width 0: the control's own
    // The puts are applied in vector order. A name such as "PLista(2)" is split into a name and an
    // index by put().
    std::vector<std::pair<std::string, Variant>> puts;
};

// The vector order is also the creation order of the controls in the window.
std::vector<Placement> layout() {
    auto t = [](const char* s) { return Variant::text(s); };
    auto b = [](bool v) { return Variant::boolean(v); };
    // Numeric puts are narrowed to int16_t for the i2 variant. All values used below, up to 995,
    // fit.
    auto n = [](int v) { return Variant::i2(int16_t(v)); };
    std::vector<Placement> p;
    // One switch for each puzzle kind. Only the first (i == 0) starts with PValor true.
    const char* kinds[] = {"Puzzle de piezas móviles", "Puzzle de piezas deslizantes", "Juego del Tangram"};
    // The three switches sit side by side at x = 30, 230 and 430, all at y 20 and 170 wide.
    for (int i = 0; i < 3; ++i)
        p.push_back({"TaOcxBul.Buleano",
                     30 + 200 * i,
                     20,
                     170,
                     {{"PRotulo", t(kinds[i])}, {"PSonido", b(false)}, {"PValor", b(i == 0)}}});
    p.push_back({"TaOcxSel.Selector",
                 14,
                 77,
                 256,
                 {{"PRotulo", t("Modo de juego")},
                  {"PSonido", b(false)},
                  {"PElemento", n(1)},
                  {"PLista(1)", t("Crear figuras o nuevos modelos")},
                  {"PLista(2)", t("Resolver modelos archivados")}}});
    // In this selector PElemento is put after the list entries, while the one above puts it before
    // them. Each list keeps its own order.
    p.push_back({"TaOcxSel.Selector",
                 14,
                 127,
                 256,
                 {{"PRotulo", t("Fondo del puzzle")},
                  {"PSonido", b(false)},
                  {"PLista(1)", t("Seleccionar una imagen")},
                  {"PLista(2)", t("Números del  1  al  16")},
                  {"PLista(3)", t("Letras de la  A  a la  P")},
                  {"PElemento", n(2)}}});
    // A spin ranging 5..995 in steps of 5, starting at 100, with a three-character length and the
    // mask "##0".
    p.push_back({"TaOcxSpi.Spin",
                 14,
                 185,
                 155,
                 {{"PRotulo", t(" Porcentaje")},
                  {"PSonido", b(false)},
                  {"PVMin", n(5)},
                  {"PVMax", n(995)},
                  {"PIncremento", n(5)},
                  {"PAlignment", n(2)},
                  {"PLongitud", n(3)},
                  {"PValor", n(100)},
                  {"PMascara", t("##0")}}});
    p.push_back({"TaOcxBul.Buleano",
                 285,
                 84,
                 194,
                 {{"PRotulo", t("Permitir el giro de las piezas")}, {"PSonido", b(false)}, {"PValor", b(true)}}});
    p.push_back({"TaOcxBul.Buleano",
                 285,
                 127,
                 194,
                 {{"PRotulo", t("Dibujar el borde de las piezas")}, {"PSonido", b(false)}, {"PValor", b(false)}}});
    // Width 0 makes the control keep its own width, so only x and y are moved.
    p.push_back({"TaOcxPot.Potenciometro", 494, 84, 0, {{"PRotulo", t("Porcentaje")}, {"PValor", n(30)}}});
    p.push_back({"TaOcxBul.Buleano",
                 494,
                 140,
                 148,
                 {{"PRotulo", t("Ventana de información")}, {"PSonido", b(false)}, {"PValor", b(true)}}});
    p.push_back(
        {"TaOcxBul.Buleano", 494, 188, 148, {{"PRotulo", t("Sonido")}, {"PSonido", b(false)}, {"PValor", b(false)}}});
    p.push_back({"TaOcxPot.Potenciometro", 502, 236, 0, {{"PRotulo", t("Velocidad de juego")}, {"PValor", n(75)}}});
    return p;
}

// "PLista(2)" is the indexed put PLista with index 2.
void put(activex::HostedControl& c, const std::string& name, const Variant& value) {
    size_t open = name.find('(');
    if (open == std::string::npos) return c.put(name, value);
    // stoi reads the leading digits after '(' and stops at ')'. For example, "PLista(2)" becomes
    // put("PLista", value, {i2(2)}).
    c.put(name.substr(0, open), value, {Variant::i2(int16_t(std::stoi(name.substr(open + 1))))});
}

tool::ToolCommand controls("controls", "--out FILE.png [--registry FILE]", [](const tool::Args& args) {
    const std::string out = tool::option(args, "--out");
    if (out.empty()) {
        std::fprintf(stderr, "controls: --out FILE.png is required\n");
        return 2;
    }
    // --registry wins; otherwise the file is found next to or above the program.
    activex::ControlHost host(tool::option(args, "--registry", defaultRegistry()));
    QWidget window;
    window.setWindowTitle("controls");
    window.setStyleSheet("background-color: #c0c0c0");
    window.setAutoFillBackground(true);
    // The window size covers the layout; the rightmost controls start at x 494 and 502.
    window.resize(656, 300);
    // hosted owns every created control, so each one stays alive through the screenshot and the
    // count printed at the end.
    std::vector<std::unique_ptr<activex::HostedControl>> hosted;
    for (const Placement& p : layout()) {
        std::string error;
        // On failure create returns nothing and fills error. Any failing control aborts the
        // command with exit 1 and no picture.
        auto control = host.create(p.progId, &window, nullptr, &error);
        if (!control) {
            std::fprintf(stderr, "controls: %s\n", error.c_str());
            return 1;
        }
        try {
            if (p.width > 0) control->move(p.x, p.y, p.width);
            else control->move(p.x, p.y);
            for (const auto& [name, value] : p.puts) put(*control, name, value);
        } catch (const activex::Error& e) {
            std::fprintf(stderr, "controls: %s\n", e.what());
            return 1;
        }
        hosted.push_back(std::move(control));
    }
    window.show();
    // Pending layout and paint events run before the grab, so the controls appear drawn in the
    // screenshot.
    QApplication::processEvents();
    if (!window.grab().save(QString::fromStdString(out), "PNG")) {
        std::fprintf(stderr, "controls: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %d controls, %dx%d\n", out.c_str(), int(hosted.size()), window.width(), window.height());
    return 0;
});

}  // namespace
