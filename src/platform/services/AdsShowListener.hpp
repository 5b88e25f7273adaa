#pragma once

#include <string>

#include "platform/services/AdsCompletionState.hpp"

namespace eng {

// Told what happens while an advertisement shows. Implemented by a component.
class AdsShowListener {
public:
    virtual ~AdsShowListener() = default;
    virtual void onShowStarted(const std::string& /*placementId*/) {}
    virtual void onShowClicked(const std::string& /*placementId*/) {}
    virtual void onShowFailed(const std::string& /*placementId*/, const std::string& /*error*/,
                              const std::string& /*message*/) {}
    virtual void onShowComplete(const std::string& /*placementId*/, AdsCompletionState /*state*/) {}
};

}  // namespace eng
