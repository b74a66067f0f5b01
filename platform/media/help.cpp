#include "platform/media/help.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/media/system.h"

namespace media {
namespace {

std::string customFolder;
int lastTopic = 0;

// The text of a page of the help folder (UTF-8), none when it cannot be
// read.
std::optional<QString> readPage(const QString& name) {
    const std::filesystem::path path = std::filesystem::path(helpFolder()) / name.toStdString();
    std::error_code error;
    if (name.isEmpty() || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    if (!(bytes << file.rdbuf())) return std::nullopt;
    return QString::fromStdString(bytes.str());
}

// The help viewer: Esc closes it, and the window that was in use when it
// opened gets the keyboard back (a bare X display has no window manager to
// hand it back). Pages and the links between them are named by their file
// names alone and read from the help folder by the bytes of its path, which
// Qt's own file reading could not name when it is not UTF-8.
class HelpWindow : public QTextBrowser {
public:
    QPointer<QWidget> opener;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QTextBrowser::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        QTextBrowser::closeEvent(event);
        if (opener && opener->isVisible()) opener->activateWindow();
    }
    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::HtmlResource)
            if (std::optional<QString> page = readPage(name.fileName())) return *page;
        return QTextBrowser::loadResource(type, name);
    }
};

QPointer<HelpWindow> window;

QString topicFile(int topic) { return QString("%1.html").arg(topic); }

QString placeholder(int topic) {
    return QString(
               "<html><body><h3>Ayuda de Tanif33</h3>"
               "<p>Tema %1: todavía no hay texto para este tema.</p>"
               "<p><a href=\"index.html\">Índice de la ayuda</a></p></body></html>")
        .arg(topic);
}

}  // namespace

std::string helpFolder() { return customFolder.empty() ? programFolder() + "/help" : customFolder; }

void setHelpFolder(const std::string& folder) { customFolder = folder; }

QString helpPage(int topic) { return readPage(topicFile(topic)).value_or(placeholder(topic)); }

namespace {

void showPage(const QString& file, const QString& fallback) {
    if (!window) {
        // A top-level window without an owner: a modal window blocks only
        // its own owners, so the help stays usable beside it.
        window = new HelpWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle("Ayuda de Tanif33");
        window->setOpenLinks(true);
        window->resize(560, 420);
    }
    if (QWidget* active = QApplication::activeWindow(); active && active != window) window->opener = active;
    if (readPage(file)) window->setSource(QUrl(file));
    else window->setHtml(fallback);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

void showHelpTopic(int topic) {
    showPage(topicFile(topic), placeholder(topic));
    lastTopic = topic;
}

void showHelpContents() {
    showPage("index.html", placeholder(0));
    lastTopic = kHelpContents;
}

int lastHelpTopic() { return lastTopic; }
bool helpWindowVisible() { return window && window->isVisible(); }

void closeHelpWindow() {
    if (window) window->close();
}

}  // namespace media
