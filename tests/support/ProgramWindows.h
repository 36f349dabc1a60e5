#pragma once

#include "CatalogueDsn.h"
#include "FakeOpener.h"
#include "Recorders.h"

#include <QString>

class QWidget;

// The program's objects as start-up makes them: the main window, then the
// data module, then the About box, on a private "qorvan" data source with
// the given rows; message boxes recorded, and the desktop's opener
// replaced by one that records what it is started with. The start-up
// timer runs unless stopTimer.
class ProgramWindows {
public:
    explicit ProgramWindows(const std::string& rowsSql, bool stopTimer = true);
    ~ProgramWindows();

    CatalogueDsn dsn;
    MessageBoxRecorder messages;
    FakeOpener opener;
};

// Typing as a user does: text committed by an input method (any script),
// keys by key events to the widget that has the focus.
void TypeText(QWidget* widget, const QString& text);
void PressEnter(QWidget* widget);
