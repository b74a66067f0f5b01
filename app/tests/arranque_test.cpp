// Starts the test build of the program (tanif33-prueba: every message box is
// answered with Aceptar and the program ends after its start-up) in a
// prepared program folder, and checks the files it leaves and the messages
// it showed (TANIF33_AUTOTEST_LOG).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/files.h"
#include "shell/carpetas.h"

namespace {

const QStringList kImagenes = {"Atardecer.jpg", "Globos.jpg", "Jardin.bmp", "Vitral.jpg"};

QByteArray Lee(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Escribe(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The quoted lines of a state or settings file, without quotes.
std::vector<std::string> Lineas(const QString& ruta) {
    std::vector<std::string> lineas;
    for (const QByteArray& l : Lee(ruta).split('\n')) {
        QByteArray t = l.trimmed();
        if (t.size() >= 2 && t.startsWith('"') && t.endsWith('"'))
            lineas.push_back(t.mid(1, t.size() - 2).toStdString());
    }
    return lineas;
}

void EscribeLineas(const QString& ruta, const std::vector<std::string>& lineas) {
    QByteArray bytes;
    for (const auto& l : lineas) bytes += "\"" + QByteArray::fromStdString(l) + "\"\r\n";
    Escribe(ruta, bytes);
}

// The settings file with the game kind in columns 1-2, sound off.
void EligeJuego(const QString& carpeta, int juego) {
    std::string linea = std::to_string(juego) + "0 050-1";
    linea.resize(125, ' ');
    EscribeLineas(carpeta + "/TnF33.ini", {linea});
}

struct Tablero {
    std::vector<std::pair<int, int>> casillas, casillasFinales;  // per tile, 1..N
};

// Tiles of a sliding state file: the cells they lie on now and at home, as
// (column, row), taken from the distinct coordinates of the home places.
Tablero LeeTablero(const std::vector<std::string>& lineas) {
    const std::string& cabecera = lineas.at(4);
    const int num = std::stoi(cabecera.substr(52, 3));
    const std::string& piezas = lineas.at(5);
    std::vector<int> x, y, xf, yf;
    for (int i = 0; i < num; ++i) {
        const std::string e = piezas.substr(std::size_t(23 * i), 23);
        x.push_back(std::stoi(e.substr(0, 4)));
        y.push_back(std::stoi(e.substr(4, 4)));
        xf.push_back(std::stoi(e.substr(10, 4)));
        yf.push_back(std::stoi(e.substr(14, 4)));
    }
    std::set<int> cols(xf.begin(), xf.end()), rows(yf.begin(), yf.end());
    auto indice = [](const std::set<int>& s, int v) { return int(std::distance(s.begin(), s.find(v))); };
    Tablero t;
    for (int i = 0; i < num; ++i) {
        t.casillas.push_back({indice(cols, x[std::size_t(i)]), indice(rows, y[std::size_t(i)])});
        t.casillasFinales.push_back({indice(cols, xf[std::size_t(i)]), indice(rows, yf[std::size_t(i)])});
    }
    return t;
}

// A sliding board can be solved when the parity of the permutation of the
// cells (hole included) equals the parity of the hole's distance from home.
bool Resoluble(const Tablero& t) {
    const int lado = 5;
    auto numero = [&](std::pair<int, int> c) { return c.second * lado + c.first; };
    std::vector<int> destino(lado * lado, -1);  // cell now -> cell at home
    std::set<int> libres, libresFinal;
    for (int c = 0; c < lado * lado; ++c) libres.insert(c), libresFinal.insert(c);
    for (std::size_t i = 0; i < t.casillas.size(); ++i) {
        destino[std::size_t(numero(t.casillas[i]))] = numero(t.casillasFinales[i]);
        libres.erase(numero(t.casillas[i]));
        libresFinal.erase(numero(t.casillasFinales[i]));
    }
    if (libres.size() != 1 || libresFinal.size() != 1) return false;
    const int hueco = *libres.begin(), huecoFinal = *libresFinal.begin();
    destino[std::size_t(hueco)] = huecoFinal;
    int inversiones = 0;
    for (int a = 0; a < lado * lado; ++a)
        for (int b = a + 1; b < lado * lado; ++b) inversiones += destino[std::size_t(a)] > destino[std::size_t(b)];
    const int distancia = std::abs(hueco % lado - huecoFinal % lado) + std::abs(hueco / lado - huecoFinal / lado);
    return (inversiones + distancia) % 2 == 0;
}

class Arranque : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char nombre[] = "arranque_test";
        static char* argv[] = {nombre, nullptr};
        if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    }

    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        carpeta_ = dir_.path() + "/Tanif33";
        ASSERT_TRUE(QDir().mkpath(carpeta_ + "/Archivo"));
        ASSERT_TRUE(QDir().mkpath(carpeta_ + "/Imagenes"));
        ASSERT_TRUE(QFile::copy(TANIF33_PROGRAMA, carpeta_ + "/tanif33"));
        QFile(carpeta_ + "/tanif33").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_TRUE(QFile::copy(TANIF33_MODELOS, carpeta_ + "/Archivo/Modelos.tpu"));
        for (const QString& imagen : kImagenes)
            ASSERT_TRUE(QFile::copy(QString(TANIF33_IMAGENES_DIR) + "/" + imagen, carpeta_ + "/Imagenes/" + imagen));
    }

