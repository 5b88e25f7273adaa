/*
 * The pool works as a queue: PushHead() takes the head that has been idle longest from the front,
 * and SetHead() puts one back at the end. CreatePool() fills it across frames through make(),
 * which PushHead() also uses when the queue runs dry.
 */
#include "zombies/ListZombieHead.hpp"

#include <algorithm>

#include "zombies/ZombieHead.hpp"

namespace vastyn {

void ListZombieHead::onStart() {
    // The pool is warm before the first heads fly, and grows without a new buffer.
    _listZombieHead.reserve(static_cast<size_t>(std::max(0, countHead)) * 2);
    startSequence(CreatePool());
}

// Gives the new head a pointer to this pool, through which it can hand itself back. Null without a
// prefab or when the copy has no ZombieHead.
ZombieHead* ListZombieHead::make() {
    if (!prefHead) return nullptr;
    eng::GameObject* dynamic = engine().find("DYNAMIC");
    eng::GameObject& copy = engine().instantiate(*prefHead, dynamic);
    ++_made;
    ZombieHead* head = copy.getComponent<ZombieHead>();
    if (head) head->setListZombieHead(this);
    return head;
}

eng::Sequence ListZombieHead::CreatePool() {
    for (int i = 0; i < countHead; ++i) {
        if (ZombieHead* head = make()) {
            _listZombieHead.push_back(head);
            head->gameObject().setActive(false);
        }
        co_await eng::NextFrame{};
    }
}

void ListZombieHead::PushHead(eng::Vec2 pos, const eng::SpritePtr& spriteHead,
                              const std::vector<eng::SpritePtr>& spritesBoom) {
    ZombieHead* head = nullptr;
    // An entry whose head no longer exists reads as null; it is dropped and the next one tried.
    while (!head && !_listZombieHead.empty()) {
        head = _listZombieHead.front().get();
        _listZombieHead.erase(_listZombieHead.begin());
    }
    if (!head) head = make();
    if (head) head->Push(pos, spriteHead, spritesBoom);
}

void ListZombieHead::SetHead(ZombieHead& head) {
    _listZombieHead.emplace_back(&head);
}

}  // namespace vastyn
