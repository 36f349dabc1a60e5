#pragma once

#include <QFlags>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// Which edges of its parent a control keeps its distance to when the parent
// is resized. A control anchored to both left and right (or top and bottom)
// stretches; anchored to right (or bottom) alone it moves.
enum class TAnchor { Left = 1, Top = 2, Right = 4, Bottom = 8 };
Q_DECLARE_FLAGS(TAnchors, TAnchor)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnchors)

// Keeps control's distances to the anchored edges of its parent as they are at
// the parent's design size, whatever size the parent takes.
class TAnchorsHelper : public QObject {
public:
    static void Anchor(QWidget* control, TAnchors anchors, QSize parentDesignSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TAnchorsHelper(QWidget* control, TAnchors anchors, QSize parentDesignSize);
    void Apply(QSize parentSize);

    QWidget* control_;
    TAnchors anchors_;
    QRect design_;
    QSize parentDesign_;
};
