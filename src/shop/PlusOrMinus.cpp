#include "shop/PlusOrMinus.hpp"

namespace vastyn {

void PlusOrMinus::onPointerDown(const eng::PointerEventData&) {
    if (_action) _action();
    _isDown = true;
}

void PlusOrMinus::onPointerUp(const eng::PointerEventData&) {
    _isDown = false;
    _timeLeft = 0;
}

void PlusOrMinus::onUpdate() {
    if (!_isDown) return;
    _timeLeft += engine().time().deltaTime();
    if (_timeLeft >= kRepeatSeconds) {
        if (_action) _action();
        _timeLeft = 0;
    }
}

// A page closed under a held finger never hears it lift.
void PlusOrMinus::onDisable() {
    _isDown = false;
    _timeLeft = 0;
}

}  // namespace vastyn
