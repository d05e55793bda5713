#pragma once

#include "core/ui.h"

namespace velmor {

// The message boxes and event loop of the running program, on Qt Widgets.
class QtUi final : public Ui {
public:
    int messageBox(const QString& text, int style) override;
    void processEvents() override;
    [[noreturn]] void endProgram() override;
};

} // namespace velmor
