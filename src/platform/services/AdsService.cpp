#include "platform/services/AdsService.hpp"

namespace eng {

void AdsService::processInput() {
    delivering_.swap(queue_);
    // What the callbacks post now waits for the next frame.
    for (auto& call : delivering_) call();
    delivering_.clear();
}

}  // namespace eng
