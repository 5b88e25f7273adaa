#pragma once

#include <memory>
#include <string>

#include "platform/core/Core.hpp"
#include "platform/services/ScriptedAdsService.hpp"
#include "shop/AdsManager.hpp"
#include "support/Harness.hpp"

namespace vtest {

// A scripted advertising service on the engine, answering only when told:
// the scenes' real ad managers talk to it, and the test says when the service
// has started, when an advertisement is loaded and how a show ends.
class ScriptedAds {
public:
    static constexpr const char* kRewarded = "Android_Rewarded";

    explicit ScriptedAds(eng::Engine& e) : engine_(e) {
        service_ = std::make_shared<eng::ScriptedAdsService>();
        service_->autoRespond = false;
        e.setService<eng::AdsService>(service_);
        e.addSystem(service_.get());
    }
    ~ScriptedAds() { engine_.removeSystem(service_.get()); }
    ScriptedAds(const ScriptedAds&) = delete;
    ScriptedAds& operator=(const ScriptedAds&) = delete;

    eng::ScriptedAdsService& service() { return *service_; }
    // The ad manager of the scene open now.
    vastyn::AdsManager& manager() {
        return *engine_.find("AdsManager")->getComponent<vastyn::AdsManager>();
    }
    size_t buttons() { return manager().buttonCount(); }

    // Rewarded shows and loads asked for since the last mark.
    int shows() const { return count("show Android_Rewarded"); }
    int loads() const { return count("load Android_Rewarded"); }
    void mark() { mark_ = service_->calls().size(); }

    // The service starts (the first time), and the rewarded advertisement the
    // scene asked for loads, or fails to: delivered within two frames.
    void loadAd(Harness& h, bool ok = true) {
        if (!service_->isInitialized()) {
            service_->finishInitialize();
            h.frame();
        }
        service_->finishLoad(kRewarded, ok);
        h.frame();
    }
    // The latest show ends: its callbacks arrive in the next frame.
    void finish(Harness& h, eng::AdsCompletionState state) {
        service_->startShow();
        service_->finishShow(state);
        h.frame();
    }
    // The latest show's listener told at once, as a service might tell it again.
    void complete(eng::AdsCompletionState state, const std::string& id = kRewarded) {
        if (eng::AdsShowListener* l = service_->showListener()) l->onShowComplete(id, state);
    }

private:
    int count(const std::string& call) const {
        int n = 0;
        for (size_t i = mark_; i < service_->calls().size(); ++i)
            if (service_->calls()[i] == call) ++n;
        return n;
    }
    eng::Engine& engine_;
    std::shared_ptr<eng::ScriptedAdsService> service_;
    size_t mark_ = 0;
};

}  // namespace vtest
