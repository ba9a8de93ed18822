/*
 * Puts a callback ahead of a widget's own key handling through a Qt event filter that is a child
 * of the widget and so is deleted with it.
 */
#include "toolkit/KeyInterceptor.h"

#include <utility>

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace {

// An event filter owned by the control it watches.
class KeyInterceptor final : public QObject {
public:
    KeyInterceptor(QWidget& control, std::function<bool(const QKeyEvent&)> handler)
        : QObject(&control), m_handler(std::move(handler)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The type is tested first, because the cast holds only for key events; other events never
        // reach the handler.
        if (event->type() == QEvent::KeyPress && m_handler(*static_cast<QKeyEvent*>(event))) {
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(const QKeyEvent&)> m_handler;
};

} // namespace

void InterceptKeys(QWidget& control, std::function<bool(const QKeyEvent& key)> handler) {
    control.installEventFilter(new KeyInterceptor(control, std::move(handler))); // owned by `control`
}
