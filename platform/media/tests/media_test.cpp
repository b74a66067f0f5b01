#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <QtEndian>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/media/help.h"
#include "platform/media/sound.h"
#include "platform/media/system.h"

namespace {

QByteArray le(quint32 v, int bytes) {
    QByteArray b(bytes, 0);
    for (int i = 0; i < bytes; ++i) b[i] = char(v >> (8 * i) & 0xFF);
    return b;
}

// A WAVE image with a foreign chunk before "data", as some writers make.
QByteArray wav(int formatTag, int rate, int bits, int dataBytes) {
    QByteArray fmt = le(formatTag, 2) + le(1, 2) + le(rate, 4) + le(rate * bits / 8, 4) + le(bits / 8, 2) + le(bits, 2);
    QByteArray body = "WAVE" + QByteArray("fmt ") + le(16, 4) + fmt + "LIST" + le(3, 4) + "abc" + QByteArray(1, 0) +
                      "data" + le(dataBytes, 4) + QByteArray(dataBytes, char(0x80));
    return "RIFF" + le(body.size(), 4) + body;
}

TEST(Wav, ReadsTheHeaderPastOtherChunks) {
    const auto info = media::parseWav(wav(1, 11025, 8, 1874));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sampleRate, 11025);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->bitsPerSample, 8);
    EXPECT_NEAR(info->seconds(), 0.17, 0.001);
}

TEST(Wav, RefusesWhatItCannotPlay) {
    EXPECT_FALSE(media::parseWav(wav(3, 11025, 32, 100)));  // float samples
    EXPECT_FALSE(media::parseWav(QByteArray("RIFF")));
    EXPECT_FALSE(media::parseWav(wav(1, 11025, 8, 100).left(30)));  // cut before the data
}

TEST(Sound, AnInstalledOutputReceivesTheRequests) {
    media::RecordingSoundOutput recorder;
    media::setSoundOutput(&recorder);
    media::playSound("a", media::Playback::Background);
    media::playSound("b", media::Playback::Wait);
    media::setSoundOutput(nullptr);
    ASSERT_EQ(recorder.requests.size(), 2u);
    EXPECT_EQ(recorder.requests[0].how, media::Playback::Background);
    EXPECT_EQ(recorder.requests[1].wav, QByteArray("b"));
}

TEST(Sound, WithoutADeviceTheDefaultOutputIsSilent) {
    media::setSoundOutput(nullptr);
    media::playSound(QByteArray("not a sound"), media::Playback::Wait);
    EXPECT_FALSE(media::deviceSoundPlayed());
    if (!QMediaDevices::defaultAudioOutput().isNull()) GTEST_SKIP() << "this machine has a sound device";
    for (auto how : {media::Playback::Wait, media::Playback::Background}) {
        media::playSound(wav(1, 8000, 8, 80000), how);  // ten seconds if it played
        EXPECT_FALSE(media::deviceSoundPlayed());
    }
}

TEST(Help, PagesComeFromTheFolderOrAPlaceholder) {
    QTemporaryDir dir;
    QFile page(dir.path() + "/1020.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<p>Bienvenida</p>");
    page.close();
    media::setHelpFolder(dir.path().toStdString());
    EXPECT_TRUE(media::helpPage(1020).contains("Bienvenida"));
    EXPECT_TRUE(media::helpPage(2112).contains("2112"));
    media::showHelpTopic(2112);
    EXPECT_EQ(media::lastHelpTopic(), 2112);
    EXPECT_TRUE(media::helpWindowVisible());
    media::closeHelpWindow();
    media::setHelpFolder({});
}

// Esc closes the help viewer, whichever of its parts has the keyboard.
TEST(Help, EscClosesTheViewer) {
    media::showHelpTopic(2112);
    ASSERT_TRUE(media::helpWindowVisible());
    QWidget* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Ayuda de Tanif33") viewer = w;
    ASSERT_NE(viewer, nullptr);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(viewer, &esc);
    EXPECT_FALSE(media::helpWindowVisible());
    media::closeHelpWindow();
}

