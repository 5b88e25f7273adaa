/*
 * Passes a component's requests on to its owner's engine, and decides when a change of the enabled
 * flag may run hooks.
 */
#include "platform/core/Component.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Here only the flag changes; a later create pass reads it.
    if (!owner_ || owner_->isTemplate() || destroyed_) return;
    Engine& e = owner_->engine();
    if (e.building()) return;
    if (enabled) {
        if (!owner_->activeInHierarchy()) return;
        if (!created_) {
            created_ = true;
            onCreate();
        }
        // onCreate may have switched off this component or its object, so both are checked again.
        if (enabled_ && owner_->activeInHierarchy()) e.enableComponent(*this);
    } else {
        e.disableComponent(*this);
    }
}

SequenceHandle Component::startSequence(Sequence sequence) {
    // The scheduler stops sequences on deactivation, so one begun on an inactive object would miss
    // that stop.
    if (!owner_ || !owner_->activeInHierarchy() || destroyed_) {
        Log::line("Sequence not started: its owner '" + (owner_ ? owner_->path() : std::string("?")) +
                  "' is inactive");
        return {};
    }
    return owner_->engine().scheduler().start(this, std::move(sequence));
}

void Component::stopSequence(SequenceHandle& handle) {
    if (owner_) owner_->engine().scheduler().stop(handle);
}

void Component::stopAllSequences() {
    if (owner_) owner_->engine().scheduler().stopAllOf(this);
}

}  // namespace eng
