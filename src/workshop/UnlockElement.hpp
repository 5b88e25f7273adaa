#pragma once

#include "platform/core/Core.hpp"

namespace eng {
class Image;
}

namespace vastyn {

// One fragment of the padlock's burst: it flies 450 units along its
// direction while it fades out. Its rest is its parent's origin.
class UnlockElement : public eng::Behaviour<UnlockElement> {
public:
    static constexpr float kDistance = 450;

    eng::Ref<eng::Image> image;
    // Authored as the point it flies towards; the unit vector that way once
    // created (none when the point is where the fragment is).
    eng::Vec3 direction;

    void onCreate() override;
    // A burst stopped with the page leaves no fragment half seen.
    void onDisable() override;
    void remapRefs(eng::RefRemap& remap) override { remap(image); }

    void Boom(float duration);

private:
    eng::Sequence Burst(float duration);
};

}  // namespace vastyn
