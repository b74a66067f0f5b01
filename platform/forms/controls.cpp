#include "controls.h"

#include <QCollator>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace forms {

QColor qtColor(raster::Color c) { return QColor(raster::redOf(c), raster::greenOf(c), raster::blueOf(c)); }

int compareNames(const QString& a, const QString& b) {
    // The collator's own locale data, not the system's: under C.UTF-8 the
    // system would put every accented capital after Z.
    static const QCollator spanish = [] {
        QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return spanish.compare(a, b);
}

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

namespace {

// Lays `text` out in lines of `width`, breaking at word boundaries, or
// anywhere in a word that does not fit a line; returns the height.
qreal layOut(QTextLayout& layout, const QString& text, const QFont& font, qreal width, bool anywhere) {
    QString plain = QString(text).remove('\r');
    plain.replace('\n', QChar::LineSeparator);
    layout.setText(plain);
    layout.setFont(font);
    QTextOption option;
    option.setWrapMode(anywhere ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::WordWrap);
    layout.setTextOption(option);
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

}  // namespace

void Label::setWrapAnywhere(bool on) {
    wrapAnywhere_ = on;
    update();
}

int Label::textHeight(const std::string& text, int width) const {
    QTextLayout layout;
    return int(std::ceil(layOut(layout, QString::fromStdString(text), font(), width, wrapAnywhere_)));
}

void Label::paintEvent(QPaintEvent* event) {
    if (!wrapAnywhere_) return QLabel::paintEvent(event);
    QPainter painter(this);
    drawFrame(&painter);
    const QRect area = contentsRect();
    QTextLayout layout;
    layOut(layout, text(), font(), area.width(), true);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setClipRect(area);
    layout.draw(&painter, area.topLeft());
}

// --- TextBox -------------------------------------------------------------------

namespace {

// Takes out of an edit the characters a rule refuses, and keeps at most
// `most` characters. The box puts the edit's result back as this leaves it,
// so a paste keeps what it can; a validator that called the edit invalid
// would throw the whole paste away. The characters are counted once a
// letter written as a base letter and its accent has become the one letter
// they make: the box's own limit counts them before, the accent as one more.
class CharacterRule : public QValidator {
public:
    CharacterRule(std::function<bool(char32_t)> accepted, int most, QObject* parent)
        : QValidator(parent), accepted_(std::move(accepted)), most_(std::max(0, most)) {}

    State validate(QString& input, int& cursor) const override {
        std::u32string before = kept(input.left(cursor));
        std::u32string after = kept(input.mid(cursor));
        // What was put in ends at the cursor: what does not fit is cut from
        // its end, and the text that was there before stays whole.
        if (after.size() > most_) after.resize(most_);
        if (before.size() + after.size() > most_) before.resize(most_ - after.size());
        const QString left = QString::fromStdU32String(before);
        input = left + QString::fromStdU32String(after);
        cursor = int(left.size());
        return Acceptable;
    }

private:
    std::u32string kept(const QString& text) const {
        std::u32string out;
        for (const char32_t c : text.normalized(QString::NormalizationForm_C).toUcs4())
            if (accepted_(c)) out += c;
        return out;
    }

    std::function<bool(char32_t)> accepted_;
    std::size_t most_;
};

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Qt tells of a typed character that the rule took out again as a
        // change back to the same text: that is no change.
        if (text == changedTo_) return;
        changedTo_ = text;
        if (change) change();
    });
}

std::string TextBox::text() const { return QLineEdit::text().toStdString(); }

void TextBox::setText(const std::string& text) { QLineEdit::setText(QString::fromStdString(text)); }

void TextBox::setAcceptedCharacters(std::function<bool(char32_t)> accepted, int maxCharacters) {
    // The rule keeps the limit: the box's own would cut a paste before its
    // accents have joined their letters.
    QLineEdit::setMaxLength(kNoLimit);
    setValidator(new CharacterRule(std::move(accepted), maxCharacters, this));
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    if (!runKeyPress(keyPress, *event)) QLineEdit::keyPressEvent(event);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (lostFocus) lostFocus();
}

// --- ListBox -------------------------------------------------------------------

ListBox::ListBox(QWidget* parent) : ChoiceList(parent) { connectListClicks(*this, click, dblClick); }

int ListBox::addItem(const std::string& text) {
    const QString t = QString::fromStdString(text);
    int row = count();
    if (sorted_) {
        // After every entry that does not sort after the new one, so equal
        // keys keep the order they came in.
        row = 0;
        while (row < count() && compareNames(item(row)->text(), t) <= 0) ++row;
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
    if (!runKeyPress(keyPress, *event)) QListWidget::keyPressEvent(event);
}

// --- ScrollBar, Timer -----------------------------------------------------------

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {
    setMinimum(0);
    // A direct connection: the handler runs inside setValue or setMaximum.
    connect(
        this, &QScrollBar::valueChanged, this,
        [this](int) {
            if (change) change();
        },
        Qt::DirectConnection);
}

// The bar covers every pixel of its rectangle, so that what the table draws
// under it is left out of the repaint, and the bar does not paint itself
// again each time. The style's polish clears the flag: it is set after.
bool ScrollBar::event(QEvent* event) {
    const bool handled = QScrollBar::event(event);
    if (event->type() == QEvent::Polish) setAttribute(Qt::WA_OpaquePaintEvent);
    return handled;
}

void ScrollBar::paintEvent(QPaintEvent* event) {
    // Whatever the style leaves of the rectangle shows the window colour.
    QPainter(this).fillRect(event->rect(), palette().window());
    QScrollBar::paintEvent(event);
}

Timer::Timer(QObject* parent, int intervalMs) : QObject(parent) {
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (tick) tick();
    });
}

void Timer::setEnabled(bool on) {
    if (on) timer_.start();
    else timer_.stop();
}

}  // namespace forms
