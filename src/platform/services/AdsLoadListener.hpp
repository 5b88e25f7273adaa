#pragma once

#include <string>

namespace eng {

// Told when an advertisement of a placement is ready to show, or is not coming.
// Implemented by a component.
class AdsLoadListener {
public:
    virtual ~AdsLoadListener() = default;
    virtual void onAdLoaded(const std::string& /*placementId*/) {}
    virtual void onAdFailedToLoad(const std::string& /*placementId*/, const std::string& /*error*/,
                                  const std::string& /*message*/) {}
};

}  // namespace eng
