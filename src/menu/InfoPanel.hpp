#pragma once

#include "platform/core/Core.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

// The player's progress on the menu: coins, details, kills, headshots, the
// hero's level and the experience bar. Coins and details count up (or down)
// to a new value over 0.4 s when the bank changes them.
class InfoPanel : public eng::Behaviour<InfoPanel> {
public:
    static constexpr double kCountSeconds = 0.4;

    eng::Ref<eng::Text> textCoins;
    eng::Ref<eng::Text> textDetails;
    eng::Ref<eng::Text> textLevel;
    eng::Ref<eng::Text> textKill;
    eng::Ref<eng::Text> textHeadshot;
    // Filled by the share of the current hero level's need gathered.
    eng::Ref<eng::Image> imageLevel;

    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override;

    void UpdateValueCoins();
    void UpdateValueDetails();
    // Shows the way from `i0` to `i1` in `text`, ending on `i1` exactly.
    eng::Sequence InterpolationIntValue(int i0, int i1, eng::Ref<eng::Text> text);

    int countCoins() const { return _countCoins; }
    int countDetails() const { return _countDetails; }

private:
    int _countCoins = 0;
    int _countDetails = 0;
};

}  // namespace vastyn
