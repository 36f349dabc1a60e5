#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// The system colours the windows are designed in, as a current Windows
// desktop paints them by default.
namespace SystemColors {
inline const QColor BtnFace{240, 240, 240};
inline const QColor Window{255, 255, 255};
inline const QColor WindowText{0, 0, 0};
inline const QColor InactiveBorder{244, 247, 252};
inline const QColor Blue{0, 0, 255};
} // namespace SystemColors

// Gives widget the colour for one role of its palette.
inline void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}
