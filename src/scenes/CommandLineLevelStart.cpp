#include "scenes/CommandLineLevelStart.hpp"

#include "core/Data.hpp"
#include "core/LoadScreenController.hpp"
#include "menu/LevelSelection.hpp"
#include "menu/MenuPaths.hpp"
#include "menu/PlayLevel.hpp"

namespace vastyn {

eng::Sequence CommandLineLevelStart::WaitForMenuThenStart() {
    // The menu's opening fade owns the fader until it ends; the play button's
    // fade on top of it would have the two fight over the screen.
    auto* fader = engine().componentAt<LoadScreenController>(menu::kMainCanvas);
    eng::Ref<eng::Image> image = fader ? fader->imageLoadScreen : nullptr;
    while (image && image->gameObject().activeInHierarchy()) co_await eng::NextFrame{};
    auto* selection = engine().componentAt<LevelSelection>(menu::kMainMenu);
    auto* play = engine().componentAt<PlayLevel>(menu::kMainCamera);
    if (!selection || !play) co_return;
    selection->ShowLevel(level, false);
    play->PlaySelectLevel();
    if (!tutorial)
        if (auto* data = engine().componentAt<Data>(menu::kData)) data->tutorial = false;
}

}  // namespace vastyn
