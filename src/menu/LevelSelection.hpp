#pragma once

#include <array>

#include "platform/core/Core.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

class LevelsInfo;
class MenuInterfaceSounds;

// The main page's one level at a time: its picture, number and description,
// its stars and the play button. The arrows step through every level and wrap
// at both ends; a level past the furthest unlocked one shows black, without
// play button or description. On `Main_Canvas/MainMenu`.
class LevelSelection : public eng::Behaviour<LevelSelection> {
public:
    struct Stars {
        eng::Ref<eng::GameObject> star;
        eng::Ref<eng::GameObject> starField;
    };

    eng::Ref<eng::Image> mainImage;
    eng::Ref<eng::Text> levelDiscription;
    eng::Ref<eng::GameObject> goButtonPlay;
    eng::Ref<eng::GameObject> goDescriptionLevel;
    eng::Ref<eng::GameObject> goStars;
    std::array<Stars, 3> stars;

    // Raised whenever the shown level changes, the first display included.
    eng::Event<int> eventNewSelectLevel;

    void onCreate() override;
    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override;

    void NextLevel();
    void PreviousLevel();
    // Shows level `select` (clamped to the list) as a step does, or silently.
    void ShowLevel(int select, bool withSound);

    int selectLevel() const { return _selectLevel; }
    // Whether the shown level is past the furthest unlocked one.
    bool locked() const;
    int levelCount() const;

private:
    void showStars(int count);
    static int furthestUnlocked();

    int _selectLevel = 0;
    eng::Ref<LevelsInfo> _levelsInfo;
    eng::Ref<MenuInterfaceSounds> _sounds;
};

}  // namespace vastyn
