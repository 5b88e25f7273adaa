#pragma once

#include "platform/core/Core.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {

class GameInterfaceSounds;
class GameManager;

// The revival offer of a level run. The hero's first death freezes the game
// and shows this panel: its header, then a countdown of ten seconds and the
// revive button (a rewarded advertisement, see ButtonReborn), then a give-up
// button; 13 s after the death the offer runs out as a defeat. Everything
// counts real time, the game being frozen. Once revived, the next death ends
// the run at once. On the panel `Canvases/CanvasReborn/Panel`, which it hides
// before its first frame.
class RebornController : public eng::Behaviour<RebornController> {
public:
    static constexpr double kHeaderLead = 1.0;
    static constexpr double kSkipDelay = 4.0;
    static constexpr double kOfferLeft = 8.0;
    static constexpr int kTimerSeconds = 10;
    static constexpr double kPopSeconds = 0.2;
    static constexpr double kPopStep = 0.02;
    static constexpr float kPopScale = 1.2f;

    enum class State { Hidden, Offering, Revived, Defeated };
    static const char* stateName(State state);

    eng::Ref<GameManager> gameManager;
    eng::Ref<eng::Image> imageTimerBarr;
    eng::Ref<eng::Text> textTimer;
    eng::Ref<eng::Button> buttonAdvertising;
    eng::Ref<eng::GameObject> goButtonAdvertising, trButtonAdvertising;
    eng::Ref<eng::GameObject> goButtonSkip, trButtonSkip;
    eng::Ref<eng::GameObject> goTimer, trTimer;
    eng::Ref<eng::GameObject> trHeaderText;

    void onStart() override;
    void remapRefs(eng::RefRemap& remap) override;

    // The hero's death.
    void ViewRebornPanel();
    // The advertisement was watched: the hero lives on.
    void Reborn();
    // The give-up button.
    void Skip();

    eng::Sequence CoroutineViewRebornPanel();
    eng::Sequence CoroutineViewElement(eng::Ref<eng::GameObject> target);
    eng::Sequence Timer();

    State state() const { return _state; }
    bool reborn() const { return _reborn; }

private:
    bool runEnded() const;
    void pop(const eng::Ref<eng::GameObject>& target);
    void focus(const eng::Ref<eng::GameObject>& target);
    // Ends the offer as a defeat: nothing of the panel runs on, and nothing
    // more can be pressed on it.
    void giveUp();

    eng::Ref<GameInterfaceSounds> _gameInterfaceSounds;
    bool _reborn = false;
    State _state = State::Hidden;
    eng::SequenceHandle _timer;
};

}  // namespace vastyn
