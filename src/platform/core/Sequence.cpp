/*
 * Runs coroutines across frames on one thread. Starting one gives its frame a pooled state and
 * runs the body to its first wait; a wait files a numbered record or joins the target's awaiters,
 * and a later pass or finish resumes it. Clocks must be set before the frame pass, and the step
 * begun before the fixed-step pass, since those calls decide which serials are old enough to
 * resume. Finishing a sequence wakes its awaiters; stopping it does not.
 */
#include "platform/core/Sequence.hpp"

#include <algorithm>
#include <array>
#include <new>

#include "platform/core/Component.hpp"

namespace eng {
namespace {

// Coroutine frames of one size class are recycled. The pools are process-wide
// and only grow; the game is single-threaded.
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are pooled

struct FreeNode {
    FreeNode* next;
};
std::array<FreeNode*, kClasses>& freeLists() {
    static std::array<FreeNode*, kClasses> lists{};
    return lists;
}

// Slack for rounding: a deadline of 10.5 counts as reached at 10.4999995.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// Rounds the size up to whole 64-byte classes: 200 bytes gives class 4, list index 3 and a
// 256-byte block. A 2048-byte frame is class 32 and still pooled; 2049 goes to the heap.
void* Sequence::promise_type::operator new(std::size_t size) {
    std::size_t cls = (size + kClassSize - 1) / kClassSize;
    if (cls == 0 || cls > kClasses) return ::operator new(size);
    auto& head = freeLists()[cls - 1];
    if (head) {
        FreeNode* n = head;
        head = n->next;
        return n;
    }
    return ::operator new(cls * kClassSize);
}

// Must work out the class exactly as operator new does, or a block would land in a list of another
// size.
void Sequence::promise_type::operator delete(void* p, std::size_t size) noexcept {
    std::size_t cls = (size + kClassSize - 1) / kClassSize;
    if (cls == 0 || cls > kClasses) {
        ::operator delete(p);
        return;
    }
    auto* n = static_cast<FreeNode*>(p);
    auto& head = freeLists()[cls - 1];
    n->next = head;
    head = n;
}

// Suspending here leaves the frame for the scheduler to destroy; the done flag already makes
// handles read as not running.
std::suspend_always Sequence::promise_type::final_suspend() noexcept {
    if (state) state->done = true;
    return {};
}

Sequence& Sequence::operator=(Sequence&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();
}

// --- handle ---------------------------------------------------------------

bool SequenceHandle::running() const { return sched_ && sched_->isRunning(index_, gen_); }

void SequenceHandle::stop() {
    if (sched_) sched_->stopByIndex(index_, gen_);
}

void SequenceHandle::await_suspend(Sequence::Handle h) const {
    SeqState* s = h.promise().state;
    s->sched->waitSequence(s, index_, gen_);
}

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
    SeqState* s = h.promise().state;
    s->sched->waitTimed(s, WaitKind::ScaledTime, seconds);
}

void WaitForSecondsRealtime::await_suspend(Sequence::Handle h) const {
    SeqState* s = h.promise().state;
    s->sched->waitTimed(s, WaitKind::RealTime, seconds);
}

void NextFrame::await_suspend(Sequence::Handle h) const {
    SeqState* s = h.promise().state;
    s->sched->waitNextFrame(s);
}

void NextFixedStep::await_suspend(Sequence::Handle h) const {
    SeqState* s = h.promise().state;
    s->sched->waitFixedStep(s);
}

// --- scheduler --------------------------------------------------------------

Scheduler::Scheduler() {
    frameWaits_.reserve(1024);
    fixedWaits_.reserve(256);
    due_.reserve(1024);
}

Scheduler::~Scheduler() {
    for (SeqState* s : states_) {
        if (s->inUse && s->h) s->h.destroy();
        delete s;
    }
}

// States are separate heap objects, so pointers in lists and wait records stay valid as states_
// grows. A recycled one keeps its index and the generation destroyState raised.
SeqState* Scheduler::allocState() {
    SeqState* s;
    if (!free_.empty()) {
        s = states_[free_.back()];
        free_.pop_back();
    } else {
        s = new SeqState();
        s->index = static_cast<uint32_t>(states_.size());
        s->sched = this;
        states_.push_back(s);
    }
    s->inUse = true;
    s->done = false;
    s->stopRequested = false;
    s->running = 0;
    s->wait = WaitKind::None;
    s->awaiters.clear();
    ++live_;
    return s;
}

SequenceHandle Scheduler::start(Component* owner, Sequence seq) {
    Sequence::Handle h = seq.release();
    if (!h) return {};
    SeqState* s = allocState();
    s->h = h;
    s->owner = owner;
    // The waits find their scheduler through the promise, so this must precede the first resume.
    h.promise().state = s;
    if (owner) {
        s->ownerNext = owner->sequences_;
        if (s->ownerNext) s->ownerNext->ownerPrev = s;
        owner->sequences_ = s;
    }
    // Taken before run, which may finish the sequence and raise gen; the handle then reads as not
    // running.
    SequenceHandle handle(this, s->index, s->gen);
    run(s);
    return handle;
}

void Scheduler::run(SeqState* s) {
    s->wait = WaitKind::None;
    ++s->running;
    s->h.resume();
    --s->running;
    if (s->running > 0) return;
    // Completion is tested before the stop mark, so a body marked to stop that still reaches its
    // end wakes its awaiters.
    if (s->h.done() || s->done) {
        finish(s);
    } else if (s->stopRequested) {
        destroyState(s);
    }
}

void Scheduler::finish(SeqState* s) {
    // Resume the waiters after the state is back in the pool; they may start
    // new sequences that reuse it.
    size_t mark = finishedAwaiters_.size();
    // Awaiters are copied out because destroyState clears the list; the generation check drops
    // those whose state has since been recycled. finishedAwaiters_ serves as a stack: a nested
    // finish works above its own mark and cuts back to it.
    for (auto& [a, gen] : s->awaiters) {
        if (a->inUse && a->gen == gen && a->wait == WaitKind::Sequence) {
            finishedAwaiters_.push_back(a);
        }
    }
    destroyState(s);
    for (size_t i = mark; i < finishedAwaiters_.size(); ++i) {
        SeqState* a = finishedAwaiters_[i];
        if (a->inUse && a->wait == WaitKind::Sequence && !a->stopRequested) run(a);
    }
    finishedAwaiters_.resize(mark);
}

void Scheduler::destroyState(SeqState* s) {
    if (!s->inUse) return;
    if (s->h) {
        s->h.destroy();
        s->h = {};
    }
    if (s->owner) {
        if (s->ownerPrev) {
            s->ownerPrev->ownerNext = s->ownerNext;
        } else {
            s->owner->sequences_ = s->ownerNext;
        }
        if (s->ownerNext) s->ownerNext->ownerPrev = s->ownerPrev;
        s->ownerPrev = s->ownerNext = nullptr;
        s->owner = nullptr;
    }
    s->inUse = false;
    s->wait = WaitKind::None;
    // Outdates old handles: one holding generation 1 no longer matches once this slot is at 2.
    ++s->gen;
    s->awaiters.clear();
    free_.push_back(s->index);
    --live_;
}

bool Scheduler::isRunning(uint32_t index, uint32_t gen) const {
    if (index >= states_.size()) return false;
    const SeqState* s = states_[index];
    return s->inUse && s->gen == gen && !s->done && !s->stopRequested;
}

void Scheduler::stopByIndex(uint32_t index, uint32_t gen) {
    if (!isRunning(index, gen)) return;
    SeqState* s = states_[index];
    if (s->running > 0) {
        s->stopRequested = true;  // it is inside its own body: end it when it suspends
    } else {
        destroyState(s);
    }
}

void Scheduler::stop(SequenceHandle& h) {
    if (h.sched_ == this) stopByIndex(h.index_, h.gen_);
}

void Scheduler::stopAllOf(Component* owner) {
    // Ending a sequence runs its frame's destructors, which may end others of
    // the same owner: after each one, walk the list afresh. Those inside their
    // own body stay in it, marked, and end when they suspend.
    for (SeqState* s = owner->sequences_; s;) {
        if (s->running > 0) {
            s->stopRequested = true;
            s = s->ownerNext;
        } else {
            destroyState(s);
            s = owner->sequences_;
        }
    }
}

// The deadline counts from the last setClocks reading: 0.5 at 10.0 gives 10.5. Negative and NaN
// durations become 0, which still waits for a later frame because of the serial.
void Scheduler::waitTimed(SeqState* s, WaitKind kind, double seconds) {
    s->wait = kind;
    s->waitSerial = ++serial_;
    double now = kind == WaitKind::ScaledTime ? scaledNow_ : realNow_;
    frameWaits_.push_back({now + (seconds > 0 ? seconds : 0), s, s->waitSerial, kind});
}

void Scheduler::waitNextFrame(SeqState* s) {
    s->wait = WaitKind::NextFrame;
    s->waitSerial = ++serial_;
    frameWaits_.push_back({0, s, s->waitSerial, WaitKind::NextFrame});
}

void Scheduler::waitFixedStep(SeqState* s) {
    s->wait = WaitKind::FixedStep;
    s->waitSerial = ++serial_;
    fixedWaits_.push_back({0, s, s->waitSerial, WaitKind::FixedStep});
}

void Scheduler::waitSequence(SeqState* s, uint32_t targetIndex, uint32_t targetGen) {
    s->wait = WaitKind::Sequence;
    s->waitSerial = ++serial_;
    if (targetIndex < states_.size()) {
        SeqState* t = states_[targetIndex];
        if (t->inUse && t->gen == targetGen) t->awaiters.emplace_back(s, s->gen);
    }
}

void Scheduler::resumeFrameWaits() {
    due_.clear();
    // Stopped sequences leave their waits behind; drop them once they pile up.
    if (frameWaits_.size() > 2 * live_ + 64) {
        // A live sequence has at most one valid record, so with 10 live this runs above 84
        // records; erase_if keeps the order of the rest.
        std::erase_if(frameWaits_, [this](const Waiter& w) { return !valid(w); });
    }
    // Decide from the wait record alone; only due entries touch their state.
    const double scaledDue = scaledNow_ + kTimeEpsilon;
    const double realDue = realNow_ + kTimeEpsilon;
    const size_t n = frameWaits_.size();
    size_t keep = 0;
    for (size_t i = 0; i < n; ++i) {
        const Waiter& w = frameWaits_[i];
        // setClocks puts the limit one past the last serial: after serial 7 it is 8, so wait 7 may
        // resume in this frame while wait 8 needs another setClocks.
        bool isDue = w.serial < frameFirstSerial_ &&
                     (w.kind == WaitKind::NextFrame ||
                      (w.kind == WaitKind::ScaledTime ? scaledDue : realDue) >= w.deadline);
        if (isDue) {
            due_.push_back(w);
        } else {
            if (keep != i) frameWaits_[keep] = w;
            ++keep;
        }
    }
    // Shrink before running anything: resumed bodies append new waits, which a later resize would
    // cut off.
    frameWaits_.resize(keep);
    // Waits made while these run land in frameWaits_ and wait for a later frame.
    for (size_t i = 0; i < due_.size(); ++i) {
        const Waiter& w = due_[i];
        // An earlier body in this loop may have stopped this sequence, or its state may already
        // carry another wait, so check again.
        if (valid(w) && !w.state->stopRequested) run(w.state);
    }
    due_.clear();
}

// Same scheme as the frame pass, but the serial alone decides, against the limit set by
// beginFixedStep. It shares due_ with that pass, so neither may run inside the other.
void Scheduler::resumeFixedStepWaits() {
    if (fixedWaits_.empty()) return;
    due_.clear();
    const size_t n = fixedWaits_.size();
    size_t keep = 0;
    for (size_t i = 0; i < n; ++i) {
        const Waiter& w = fixedWaits_[i];
        if (w.serial < fixedFirstSerial_) {
            due_.push_back(w);
        } else {
            if (keep != i) fixedWaits_[keep] = w;
            ++keep;
        }
    }
    fixedWaits_.resize(keep);
    // Waits made while these run land in fixedWaits_ and wait for a later step.
    for (size_t i = 0; i < due_.size(); ++i) {
        const Waiter w = due_[i];
        if (valid(w) && !w.state->stopRequested) run(w.state);
    }
    due_.clear();
}

}  // namespace eng
