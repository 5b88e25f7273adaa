/*
 * Starts a sequence that clears the alpha of UI images and then texts, pausing a frame after each.
 * Three images and two texts take five frames.
 */
#include "menu/DisableAllImagesInScene.hpp"

#include <vector>

#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {
namespace {

template <class T>
std::vector<eng::Ref<T>> shown(eng::Engine& e) {
    // Holds references, not raw pointers, because an element may be destroyed before its turn
    // comes.
    std::vector<eng::Ref<T>> out;
    for (T* g : e.findComponents<T>())
        if (g->isActiveAndEnabled()) out.emplace_back(g);
    return out;
}

template <class T>
void clear(const eng::Ref<T>& g) {
    if (!g) return;
    eng::Color c = g->color();
    c.a = 0;
    g->setColor(c);
}

}  // namespace

void DisableAllImagesInScene::onStart() {
    startSequence(DisableAll());
}

eng::Sequence DisableAllImagesInScene::DisableAll() {
    // Both lists are gathered before the first wait, so elements shown later are left out.
    auto images = shown<eng::Image>(engine());
    auto texts = shown<eng::Text>(engine());
    for (const auto& image : images) {
        clear(image);
        co_await eng::NextFrame{};
    }
    for (const auto& text : texts) {
        clear(text);
        co_await eng::NextFrame{};
    }
}

}  // namespace vastyn
