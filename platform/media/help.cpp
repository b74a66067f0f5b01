#include "platform/media/help.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace media {
namespace {

QString customFolder;
int lastTopic = 0;
// The help viewer: Esc closes it, and the window that was in use when it
// opened gets the keyboard back (a bare X display has no window manager to
// hand it back).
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
};

QPointer<HelpWindow> window;

QString topicFile(int topic) { return QString("%1/%2.html").arg(helpFolder()).arg(topic); }

QString placeholder(int topic) {
    return QString(
               "<html><body><h3>Ayuda de Tanif33</h3>"
               "<p>Tema %1: todavía no hay texto para este tema.</p>"
               "<p><a href=\"index.html\">Índice de la ayuda</a></p></body></html>")
        .arg(topic);
}

}  // namespace

QString helpFolder() {
    return customFolder.isEmpty() ? QCoreApplication::applicationDirPath() + "/help" : customFolder;
}

void setHelpFolder(const QString& folder) { customFolder = folder; }

QString helpPage(int topic) {
    QFile file(topicFile(topic));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : placeholder(topic);
}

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
    window->setSearchPaths({helpFolder()});
    if (QFile::exists(file)) window->setSource(QUrl::fromLocalFile(file));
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
    showPage(helpFolder() + "/index.html", placeholder(0));
    lastTopic = kHelpContents;
}

int lastHelpTopic() { return lastTopic; }
bool helpWindowVisible() { return window && window->isVisible(); }

void closeHelpWindow() {
    if (window) window->close();
}

}  // namespace media
