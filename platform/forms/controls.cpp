#include "controls.h"

#include <QCollator>
#include <QKeyEvent>
#include <cmath>
#include <strings.h>

namespace forms {

QFont qtFont(const raster::Font& f) {
    // The Windows families of the layouts and what stands in for them here.
    static const struct {
        const char* windows;
        const char* local;
    } kMap[] = {
        {"Arial", "Liberation Sans"},        {"MS Sans Serif", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"}, {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},     {"Verdana", "DejaVu Sans"},
    };
    QString family = QString::fromStdString(f.name);
    for (const auto& m : kMap)
        if (strcasecmp(f.name.c_str(), m.windows) == 0) family = m.local;
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::nearbyint(f.size * 96.0 / 72.0))));  // points at 96 dpi
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

QColor qtColor(raster::Color c) { return QColor(raster::redOf(c), raster::greenOf(c), raster::blueOf(c)); }

// --- Label -------------------------------------------------------------------

Label::Label(QWidget* parent) : QLabel(parent) {
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
}

void Label::setCaption(const std::string& text) {
    // Line breaks come as CR LF; a lone CR is not a break of its own.
    setText(QString::fromStdString(text).remove('\r'));
}

std::string Label::caption() const { return text().toStdString(); }

void Label::setLayoutFont(const raster::Font& font) { setFont(qtFont(font)); }

void Label::setColors(raster::Color fore, raster::Color back) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, qtColor(fore));
    pal.setColor(QPalette::Window, qtColor(back));
    setPalette(pal);
}

void Label::setBorderSingle(bool on) {
    setFrameStyle(on ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setLineWidth(1);
}

// --- TextBox -------------------------------------------------------------------

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (change) change();
    });
}

std::string TextBox::text() const { return QLineEdit::text().toStdString(); }

void TextBox::setText(const std::string& text) { QLineEdit::setText(QString::fromStdString(text)); }

void TextBox::keyPressEvent(QKeyEvent* event) {
    int key = keyAscii(*event);
    if (keyPress && key != 0) {
        keyPress(key);
        if (key == 0) return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (lostFocus) lostFocus();
}

// --- ListBox -------------------------------------------------------------------

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (click) click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (dblClick) dblClick();
    });
}

int ListBox::addItem(const std::string& text) {
    const QString t = QString::fromStdString(text);
    int row = count();
    if (sorted_) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // After every entry that does not sort after the new one, so equal
        // keys keep the order they came in.
        row = 0;
        while (row < count() && collator.compare(item(row)->text(), t) <= 0) ++row;
    }
    auto* entry = new QListWidgetItem(t);
    entry->setData(Qt::UserRole, 0);
    const QSignalBlocker quiet(this);  // inserting is not a selection
    insertItem(row, entry);
    newIndex_ = row;
    return row;
}

void ListBox::clearItems() {
    const QSignalBlocker quiet(this);
    clear();
    newIndex_ = -1;
}

std::string ListBox::list(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? entry->text().toStdString() : std::string();
}

int ListBox::itemData(int index) const {
    const QListWidgetItem* entry = item(index);
    return entry ? entry->data(Qt::UserRole).toInt() : 0;
}

void ListBox::setItemData(int index, int value) {
    if (QListWidgetItem* entry = item(index)) entry->setData(Qt::UserRole, value);
}

void ListBox::setListIndex(int index) {
    if (index < -1 || index >= count()) return;
    setCurrentRow(index);  // currentRowChanged runs `click` when it changes
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    int key = keyAscii(*event);
    if (keyPress && key != 0) {
        keyPress(key);
        if (key == 0) return;
    }
    QListWidget::keyPressEvent(event);
}

// --- ScrollBar, Timer -----------------------------------------------------------

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
    setMinimum(0);
    // A direct connection: the handler runs inside setValue or setMaximum.
    connect(this, &QScrollBar::valueChanged, this, [this](int) {
        if (change) change();
    }, Qt::DirectConnection);
}

Timer::Timer(QObject* parent, int intervalMs) : QObject(parent) {
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (tick) tick();
    });
}

void Timer::setEnabled(bool on) {
    if (on)
        timer_.start();
    else
        timer_.stop();
}

}  // namespace forms
