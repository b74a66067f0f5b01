#include "form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTranslator>
#include <QWindow>

#include "controls.h"
#include "platform/media/help.h"
#include "platform/raster/picture_io.h"
#include "pointers.h"

namespace forms {
namespace {

// The last window shown modeless (the main window): the one in use when a
// box opens before the window system has told which window is active.
QPointer<QWidget> lastModeless;

// Key preview and F1 for every window of the program, and no menu on its
// scroll bars.
class KeyFilter : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        // Qt's own menu of a scroll bar ("Scroll here", "Left edge"...)
        // speaks English in a Spanish game; the game's bars have none, those
        // of its lists and of the help viewer included.
        if (event->type() == QEvent::ContextMenu) return qobject_cast<QScrollBar*>(receiver) != nullptr;
        if (event->type() == QEvent::KeyRelease) {
            Form::noteKeyRelease(receiver, static_cast<QKeyEvent&>(*event));
            return false;
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto& key = static_cast<QKeyEvent&>(*event);
        // A key travels from the focus widget up to its window; act once, at
        // its first stop.
        QWidget* widget = qobject_cast<QWidget*>(receiver);
        if (!widget) return false;
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : widget->window();
        if (widget != first) return false;
        if (key.key() == Qt::Key_F1) {
            if (const int topic = helpTopicFor(widget)) {
                media::showHelpTopic(topic);
                return true;
            }
            return false;
        }
        return Form::previewKey(receiver, key);
    }
};

// Whether the modal `modal` blocks the window `window`: a window modal
// blocks the windows it was opened over (its owner chain), not the others
// (the help viewer).
bool blockedBy(const QWidget& modal, const QWindow& window) {
    for (QWidget* owner = modal.parentWidget(); owner; owner = owner->parentWidget())
        if (owner->window()->windowHandle() == &window) return true;
    return false;
}

// A press on a window that a modal form blocks still makes Qt ask the window
// system to give that window the keyboard (it activates the window pressed,
// blocked or not), and on a bare X display nothing refuses: a quick click on
// the table as a box opens left the box without the keyboard, Enter and Esc
// lost until the player clicked the box. The keyboard goes back to the
// modal form at once.
void keepKeyboardOnModal(QWindow* focused) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!focused || !modal || !modal->isVisible() || modal->windowHandle() == focused) return;
    if (blockedBy(*modal, *focused)) modal->activateWindow();
}

// Qt's own texts (a text box's menu: Deshacer, Cortar, Copiar, Pegar...; the
// help viewer's) in the game's language, from Qt's Spanish translation where
// the system holds it; without it they stay in Qt's English.
void loadSpanishQtTexts() {
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else delete translator;
}

}  // namespace

void installKeyFilter() {
    static KeyFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new KeyFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
        loadSpanishQtTexts();
        if (qobject_cast<QGuiApplication*>(qApp))
            QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, filter, keepKeyboardOnModal);
    }
}

Form::Form(QWidget* owner) : QDialog(owner) {
    installKeyFilter();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    canvas.setObserver(this);
}

Form::~Form() {
    if (canvas.observer() == this) canvas.setObserver(nullptr);
}

void Form::setBorderless(bool on) { setWindowFlag(Qt::FramelessWindowHint, on); }

