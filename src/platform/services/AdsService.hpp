#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/services/AdsInitializationListener.hpp"
#include "platform/services/AdsLoadListener.hpp"
#include "platform/services/AdsShowListener.hpp"

namespace eng {

// The advertising service behind one interface: initialise, load a placement,
// show it. Its callbacks never run inside these calls: they are delivered on
// the main loop at the start of a later frame, and dropped when their
// listener (a component) has been destroyed by then, as happens when the
// scene changes during a show. Register it as a service and as a system.
class AdsService : public EngineSystem {
public:
    virtual bool isInitialized() const = 0;
    virtual void initialize(const std::string& gameId, bool testMode,
                            AdsInitializationListener* listener) = 0;
    virtual void load(const std::string& placementId, AdsLoadListener* listener) = 0;
    virtual void show(const std::string& placementId, AdsShowListener* listener) = 0;
    // An advertisement covers the game now (from the start of a show to its end).
    virtual bool isShowing() const { return false; }

    // Delivers what was queued before this frame.
    void processInput() override;
    size_t pendingCallbacks() const { return queue_.size(); }

protected:
    // Queues `call(listener)` for the next delivery. Keep a listener for later
    // answers as a Ref, taken when it was handed over, never as a pointer.
    template <class L, class F>
    void post(const Ref<L>& listener, F call) {
        if (!listener)
            return;  // gone, or not a component (nothing could tell whether it still exists)
        queue_.push_back([ref = listener, call = std::move(call)]() {
            if (L* l = ref.get()) call(*l);
        });
    }
    template <class L, class F>
    void post(L* listener, F call) {
        post(Ref<L>(listener), std::move(call));
    }

private:
    std::vector<std::function<void()>> queue_, delivering_;
};

}  // namespace eng
