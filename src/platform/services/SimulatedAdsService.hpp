#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/services/AdsService.hpp"

namespace eng {

class Text;

// The advertising service on a desktop, where there is no network one:
// starting and loading take a moment of real time; showing covers the screen
// with a clearly marked "advertisement" panel for a few seconds of real time.
// Its close button ends the show early (skipped); waiting it out completes it;
// a press on the panel counts as a click. Keys and controllers reach only the
// close button while it shows, and the back key (Escape, controller B)
// presses it.
class SimulatedAdsService : public AdsService {
public:
    static constexpr double kInitializeSeconds = 0.5;
    static constexpr double kLoadSeconds = 1.0;
    static constexpr double kShowSeconds = 5.0;

    explicit SimulatedAdsService(Engine& engine);
    ~SimulatedAdsService() override;

    bool isInitialized() const override { return initialized_; }
    void initialize(const std::string& gameId, bool testMode,
                    AdsInitializationListener* listener) override;
    void load(const std::string& placementId, AdsLoadListener* listener) override;
    void show(const std::string& placementId, AdsShowListener* listener) override;

    void processInput() override;

    bool showing() const { return showing_; }
    bool isShowing() const override { return showing_; }
    // The panel's close button and its body (what the panel's controls call).
    void closePressed();
    void panelPressed();

private:
    struct Timer {
        double due;
        std::function<void()> run;
    };
    double now() const;
    void after(double seconds, std::function<void()> run);
    void openPanel(const std::string& placementId);
    void finish(AdsCompletionState state);

    Engine& engine_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<Ref<AdsInitializationListener>> waitingForInit_;
    std::set<std::string> loaded_;
    std::vector<Timer> timers_;

    bool showing_ = false;
    std::string placement_;
    Ref<AdsShowListener> listener_;
    double showEnds_ = 0;
    Ref<GameObject> panel_;
    Ref<Text> countdown_;
};

}  // namespace eng
