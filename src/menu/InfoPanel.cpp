/*
 * Fills the menu's progress texts and level bar from the global game data, then follows the bank's
 * coin and detail events. Each event starts a sequence that counts from the last known value to
 * the new one. The remembered counts supply the starting point, so they are set at the start and
 * after every change.
 */
#include "menu/InfoPanel.hpp"

#include <cmath>
#include <string>

#include "core/Bank.hpp"
#include "core/GameData.hpp"
#include "core/VastynLevel.hpp"
#include "menu/MenuPaths.hpp"

namespace vastyn {
namespace {

void show(const eng::Ref<eng::Text>& text, int value) {
    if (text) text->setText(std::to_string(value));
}

}  // namespace

void InfoPanel::remapRefs(eng::RefRemap& remap) {
    remap(textCoins);
    remap(textDetails);
    remap(textLevel);
    remap(textKill);
    remap(textHeadshot);
    remap(imageLevel);
}

void InfoPanel::onStart() {
    if (auto* bank = engine().componentAt<Bank>(menu::kMainCamera)) {
        bank->eventSetCoins.subscribe(this, [this] { UpdateValueCoins(); });
        bank->eventSetDetails.subscribe(this, [this] { UpdateValueDetails(); });
    } else {
        eng::Log::line("InfoPanel: no Bank on the main camera; coins and details will not update");
    }
    show(textCoins, GameData::countCoins);
    show(textDetails, GameData::countDetails);
    show(textKill, GameData::countKill);
    show(textHeadshot, GameData::countHeadshot);
    show(textLevel, GameData::levelVastyn);
    // Remembered so that the first change counts up from the value on show and not from 0.
    _countCoins = GameData::countCoins;
    _countDetails = GameData::countDetails;
    if (imageLevel)
        imageLevel->setFillAmount(
            VastynLevel::BarFill(GameData::experience, VastynLevel::NeedExperiencePerNextLevel()));
}

void InfoPanel::UpdateValueCoins() {
    startSequence(InterpolationIntValue(_countCoins, GameData::countCoins, textCoins));
    // Updated only after the old value went to the sequence: going from 100 to 150, it needs the
    // 100 as its start.
    _countCoins = GameData::countCoins;
}

void InfoPanel::UpdateValueDetails() {
    startSequence(InterpolationIntValue(_countDetails, GameData::countDetails, textDetails));
    _countDetails = GameData::countDetails;
}

eng::Sequence InfoPanel::InterpolationIntValue(int i0, int i1, eng::Ref<eng::Text> text) {
    const double start = engine().time().time();
    double u = 0;
    while (u < 1) {
        u = (engine().time().time() - start) / kCountSeconds;
        // Whole numbers only: from 0 to 25, halfway gives 12.5 and shows 12.
        show(text, static_cast<int>(std::trunc((1 - u) * i0 + u * i1)));
        co_await eng::NextFrame{};
    }
    // The loop's last u can lie past 1, so the exact end value is written here.
    show(text, i1);
}

}  // namespace vastyn
