#include "Label.h"

#include <QMouseEvent>

void TLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit Click();
}

// Qt's own handling would take the double-click event for a second press, so
// that its release clicked again.
void TLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
}
