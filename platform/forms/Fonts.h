#pragma once

// The windows ask for the fonts "宋体" (SimSun) and "MS Sans Serif" by name.
// No Linux font carries those names, so both are mapped to the Song-style
// CJK font that set-up installs. Call once, after the application object
// exists and before any window is made.
void InstallFontSubstitutions();

class QFont;
class QWidget;

// The windows' Song font ("宋体") with a character height in pixels.
QFont SongFont(int pixelHeight, bool bold = false);

// Gives widget and its children the system's font for its kind of widget in
// place of the window's.
void UseSystemFont(QWidget* widget);
