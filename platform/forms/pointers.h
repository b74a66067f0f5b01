// Mouse pointers by the game's codes: 0 default (a child shows its parent's
// pointer), 9 west-east sizing, 11 hourglass, 12 no drop, 99 a custom cursor
// by name, looked up through the installed cursor source.
#pragma once

#include <QCursor>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace forms {

using CursorSource = std::function<std::optional<QCursor>(const std::string& name)>;
// Installs the lookup of custom cursors (the program's resources).
void setCursorSource(CursorSource source);
// The cursor for a code; empty for 0, and for 99 with an unknown name.
std::optional<QCursor> cursorFor(int pointer, const std::string& icon = {});
// Gives the widget the pointer (0 unsets it, so the parent's shows).
void applyPointer(QWidget& widget, int pointer, const std::string& icon = {});
// The code and name last applied to the widget (0 and "" when none).
int pointerOf(const QWidget& widget);
std::string pointerIconOf(const QWidget& widget);

// Help context number of a widget (0: none, the parent's applies), kept as
// its property "HelpContextID", which the control libraries set on theirs.
void setHelpContextId(QWidget& widget, int id);
int helpContextId(const QWidget& widget);
// The topic F1 opens with the focus on `widget`: its own number, else the
// nearest ancestor's; 0 when none has one.
int helpTopicFor(const QWidget* widget);

}  // namespace forms