    // Runs the program once; returns the messages it showed, "title|text".
    std::vector<std::string> Arranca() {
        const QString registro = dir_.path() + "/mensajes.log";
        QFile::remove(registro);
        QProcess programa;
        auto entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert("QT_QPA_PLATFORM", "offscreen");
        entorno.insert("TANIF33_AUTOTEST_LOG", registro);
        entorno.insert("XDG_DATA_HOME", dir_.path() + "/datos");
        programa.setProcessEnvironment(entorno);
        programa.start(carpeta_ + "/tanif33", {});
        EXPECT_TRUE(programa.waitForFinished(120000));
        EXPECT_EQ(programa.exitCode(), 0) << programa.readAllStandardError().toStdString();
        std::vector<std::string> mensajes;
        for (const QByteArray& l : Lee(registro).split('\n'))
            if (!l.isEmpty()) mensajes.push_back(l.toStdString());
        return mensajes;
    }

    static bool Contiene(const std::vector<std::string>& mensajes, const std::string& texto) {
        return std::any_of(mensajes.begin(), mensajes.end(),
                           [&](const std::string& m) { return m.find(texto) != std::string::npos; });
    }

    QString Estado(int juego) const { return carpeta_ + "/TNF" + QString::number(juego) + "33.INI"; }

    QTemporaryDir dir_;
    QString carpeta_;
};

// From an empty work folder each kind starts its default game and writes its
// state file at once; a second start resumes it without a message. The
// moving-pieces game takes its picture in the personalization window: the
// first of the folder, 800 x 600, whose count list starts at 6 x 6.
TEST_F(Arranque, EachKindStartsItsDefaultGameAndResumesIt) {
    const struct {
        int juego;
        int piezas;
    } casos[] = {{21, 36}, {22, 24}, {23, 7}};
    bool primero = true;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.juego);
        if (!primero) EligeJuego(carpeta_, caso.juego);
        const auto mensajes = Arranca();
        if (primero) {
            EXPECT_TRUE(Contiene(mensajes, "No  se  encuentra  el  fichero de inicialización  TnF33.ini"));
            // A new settings file holds game 21, sound off, speed 50 and the
            // information window off.
            const auto ajustes = Lineas(carpeta_ + "/TnF33.ini");
            ASSERT_EQ(ajustes.size(), 1u);
            EXPECT_EQ(ajustes[0].substr(0, 9), "210 0500 ");
        }
        EXPECT_TRUE(Contiene(mensajes, "No se encuentra el archivo de inicialización " + carpeta_.toStdString()));
        EXPECT_TRUE(Contiene(mensajes, "Bienvenido a Tanif33|Si   desea"));
        primero = false;
        const auto lineas = Lineas(Estado(caso.juego));
        ASSERT_EQ(lineas.size(), 7u);
        EXPECT_EQ(std::stoi(lineas[4].substr(52, 3)), caso.piezas);
        EXPECT_EQ(lineas[4].substr(87, 2), std::to_string(caso.juego));
        EXPECT_EQ(lineas[4].substr(0, 9), "MiNombre ");
        if (caso.juego == 21) {
            EXPECT_EQ(lineas[2], "Atardecer.jpg");  // the first sample picture
        }
        if (caso.juego == 22) {
            EXPECT_TRUE(Resoluble(LeeTablero(lineas)));
        }

        const QByteArray guardado = Lee(Estado(caso.juego));
        const auto otraVez = Arranca();
        EXPECT_FALSE(Contiene(otraVez, "Error en la carga"));
        EXPECT_TRUE(Contiene(otraVez, "Bienvenido a Tanif33"));
        EXPECT_EQ(Lee(Estado(caso.juego)), guardado);
    }
}