void Form::showModal() {
    if (!parentWidget()) {
        // Opened over the open modal window, else over the main window. The
        // window the window system last made active is only a last resort:
        // it says so late, and a box answered a moment ago leaves no window
        // active until it does (a window opened then would block nothing);
        // nor may the help viewer, active or not, own a box.
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner && lastModeless && lastModeless->isVisible()) owner = lastModeless;
        if (!owner) owner = QApplication::activeWindow();
        if (owner && owner != this) setParent(owner, windowFlags());
    }
    // Modal to the owner chain only: the help window (no owner) stays usable.
    setWindowModality(Qt::WindowModal);
    move(canvas.left(), canvas.top());
    loaded_ = true;
    // The window in use gets the keyboard back when this one closes: on a
    // bare X display no window manager hands it back, and the keys would
    // reach no window until the next click.
    QPointer<QWidget> previous = QApplication::activeWindow();
    if (!previous || previous == this) previous = parentWidget() ? parentWidget()->window() : nullptr;
    if (!previous && lastModeless && lastModeless != this && lastModeless->isVisible()) previous = lastModeless;
    QPointer<QWidget> previousFocus = QApplication::focusWidget();
    exec();
    // A modal window still open takes it instead: the one under this box
    // (a box opened as that window came up, before it was active) or a box
    // that replaced this one.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* next = modal && modal != this ? modal : previous.data();
    if (next && next->isVisible()) {
        next->activateWindow();
        if (previousFocus && previousFocus->window() == next) previousFocus->setFocus();
    }
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A modal form takes the keyboard as it opens, also when it opens while
    // a mouse button is still held on the window under it.
    if (isModal()) {
        activateWindow();
        if (!focusWidget()) setFocus();
    }
}

void Form::showModeless() {
    loaded_ = true;
    show();
    lastModeless = this;
    // Shown, it takes the keyboard: on a bare X display nothing else gives it.
    activateWindow();
}

void Form::unload() { done(0); }

void Form::done(int result) {
    loaded_ = false;
    QDialog::done(result);
    hide();
}

bool Form::previewKey(QObject* receiver, QKeyEvent& event) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    auto* form = widget ? dynamic_cast<Form*>(widget->window()) : nullptr;
    // A handler that clears the key keeps it from the controls.
    if (!form || !form->keyPreview) return false;
    // A repeat the form does not take goes to none of its controls either.
    if (!form->keyRepeats && form->isRepeat(event)) return true;
    return runKeyPress(form->keyPress, event);
}

void Form::noteKeyRelease(QObject* receiver, const QKeyEvent& event) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (auto* form = widget ? dynamic_cast<Form*>(widget->window()) : nullptr) {
        form->releasedKey_ = event.key();
        form->releasedAt_ = event.timestamp();
    }
}

bool Form::isRepeat(const QKeyEvent& event) const {
    // X repeats a key held down as a release and a press of the same time;
    // Qt marks the pair as a repeat only when it finds both waiting
    // together, which a busy program does not.
    return event.isAutoRepeat() || (event.key() == releasedKey_ && event.timestamp() == releasedAt_);
}

void Form::surfaceChanged(const raster::Surface&, const raster::Rect& dirty) {
    update(dirty.left, dirty.top, dirty.width(), dirty.height());
}

void Form::surfaceLayoutChanged(const raster::Surface&) {
    move(canvas.left(), canvas.top());
    setFixedSize(canvas.width(), canvas.height());
    setHelpContextId(*this, canvas.helpContextId());
    if (pointerOf(*this) != canvas.mousePointer() || pointerIconOf(*this) != canvas.mouseIcon())
        applyPointer(*this, canvas.mousePointer(), canvas.mouseIcon());
}

void Form::surfaceRefresh(const raster::Surface&) {
    if (isVisible()) repaint();
}

void Form::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), qtColor(canvas.backColor()));
    p.drawImage(event->rect().topLeft(), raster::qImageView(canvas.image()), event->rect());
}

void Form::mousePressEvent(QMouseEvent* e) { mouse.press(*e); }
void Form::mouseReleaseEvent(QMouseEvent* e) { mouse.release(*e, rect().contains(e->position().toPoint())); }
void Form::mouseMoveEvent(QMouseEvent* e) { mouse.move(*e); }
void Form::mouseDoubleClickEvent(QMouseEvent* e) { mouse.doubleClick(*e); }

void Form::keyPressEvent(QKeyEvent* event) {
    // Keys reach the form's handler here only without key preview (the
    // filter gave them to it first otherwise). Esc and Enter do nothing by
    // themselves, unlike in a plain dialog.
    if (!keyPreview && (keyRepeats || !isRepeat(*event))) runKeyPress(keyPress, *event);
}

bool Form::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && activate) activate();
    return QDialog::event(event);
}

}  // namespace forms
