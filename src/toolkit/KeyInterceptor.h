#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

// Offers each key press that reaches `control` to `handler` first: when it returns true the key is taken, else it
// goes on as usual (to the control, then to its dialog: Enter to the default button, Escape to Cancel). The
// interception lives as long as `control`.
void InterceptKeys(QWidget& control, std::function<bool(const QKeyEvent& key)> handler);
