#pragma once

#include <string>

#include "platform/core/Ref.hpp"
#include "platform/services/AdsShowListener.hpp"

namespace eng {
class Button;
class Engine;
class RefRemap;
}  // namespace eng

namespace vastyn {

class IAdsManager;

// The protocol every rewarded offer follows (the shop's coins and details, the
// results' doubling, the revival), for the component that is the offer: it
// registers the offer's button with the scene's ad manager (on "AdsManager"),
// which keeps it interactable only while an advertisement is ready; a press
// shows one with the offer as the listener; and the offer grants its reward
// only for the first completed view of the rewarded placement after its own
// press. A second "completed" for the same show, or one the offer never asked
// for, grants nothing.
class RewardedOffer : public eng::AdsShowListener {
public:
    // How the state report names the offer ("X2").
    virtual const char* offerName() const = 0;
    IAdsManager* adsManager() const { return _adsManager.get(); }
    eng::Button* offerButton() const { return _button.get(); }
    // Pressed, and not yet rewarded.
    bool pending() const { return _pending; }

protected:
    // Without an ad manager in the scene the button stays not interactable.
    void registerOffer(eng::Engine& engine, eng::Button* button);
    // The press: shows a rewarded advertisement for this offer.
    void requestShow();
    // Whether this completion is the reward of the offer's press; true once a press.
    bool takeReward(const std::string& placementId, eng::AdsCompletionState state);
    // Unregisters the button (leaving it not interactable) and loads the next advertisement.
    void unregisterAndLoad();
    void loadNext();
    void remapOffer(eng::RefRemap& remap);

private:
    eng::Ref<IAdsManager> _adsManager;
    eng::Ref<eng::Button> _button;
    bool _pending = false;
};

}  // namespace vastyn
