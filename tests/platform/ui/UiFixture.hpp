#pragma once

#include <string>
#include <vector>

#include "platform/render/PlatformFixture.hpp"
#include "platform/ui/DragHandler.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerClickHandler.hpp"
#include "platform/ui/PointerDownHandler.hpp"
#include "platform/ui/PointerUpHandler.hpp"

namespace vtest {

// Writes down every pointer event it gets as "<what> <name>".
struct PointerLog {
    std::vector<std::string> lines;
    std::vector<eng::PointerEventData> data;
};

class PointerRecorder : public eng::Behaviour<PointerRecorder>,
                        public eng::PointerDownHandler,
                        public eng::PointerUpHandler,
                        public eng::DragHandler,
                        public eng::PointerClickHandler {
public:
    PointerRecorder(PointerLog* log, std::string name) : log_(log), name_(std::move(name)) {}
    void onPointerDown(const eng::PointerEventData& d) override { note("down", d); }
    void onPointerUp(const eng::PointerEventData& d) override { note("up", d); }
    void onDrag(const eng::PointerEventData& d) override { note("drag", d); }
    void onPointerClick(const eng::PointerEventData& d) override { note("click", d); }

private:
    void note(const char* what, const eng::PointerEventData& d) {
        log_->lines.push_back(std::string(what) + " " + name_);
        log_->data.push_back(d);
    }
    PointerLog* log_;
    std::string name_;
};

// 480 x 270 pixels: the canvas is 1920 x 1080 reference units at a quarter pixel each.
struct UiScene : PlatformFixture {
    UiScene(int w = 480, int hgt = 270) : PlatformFixture(w, hgt), root(&canvas().gameObject()) {}

    // A child rect: centred on `anchor` of its parent, offset by `pos`, in reference units.
    eng::GameObject& element(const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                             eng::GameObject* parent = nullptr, eng::Vec2 anchor = {0.5f, 0.5f}) {
        eng::GameObject& o = h.make(name, parent ? parent : root);
        auto& r = eng::RectTransform::of(o);
        r.setAnchors(anchor, anchor);
        r.setSizeDelta(size);
        r.setAnchoredPosition(pos);
        return o;
    }
    // The same with an image as its touch target.
    eng::GameObject& panel(const std::string& name, eng::Vec2 pos, eng::Vec2 size,
                           eng::GameObject* parent = nullptr) {
        eng::GameObject& o = element(name, pos, size, parent);
        o.addComponent<eng::Image>();
        return o;
    }
    // Screen pixels of a reference position measured from the canvas centre.
    static eng::Vec2 at(eng::Vec2 ref) { return {240 + ref.x * 0.25f, 135 + ref.y * 0.25f}; }

    void press(int id, eng::Vec2 ref) { pointer(id, eng::PointerEvent::Phase::Down, ref); }
    void move(int id, eng::Vec2 ref) { pointer(id, eng::PointerEvent::Phase::Move, ref); }
    void lift(int id, eng::Vec2 ref) { pointer(id, eng::PointerEvent::Phase::Up, ref); }
    void pointer(int id, eng::PointerEvent::Phase p, eng::Vec2 ref) {
        stack.input().injectPointer(id, p, at(ref));
    }
    // A press and release in one frame each.
    void tap(eng::Vec2 ref) {
        press(0, ref);
        h.frame();
        lift(0, ref);
        h.frame();
    }

    eng::GameObject* root;
};

}  // namespace vtest
