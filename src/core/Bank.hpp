#pragma once

#include "platform/core/Core.hpp"

namespace vastyn {

// The menu's holder of the two currencies: setting coins or details through
// it changes the saved counts and tells the counters on screen. It writes no
// file; its callers write the progress file right after. On the menu's main
// camera object.
class Bank : public eng::Behaviour<Bank> {
public:
    eng::Event<> eventSetCoins;
    eng::Event<> eventSetDetails;

    void SetCoins(int count);
    void SetDetails(int count);
};

}  // namespace vastyn
