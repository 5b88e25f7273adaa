#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// Fades the whole scene's UI out, one element a frame: first every image
// shown when it starts, then every text, each to alpha 0 with its colour kept.
class DisableAllImagesInScene : public eng::Behaviour<DisableAllImagesInScene> {
public:
    void onStart() override;

private:
    eng::Sequence DisableAll();
};

}  // namespace vastyn
