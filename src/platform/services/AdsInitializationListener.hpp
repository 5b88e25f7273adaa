#pragma once

#include <string>

namespace eng {

// Told how the advertising service's start went. Implemented by a component.
class AdsInitializationListener {
public:
    virtual ~AdsInitializationListener() = default;
    virtual void onInitializationComplete() {}
    virtual void onInitializationFailed(const std::string& /*error*/,
                                        const std::string& /*message*/) {}
};

}  // namespace eng
