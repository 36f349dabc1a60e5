#pragma once

#include "platform/forms/MessageBox.h"

#include <QString>

#include <functional>
#include <vector>

// While it lives, message boxes are recorded instead of shown; a test may
// also run something at the moment a box would be shown.
class MessageBoxRecorder {
public:
    struct Box {
        QString text;
        QString caption;
        TMessageIcon icon;
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder();

    std::vector<Box> boxes;
    std::function<void()> whileShown;
};
