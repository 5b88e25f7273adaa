#pragma once

namespace vastyn {

// The hero's animation as his scripted moves drive it: the moves stop the
// managers that swap standing and running frames, play their own frames, and
// restart the managers when they end. The hero's animation implements it;
// without one the moves run on their own timings and only show the ladder
// sprites.
class IPlayerActionAnimation {
public:
    virtual ~IPlayerActionAnimation() = default;

    virtual void JumpIntoThePit() = 0;
    virtual void EndJumpIntoThePit() = 0;
    virtual void JumpOver() = 0;
    virtual void Somesault() = 0;

    virtual void StartManagerBody() = 0;
    virtual void StartManagerLeg() = 0;
    virtual void StopManagerBody() = 0;
    virtual void StopManagerLeg() = 0;
    virtual void StopAnimBody() = 0;
    virtual void StopAnimLeg() = 0;

    // Seconds the jump-over frames take, the somersault's, and its number of frames (at least 2).
    virtual float durationJumpOver() const = 0;
    virtual float durationSomersault() const = 0;
    virtual int somersaultFrames() const = 0;
};

}  // namespace vastyn
