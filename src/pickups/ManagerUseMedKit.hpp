#pragma once

#include <string>

#include "platform/core/Core.hpp"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace vastyn {

// The level's med-kit button and its counter: the saved stock of standard
// med kits ("99+" from 100), the button off when there is none. Each kit used
// comes off the stock and is saved at once.
class ManagerUseMedKit : public eng::Behaviour<ManagerUseMedKit> {
public:
    static constexpr int kShownMost = 99;

    // Authored settings.
    eng::Ref<eng::Text> textCounterMedKit;
    eng::Ref<eng::Button> buttonUseMedKit;
    // The badge behind the counter, if any: hidden while the counter is empty.
    eng::Ref<eng::GameObject> goCounter;

    void onStart() override;

    // One kit spent: off the stock, saved, shown.
    void UseMedKitComplete();

    // A stock below 0 (a damaged or edited save) counts as none.
    static int stock();
    bool hasMedKit() const { return stock() > 0; }
    // What the counter shows for `count` kits.
    static std::string counterText(int count);

private:
    void UpdateButton();
};

}  // namespace vastyn
