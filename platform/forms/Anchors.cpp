/*
 * Keeps a control at its design distances from chosen edges of its parent. A helper, parented to
 * the control and so destroyed with it, filters the parent's resize events. On each resize it
 * rebuilds the control's rectangle from the recorded design geometry.
 */
#include "Anchors.h"

#include <QEvent>
#include <QWidget>

void TAnchorsHelper::Anchor(QWidget* control, TAnchors anchors, QSize parentDesignSize)
{
    new TAnchorsHelper(control, anchors, parentDesignSize);
}

TAnchorsHelper::TAnchorsHelper(QWidget* control, TAnchors anchors, QSize parentDesignSize)
    : QObject(control), control_(control), anchors_(anchors), design_(control->geometry()),
      parentDesign_(parentDesignSize)
{
    // The control must already have a parent. The first Apply covers a parent whose size already
    // differs from its design size.
    control->parentWidget()->installEventFilter(this);
    Apply(control->parentWidget()->size());
}

bool TAnchorsHelper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == control_->parentWidget())
        Apply(control_->parentWidget()->size());
    // Returning false lets the parent handle its resize as usual.
    return false;
}

void TAnchorsHelper::Apply(QSize parentSize)
{
    // QRect's right() is left + width - 1, hence the - 1. Example: with a parent design width of
    // 400 and a control at left 10 with width 100, the gap is 290. At width 500, a stretched
    // control gets width 200 and a moved one gets left 110.
    const int rightGap = parentDesign_.width() - design_.right() - 1;
    const int bottomGap = parentDesign_.height() - design_.bottom() - 1;
    QRect rect = design_;
    if (anchors_.testFlag(TAnchor::Right)) {
        if (anchors_.testFlag(TAnchor::Left))
            rect.setWidth(parentSize.width() - rightGap - design_.left());
        else
            rect.moveLeft(parentSize.width() - rightGap - design_.width());
    }
    if (anchors_.testFlag(TAnchor::Bottom)) {
        if (anchors_.testFlag(TAnchor::Top))
            rect.setHeight(parentSize.height() - bottomGap - design_.top());
        else
            rect.moveTop(parentSize.height() - bottomGap - design_.height());
    }
    control_->setGeometry(rect);
}
