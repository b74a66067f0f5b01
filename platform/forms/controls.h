// The standard controls the windows use: labels with word wrap, text boxes,
// list boxes (sorted, with item data), scroll bars and the timer. Texts are
// UTF-8; colours are &H00BBGGRR as everywhere above the platform.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <string>

#include "choice_list.h"
#include "events.h"
#include "platform/raster/fonts.h"
#include "platform/raster/surface.h"

namespace forms {

// The Qt font that stands in for a layout font (the same families and pixel
// sizes the surfaces print with).
using raster::qtFont;
QColor qtColor(raster::Color color);

// Names in the order Spanish readers expect, whatever the system's locale:
// by their letters first, without regard to case or accents (ñ after n),
// then by their accents; names that differ only in case are equal (0).
// Negative, 0 or positive as a sorts before, with or after b.
int compareNames(const QString& a, const QString& b);

// A label: caption wrapped at word boundaries within its width.
class Label : public QLabel {
public:
    explicit Label(QWidget* parent = nullptr);
    void setCaption(const std::string& text);
    std::string caption() const;
    void setLayoutFont(const raster::Font& font);
    void setColors(raster::Color fore, raster::Color back);
    void setBorderSingle(bool on);
    // A word longer than a line (a path) breaks where the line ends instead
    // of running past the label's edge.
    void setWrapAnywhere(bool on);
    // Height in pixels `text` takes in this label's font at `width`, laid
    // out as the label lays out its caption.
    int textHeight(const std::string& text, int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool wrapAnywhere_ = false;
};

// A one-line text box. `change` runs for typed and programmatic changes, only
// when the text differs; `keyPress` sees each typed character first.
class TextBox : public QLineEdit {
public:
    explicit TextBox(QWidget* parent = nullptr);
    std::string text() const;
    void setText(const std::string& text);
    // Characters `accepted` refuses never get into the box: a typed one is
    // not taken, a paste or a text set from code keeps the others, and the
    // cursor stays where it was among them. A letter pasted as a base letter
    // and its accent is judged, and counted, as the one letter they make.
    // The box holds at most `maxCharacters` (the box's own maxLength is no
    // longer used): a typed character beyond them is not taken, a paste
    // keeps what fits.
    void setAcceptedCharacters(std::function<bool(char32_t)> accepted, int maxCharacters = kNoLimit);
    static constexpr int kNoLimit = 32767;  // QLineEdit's own default limit
    std::function<void()> change, lostFocus;
    KeyPressHandler keyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString changedTo_;  // the text `change` last ran for
};

// A list box. Sorted lists insert by text in the order of compareNames,
// after any equal entries; every entry keeps its item data.
class ListBox : public ChoiceList {
public:
    explicit ListBox(QWidget* parent = nullptr);
    void setSorted(bool on) { sorted_ = on; }
    bool sorted() const { return sorted_; }

    int addItem(const std::string& text);  // returns the new entry's index
    int newIndex() const { return newIndex_; }
    void clearItems();
    int listCount() const { return count(); }
    std::string list(int index) const;  // "" outside the list
    int itemData(int index) const;      // 0 outside the list
    void setItemData(int index, int value);
    int listIndex() const { return currentRow(); }  // -1: none
    void setListIndex(int index);                   // runs `click` when it changes

    std::function<void()> click, dblClick;
    KeyPressHandler keyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool sorted_ = false;
    int newIndex_ = -1;
};

// A scroll bar whose `change` runs inside setValue/setMaximum whenever the
// value changes (a maximum below the value pulls the value down with it).
class ScrollBar : public QScrollBar {
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    std::function<void()> change;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The window timer: ticks every `interval` ms while enabled. Ticks missed
// while the thread is busy are not made up.
class Timer : public QObject {
public:
    explicit Timer(QObject* parent = nullptr, int intervalMs = 1000);
    void setEnabled(bool on);
    bool enabled() const { return timer_.isActive(); }
    void setInterval(int ms) { timer_.setInterval(ms); }
    std::function<void()> tick;

private:
    QTimer timer_;
};

}  // namespace forms
