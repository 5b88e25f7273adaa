#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// The phone's back key quits at once, from any page, saving nothing. On a
// desktop Escape goes back through the menu instead (see MenuBackNavigation),
// so a stray press never ends the session.
class ExitGame : public eng::Behaviour<ExitGame> {
public:
    void onUpdate() override;
};

}  // namespace vastyn
