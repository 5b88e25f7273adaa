/*
 * Lends tracers out and takes them back. ShowLine takes from the front of the idle list and
 * AddShootingLine puts back at the end, so a line is in the list just while it is idle.
 */
#include "weapons/PoolShootingLine.hpp"

#include "weapons/ShootingLineController.hpp"

namespace vastyn {

void PoolShootingLine::onStart() {
    _poolShootigLineController.reserve(static_cast<size_t>(std::max(countShootingLine, 0)) + 8);
    startSequence(WarmUp());
}

eng::Sequence PoolShootingLine::WarmUp() {
    for (int i = 0; i < countShootingLine; ++i) {
        if (ShootingLineController* line = makeLine()) {
            // Each line joins the pool as it is made, so a shot fired during the warm-up can
            // already use it.
            _poolShootigLineController.emplace_back(line);
            line->gameObject().setActive(false);
        }
        co_await eng::NextFrame{};
    }
}

ShootingLineController* PoolShootingLine::makeLine() {
    const eng::GameObject* tpl = prefShootingLine.get();
    if (!tpl) return nullptr;
    eng::GameObject& copy = engine().instantiate(*tpl, &gameObject());
    auto* line = copy.getComponent<ShootingLineController>();
    if (!line) {
        engine().destroy(copy);
        return nullptr;
    }
    // Counted after the controller is found; a copy without one is destroyed and does not upset
    // showing().
    ++_made;
    return line;
}

void PoolShootingLine::ShowLine(eng::Vec2 a, eng::Vec2 b, float widthLine) {
    ShootingLineController* line = nullptr;
    // An entry whose line is gone reads as null; it is dropped and the next one tried.
    while (!line && !_poolShootigLineController.empty()) {
        line = _poolShootigLineController.front().get();
        _poolShootigLineController.erase(_poolShootigLineController.begin());
    }
    if (!line) line = makeLine();
    if (line) line->StartAnimation(a, b, widthLine);
}

void PoolShootingLine::AddShootingLine(ShootingLineController& line) {
    _poolShootigLineController.emplace_back(&line);
}

}  // namespace vastyn
