#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AdsService.hpp"

namespace eng {

// An advertising service for tests: it writes down every call and answers as
// told. With autoRespond every call is answered by the callbacks of the next
// frame; without, the test answers with the finish and fail calls.
class ScriptedAdsService : public AdsService {
public:
    bool autoRespond = true;
    bool initializeSucceeds = true;
    bool loadSucceeds = true;
    // How an automatic show ends; none: it fails.
    std::optional<AdsCompletionState> showResult = AdsCompletionState::Completed;

    bool isInitialized() const override { return initialized_; }
    void initialize(const std::string& gameId, bool testMode,
                    AdsInitializationListener* listener) override;
    void load(const std::string& placementId, AdsLoadListener* listener) override;
    void show(const std::string& placementId, AdsShowListener* listener) override;
    // From a show's start to its finish or failure.
    bool isShowing() const override { return showing_; }

    // "initialize <id>", "load <placement>", "show <placement>" in call order.
    const std::vector<std::string>& calls() const { return calls_; }
    bool isLoaded(const std::string& placementId) const { return loaded_.count(placementId) > 0; }
    // The listener of the latest show, while it is there.
    AdsShowListener* showListener() const { return showListener_.get(); }

    // Answers to the latest request of each kind.
    void finishInitialize(bool ok = true);
    void finishLoad(const std::string& placementId, bool ok = true);
    void startShow();
    void clickShow();
    void finishShow(AdsCompletionState state);
    void failShow(const std::string& error = "INTERNAL_ERROR");

private:
    bool initialized_ = false;
    bool showing_ = false;
    std::vector<std::string> calls_;
    Ref<AdsInitializationListener> initListener_;
    std::map<std::string, Ref<AdsLoadListener>> loadListeners_;
    std::map<std::string, bool> loaded_;
    Ref<AdsShowListener> showListener_;
    std::string showPlacement_;
};

}  // namespace eng