// A state file whose picture was deleted is kept as ".bak" and a new game
// starts with another picture.
TEST_F(Arranque, AStateWhosePictureIsGoneIsKeptAsideAndANewGameStarts) {
    Arranca();
    const QByteArray antes = Lee(Estado(21));
    ASSERT_FALSE(antes.isEmpty());
    ASSERT_TRUE(QFile::remove(carpeta_ + "/Imagenes/Atardecer.jpg"));
    const auto mensajes = Arranca();
    EXPECT_TRUE(Contiene(mensajes, "No se puede cargar la imagen"));
    EXPECT_EQ(Lee(Estado(21) + ".bak"), antes);
    const auto lineas = Lineas(Estado(21));
    ASSERT_EQ(lineas.size(), 7u);
    EXPECT_EQ(lineas[2], "Globos.jpg");
}

// A sliding board made unsolvable (two tiles exchanged) is reshuffled into a
// solvable one with its message.
TEST_F(Arranque, AnUnsolvableSlidingBoardIsReshuffled) {
    EligeJuego(carpeta_, 22);
    Arranca();
    auto lineas = Lineas(Estado(22));
    ASSERT_EQ(lineas.size(), 7u);
    std::string& piezas = lineas[5];
    const std::string primera = piezas.substr(0, 8);
    piezas.replace(0, 8, piezas.substr(23, 8));
    piezas.replace(23, 8, primera);
    ASSERT_FALSE(Resoluble(LeeTablero(lineas)));
    EscribeLineas(Estado(22), lineas);
    const QByteArray sinSolucion = Lee(Estado(22));

    const auto mensajes = Arranca();
    EXPECT_TRUE(Contiene(mensajes, "Configuración sin solución|Este puzzle no tiene solución"));
    EXPECT_TRUE(Resoluble(LeeTablero(Lineas(Estado(22)))));
    // The player's board is kept before the new one replaces it, and the
    // message names the copy.
    EXPECT_EQ(Lee(Estado(22) + ".bak"), sinSolucion);
    EXPECT_TRUE(Contiene(mensajes, "Se ha guardado una copia en " + Estado(22).toStdString() + ".bak ."));
}

// Moves the solution places of a moving-pieces state of rectangles to the
// cells its header's picture size, zoom and count give, as a new game
// there would have them.
void PiezasEnSusCasillas(std::vector<std::string>& lineas) {
    const std::string& cabecera = lineas.at(4);
    const int zoom = std::stoi(cabecera.substr(44, 3));
    const int lado = std::stoi(cabecera.substr(47, 3));
    const int ancho = std::stoi(cabecera.substr(79, 4)) * zoom / 100 / lado;
    const int alto = std::stoi(cabecera.substr(83, 4)) * zoom / 100 / lado;
    char lugar[32];
    for (int i = 0; i < lado * lado; ++i) {
        std::snprintf(lugar, sizeof lugar, "%04d%04d", i % lado * ancho, i / lado * alto);
        lineas.at(5).replace(std::size_t(23 * i + 10), 8, lugar);
    }
}

