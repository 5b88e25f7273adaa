/*
 * Plays an advertising service from preset answers, recording each request in calls_. With
 * autoRespond on, a request settles itself at once; with it off, the caller settles it through the
 * finish, start, click and fail methods. State changes at once either way, but listeners are told
 * through post(), so they hear of it only when the queue is next delivered.
 */
#include "platform/services/ScriptedAdsService.hpp"

namespace eng {

void ScriptedAdsService::initialize(const std::string& gameId, bool,
                                    AdsInitializationListener* listener) {
    calls_.push_back("initialize " + gameId);
    initListener_ = listener;
    if (autoRespond) finishInitialize(initializeSucceeds);
}

void ScriptedAdsService::finishInitialize(bool ok) {
    if (ok) {
        // Set before the callback is delivered, so the service already counts as initialized while
        // the listener is still waiting to hear.
        initialized_ = true;
        post(initListener_, [](AdsInitializationListener& l) { l.onInitializationComplete(); });
    } else {
        post(initListener_, [](AdsInitializationListener& l) {
            l.onInitializationFailed("INTERNAL_ERROR", "scripted");
        });
    }
}

void ScriptedAdsService::load(const std::string& placementId, AdsLoadListener* listener) {
    calls_.push_back("load " + placementId);
    loadListeners_[placementId] = listener;
    if (autoRespond) finishLoad(placementId, loadSucceeds);
}

void ScriptedAdsService::finishLoad(const std::string& placementId, bool ok) {
    // A placement that was never requested gives an empty Ref here: post() drops the answer, but
    // the placement is still marked as loaded.
    Ref<AdsLoadListener> listener = loadListeners_[placementId];
    if (ok) {
        loaded_[placementId] = true;
        post(listener, [placementId](AdsLoadListener& l) { l.onAdLoaded(placementId); });
    } else {
        post(listener, [placementId](AdsLoadListener& l) {
            l.onAdFailedToLoad(placementId, "NO_FILL", "scripted");
        });
    }
}

void ScriptedAdsService::show(const std::string& placementId, AdsShowListener* listener) {
    calls_.push_back("show " + placementId);
    showListener_ = listener;
    showPlacement_ = placementId;
    if (!autoRespond) return;
    // A placement that is not loaded fails with NOT_READY whatever showResult holds; a loaded one
    // with no showResult fails with INTERNAL_ERROR.
    if (!showResult || !loaded_.count(placementId)) {
        failShow(loaded_.count(placementId) ? "INTERNAL_ERROR" : "NOT_READY");
        return;
    }
    // Start and end are queued in the same call, so showing_ is false again when show() returns,
    // and the listener gets both callbacks in order in one delivery.
    startShow();
    finishShow(*showResult);
}

void ScriptedAdsService::startShow() {
    showing_ = true;
    // One load serves one show: an automatic second show without a new load fails with NOT_READY.
    loaded_.erase(showPlacement_);
    // The callback runs later, when showPlacement_ may already name another placement, so it
    // carries its own copy.
    std::string p = showPlacement_;
    post(showListener_, [p](AdsShowListener& l) { l.onShowStarted(p); });
}

void ScriptedAdsService::clickShow() {
    std::string p = showPlacement_;
    post(showListener_, [p](AdsShowListener& l) { l.onShowClicked(p); });
}

void ScriptedAdsService::finishShow(AdsCompletionState state) {
    showing_ = false;
    std::string p = showPlacement_;
    post(showListener_, [p, state](AdsShowListener& l) { l.onShowComplete(p, state); });
}

// loaded_ is left alone, so a loaded placement that failed here can be shown again without another
// load.
void ScriptedAdsService::failShow(const std::string& error) {
    showing_ = false;
    std::string p = showPlacement_;
    post(showListener_, [p, error](AdsShowListener& l) { l.onShowFailed(p, error, "scripted"); });
}

}  // namespace eng
