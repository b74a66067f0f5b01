#include "choice_list.h"

#include <QMouseEvent>

namespace forms {
namespace {

// Whether the list's own handling may see the event: a right press would
// otherwise select the entry under it, and a right double click open it.
bool picks(QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) return true;
    event.accept();
    return false;
}

}  // namespace

void ChoiceList::mousePressEvent(QMouseEvent* event) {
    if (picks(*event)) QListWidget::mousePressEvent(event);
}

void ChoiceList::mouseReleaseEvent(QMouseEvent* event) {
    if (picks(*event)) QListWidget::mouseReleaseEvent(event);
}

void ChoiceList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (picks(*event)) QListWidget::mouseDoubleClickEvent(event);
}

}  // namespace forms
