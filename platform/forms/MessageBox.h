#pragma once

#include <QString>

#include <functional>

enum class TMessageIcon { None, Error };

// Shows a message box with an OK button and no owner window, and returns when
// the user has closed it. The box does not block the program's other windows:
// the caller waits in a local event loop while they stay usable.
void ShowMessageBox(const QString& text, const QString& caption, TMessageIcon icon);

// Tests put their own presenter in place to see the box without blocking;
// SetMessageBoxPresenter(nullptr) restores the real one.
using MessageBoxPresenter = std::function<void(const QString& text, const QString& caption, TMessageIcon icon)>;
void SetMessageBoxPresenter(MessageBoxPresenter presenter);
