/*
 * Maps the numeric pointer codes to Qt cursors, and keeps each widget's pointer code, icon name
 * and help number as dynamic properties on the widget so they can be read back later. F1 finds its
 * help topic by walking up the parent chain.
 */
#include "pointers.h"

#include <QVariant>
#include <QWidget>

namespace forms {
namespace {

// Empty until setCursorSource is called; until then code 99 gives no cursor.
CursorSource source;

constexpr const char* kPointerProperty = "formsPointer";
constexpr const char* kIconProperty = "formsPointerIcon";
// The name the control libraries give their widgets' topics too: F1 on a
// hosted control finds the control's own topic.
constexpr const char* kHelpProperty = "HelpContextID";

}  // namespace

void setCursorSource(CursorSource s) { source = std::move(s); }

std::optional<QCursor> cursorFor(int pointer, const std::string& icon) {
    switch (pointer) {
    case 1: return QCursor(Qt::ArrowCursor);
    case 9: return QCursor(Qt::SizeHorCursor);
    case 11: return QCursor(Qt::WaitCursor);
    case 12: return QCursor(Qt::ForbiddenCursor);
    case 99: return source ? source(icon) : std::nullopt;
    default: return std::nullopt;
    }
}

void applyPointer(QWidget& widget, int pointer, const std::string& icon) {
    widget.setProperty(kPointerProperty, pointer);
    widget.setProperty(kIconProperty, QString::fromStdString(icon));
    // The code and name are stored even when no cursor results, so pointerOf still reports them;
    // an empty result unsets the cursor.
    if (auto cursor = cursorFor(pointer, icon)) widget.setCursor(*cursor);
    else widget.unsetCursor();
}

// A property never set reads as an invalid QVariant, whose toInt is 0.
int pointerOf(const QWidget& widget) { return widget.property(kPointerProperty).toInt(); }

std::string pointerIconOf(const QWidget& widget) { return widget.property(kIconProperty).toString().toStdString(); }

void setHelpContextId(QWidget& widget, int id) { widget.setProperty(kHelpProperty, id); }

int helpContextId(const QWidget& widget) { return widget.property(kHelpProperty).toInt(); }

// For example, a box with no number inside a form set to 1020 gives 1020.
int helpTopicFor(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (const int id = helpContextId(*widget)) return id;
    return 0;
}

}  // namespace forms
