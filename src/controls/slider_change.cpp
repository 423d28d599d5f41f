#include "controls/slider_change.h"

#include <QAbstractSlider>
#include <QMetaObject>

#include <memory>
#include <utility>

namespace qiv {

void connectValueChange(QAbstractSlider *slider, QObject *context, std::function<void()> handler)
{
    struct State {
        bool userMoved = false;
        bool queued = false;
    };
    auto state = std::make_shared<State>();
    // Every move the user makes passes through an action before the value is
    // set; an action at the end of the range sets nothing and must not mark
    // the program's next change as the user's.
    QObject::connect(slider, &QAbstractSlider::actionTriggered, context, [slider, state] {
        state->userMoved = slider->sliderPosition() != slider->value();
    });
    QObject::connect(slider, &QAbstractSlider::valueChanged, context, [context, handler, state] {
        if (!std::exchange(state->userMoved, false)) {
            handler();
            return;
        }
        if (std::exchange(state->queued, true))
            return;
        QMetaObject::invokeMethod(
            context,
            [handler, state] {
                state->queued = false;
                handler();
            },
            Qt::QueuedConnection);
    });
}

} // namespace qiv
