#pragma once

#include <vector>

#include "platform/core/Core.hpp"
#include "platform/render/Sprite.hpp"

namespace vastyn {

class ZombieHead;

// The pool of flying heads, on "Zombies". Made one a frame under "DYNAMIC"
// before the first frame; when every head is in the air a new one is made,
// and it joins the pool when it comes back. The pool never shrinks.
class ListZombieHead : public eng::Behaviour<ListZombieHead> {
public:
    // Authored settings.
    eng::Ref<eng::GameObject> prefHead;
    int countHead = 0;

    void onStart() override;

    void PushHead(eng::Vec2 pos, const eng::SpritePtr& spriteHead,
                  const std::vector<eng::SpritePtr>& spritesBoom);
    void SetHead(ZombieHead& head);

    size_t idle() const { return _listZombieHead.size(); }
    int made() const { return _made; }

private:
    eng::Sequence CreatePool();
    ZombieHead* make();

    std::vector<eng::Ref<ZombieHead>> _listZombieHead;
    int _made = 0;
};

}  // namespace vastyn
