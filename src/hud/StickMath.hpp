#pragma once

#include "platform/core/Core.hpp"

namespace eng {
class RectTransform;
}

namespace vastyn {

// Geometry both joysticks share. Positions are screen pixels.
namespace stick {

// A knob range authored in world units, in screen pixels of the main camera;
// unchanged when there is no camera (a test canvas on its own).
float worldToScreenDistance(const eng::Engine& engine, float worldUnits);

// The screen's height now: the pixel ranges follow it when the window is resized.
float screenHeight(const eng::Engine& engine);

// Moves the knob towards `pointer`, at most `maxDistance` from the base, at the
// base's z. Returns the knob's offset from the base.
eng::Vec2 placeKnob(eng::Transform& base, eng::Transform& knob, eng::Vec2 pointer,
                    float maxDistance);

// Puts the base on the pointer and the knob on the base.
void jumpTo(eng::Transform& base, eng::Transform& knob, eng::Vec2 pointer);

// Returns base and knob to where the base rests (an anchored position).
void returnToRest(eng::RectTransform& base, eng::Transform& knob, eng::Vec2 restAnchored);

// Where the base rests, in screen pixels, wherever it is now.
eng::Vec2 restScreenPosition(const eng::RectTransform& base, eng::Vec2 restAnchored);

// Normalised, or zero when no longer than 0.00001.
eng::Vec2 normalizedOrZero(eng::Vec2 v);

}  // namespace stick
}  // namespace vastyn
