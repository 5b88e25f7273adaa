#pragma once

#include <functional>

#include "platform/core/Core.hpp"
#include "platform/ui/PointerDownHandler.hpp"
#include "platform/ui/PointerUpHandler.hpp"

namespace vastyn {

// A press-and-hold repeater on a button: its callback runs once when a finger
// (or Enter, controller A) goes down, then every 0.15 s of game time while it
// is held. It reacts even while the button is not interactable; the callback
// decides what a step at a limit does.
class PlusOrMinus : public eng::Behaviour<PlusOrMinus>,
                    public eng::PointerDownHandler,
                    public eng::PointerUpHandler {
public:
    static constexpr float kRepeatSeconds = 0.15f;

    void setAction(std::function<void()> action) { _action = std::move(action); }

    void onPointerDown(const eng::PointerEventData& data) override;
    void onPointerUp(const eng::PointerEventData& data) override;
    void onUpdate() override;
    void onDisable() override;

    bool isDown() const { return _isDown; }

private:
    std::function<void()> _action;
    bool _isDown = false;
    float _timeLeft = 0;
};

}  // namespace vastyn