TEST(Help, TheContentsPageOpensInTheSameWindow) {
    QTemporaryDir dir;
    QFile index(dir.path() + "/index.html");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("<p>Indice</p>");
    index.close();
    media::setHelpFolder(dir.path().toStdString());
    media::showHelpTopic(2140);
    media::showHelpContents();
    EXPECT_EQ(media::lastHelpTopic(), media::kHelpContents);
    EXPECT_TRUE(media::helpWindowVisible());
    media::closeHelpWindow();
    media::setHelpFolder({});
}

// The help folder is named by the bytes of its path: in a program folder
// whose name is not UTF-8 (Latin-1 "Tanif33 á") its pages are read, shown,
// and their links followed. By default it is the "help" folder beside the
// executable, whose folder is told by those bytes too.
TEST(Help, AFolderWhoseNameIsNotUtf8IsReadByItsBytes) {
    QTemporaryDir dir;
    const std::filesystem::path folder = std::filesystem::path(dir.path().toStdString()) / "Tanif33 \xE1" / "help";
    std::filesystem::create_directories(folder);
    // Qt's own removal of the temporary folder cannot name this one.
    struct Remove {
        std::filesystem::path folder;
        ~Remove() {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        }
    } remove{folder.parent_path()};
    std::ofstream(folder / "index.html") << "<p>Indice: <a href=\"2112.html\">puzzle</a></p>";
    std::ofstream(folder / "2112.html") << "<p>Elegir la imagen</p>";
    media::setHelpFolder(folder.string());
    EXPECT_TRUE(media::helpPage(2112).contains("Elegir la imagen"));
    media::showHelpContents();
    QTextBrowser* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == "Ayuda de Tanif33") viewer = qobject_cast<QTextBrowser*>(w);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->toPlainText().contains("Indice")) << viewer->toPlainText().toStdString();
    viewer->setSource(QUrl("2112.html"));  // as a click on the link does
    EXPECT_TRUE(viewer->toPlainText().contains("Elegir la imagen")) << viewer->toPlainText().toStdString();
    viewer->backward();
    EXPECT_TRUE(viewer->toPlainText().contains("Indice"));
    media::closeHelpWindow();
    media::setHelpFolder({});

    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(media::programFolder(), program.parent_path().string());
    EXPECT_EQ(media::helpFolder(), program.parent_path().string() + "/help");
}

TEST(System, UserFolderIsCreatedOwnerOnly) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const QString folder = media::userDataFolder();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.startsWith(home.path()));
    struct stat st {};
    ASSERT_EQ(stat(folder.toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A data home that does not exist, outside the home folder, is not made.
TEST(System, UserFolderIsNotMadeBelowAMissingDataHome) {
    QTemporaryDir base;
    const QString missing = base.path() + "/nadie/datos";
    qputenv("XDG_DATA_HOME", missing.toUtf8());
    EXPECT_TRUE(media::userDataFolder().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(base.path() + "/nadie"));
}

// The game lays itself out for the primary screen's whole size: not a fixed
// size, not the desktop that spans both screens, not the second screen. The
// test's display (main) has a primary screen of 1366 x 768 and a second one
// of 1920 x 1080 to its right.
TEST(System, ScreenSizeIsThePrimaryScreensWholeSize) {
    if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "runs on the test's own display";
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the test's display is not in place";
    EXPECT_EQ(media::screenSize(), QSize(1366, 768));
}

}  // namespace

int main(int argc, char** argv) {
    // Headless unless a platform was chosen (test discovery runs without
    // the test environment).
    // The off-screen display gets two screens of sizes no default has.
    const char* platform = getenv("QT_QPA_PLATFORM");
    QTemporaryDir display;
    if (!platform || std::string_view(platform) == "offscreen") {
        const QString config = display.filePath("screens.json");
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [
                {"name": "primary", "x": 0, "y": 0, "width": 1366, "height": 768},
                {"name": "second", "x": 1366, "y": 0, "width": 1920, "height": 1080}]})");
        file.close();
        setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit().constData(), 1);
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("tanif33-media-test");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