// The moving-pieces picture at play size must lie within 320..1024 x
// 240..768, limits included: the 800 x 600 picture at 40 % is accepted; at
// 30 % or 130 % it is refused once it is read, with its size, and the
// personalization window asks for another: the file is not damaged.
TEST_F(Arranque, ThePictureLimitsOfTheMovingPiecesGame) {
    Arranca();
    const auto original = Lineas(Estado(21));
    ASSERT_EQ(original.size(), 7u);
    const struct {
        std::size_t columna;
        const char* valor;
        bool rechazada;
    } casos[] = {{45, "040", false}, {45, "030", true}, {45, "130", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.valor);
        auto lineas = original;
        lineas[4].replace(caso.columna - 1, std::strlen(caso.valor), caso.valor);
        PiezasEnSusCasillas(lineas);
        EscribeLineas(Estado(21), lineas);
        const QByteArray escrito = Lee(Estado(21));
        QFile::remove(Estado(21) + ".bak");
        const auto mensajes = Arranca();
        EXPECT_EQ(Contiene(mensajes, "Imagen no válida|"), caso.rechazada);
        EXPECT_EQ(Contiene(mensajes, "( 240 x 180 pixels )"), caso.valor == std::string("030"));
        EXPECT_EQ(Contiene(mensajes, "( 1040 x 780 pixels )"), caso.valor == std::string("130"));
        EXPECT_FALSE(Contiene(mensajes, "porque está dañado"));
        if (!caso.rechazada) {
            EXPECT_EQ(Lee(Estado(21)), escrito);
            EXPECT_FALSE(QFile::exists(Estado(21) + ".bak"));
        }
    }
}

// A program folder whose name is not valid UTF-8 (Latin-1 "Tanif33 á") is
// the program's own folder, by the bytes of its name: the settings and
// state files are read and written there, and the messages name it, never
// the root. (The sliding tiles with numbers: they need no picture.)
TEST_F(Arranque, AProgramFolderWhoseNameIsNotUtf8IsItsOwn) {
    namespace fs = std::filesystem;
    const fs::path nombrada = carpeta_.toStdString();
    const fs::path latina = nombrada.parent_path() / "Tanif33 \xE1";
    fs::rename(nombrada, latina);
    fs::create_directory_symlink(latina.filename(), nombrada);  // the fixture's name reaches it
    // Qt's own removal of the temporary folder cannot name this one.
    struct Borra {
        fs::path carpeta;
        ~Borra() {
            std::error_code ec;
            fs::remove_all(carpeta, ec);
        }
    } borra{latina};
    EligeJuego(carpeta_, 22);
    const auto mensajes = Arranca();
    // The box (and its log) shows the name's bytes as best it can.
    const std::string mostrada = QString::fromStdString(latina.string()).toStdString();
    EXPECT_TRUE(Contiene(mensajes, "No se encuentra el archivo de inicialización " + mostrada + "/TNF2233.INI"));
    EXPECT_FALSE(Contiene(mensajes, " /TNF"));
    EXPECT_TRUE(fs::is_regular_file(latina / "TNF2233.INI"));
    EXPECT_EQ(Lineas(Estado(22)).size(), 7u);
}

// A copy started on a work folder that another running copy holds says so
// and ends at once, having written nothing; once the other has ended, the
// game starts.
TEST_F(Arranque, ASecondCopyOnTheSameFolderSaysSoAndWritesNothing) {
    const auto listado = [this] { return QDir(carpeta_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); };
    const QString bloqueo = carpeta_ + "/" + tanif::kArchivoBloqueo;
    {
        rt::FileLock otraCopia;
        ASSERT_EQ(otraCopia.take(bloqueo.toStdString()), rt::FileLock::Outcome::Taken);
        const QStringList antes = listado();
        const auto mensajes = Arranca();
        ASSERT_EQ(mensajes.size(), 1u);
        EXPECT_TRUE(Contiene(mensajes, "Carpeta de trabajo|Tanif33 ya está abierto con la carpeta de trabajo " +
                                           carpeta_.toStdString() + "/ :  siga jugando en esa ventana."));
        EXPECT_EQ(listado(), antes);
        EXPECT_EQ(Lee(bloqueo), QByteArray::number(qint64(QCoreApplication::applicationPid())) + "\n");
    }
    const auto mensajes = Arranca();
    EXPECT_TRUE(Contiene(mensajes, "Bienvenido a Tanif33"));
    EXPECT_EQ(Lineas(Estado(21)).size(), 7u);
    EXPECT_FALSE(QFile::exists(bloqueo));  // let go when it ended
}

}  // namespace
