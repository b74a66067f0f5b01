// The list every list control the player picks an entry from is built on:
// the list box, the folder list and the file list.
#pragma once

#include <QListWidget>

namespace forms {

// A list the player picks from with the left button and the keys. A press,
// release or double click of another button picks nothing: it neither
// moves the highlight nor opens an entry, and goes no further than the
// list. The focus comes with any press, as with any control.
class ChoiceList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace forms
