#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// A button action that goes straight back to the menu.
class ReloadScene : public eng::Behaviour<ReloadScene> {
public:
    void StartReloadScene();
};

}  // namespace vastyn
