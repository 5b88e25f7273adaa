/*
 * Acts out an advertising service with timers on real time and a panel made of the game's own UI.
 * Starting and loading put callbacks in a timer list; a show opens the panel and notes its end
 * time. processInput drives both: it runs due timers, then updates the countdown or completes the
 * show. Listeners are answered through post, not called directly. A placement can be shown only
 * after the service has started and the placement has loaded, and one show uses that load up.
 */
#include "platform/services/SimulatedAdsService.hpp"

#include <cmath>

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/FocusScope.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PointerClickHandler.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace eng {
namespace {

// The panel's body: a press on it is the ad's click.
class AdPanelBody : public Behaviour<AdPanelBody>, public PointerClickHandler {
public:
    AdPanelBody(SimulatedAdsService* service, std::weak_ptr<char> alive)
        : service_(service), alive_(std::move(alive)) {}
    void onPointerClick(const PointerEventData&) override {
        if (!alive_.expired()) service_->panelPressed();
    }

private:
    SimulatedAdsService* service_;
    // Expires when the service dies. service_ gives no sign of that itself, so it is used only
    // after this check.
    std::weak_ptr<char> alive_;
};

GameObject& element(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                    Vec2 pos) {
    GameObject& o = parent.createChild(name);
    RectTransform& r = RectTransform::of(o);
    r.setAnchors(anchorMin, anchorMax);
    r.setSizeDelta(size);
    r.setAnchoredPosition(pos);
    return o;
}

Text& label(GameObject& o, std::string text, int size, Color c, TextAlign align) {
    Text& t = o.addComponent<Text>(std::move(text), size);
    t.setColor(c);
    t.setAlignment(align);
    return t;
}

}  // namespace

SimulatedAdsService::SimulatedAdsService(Engine& engine) : engine_(engine) {}

// Expires the weak pointers in the panel's controls. The panel is the engine's object and may
// still be pressed after the service is gone; its controls then do nothing.
SimulatedAdsService::~SimulatedAdsService() {
    life_.reset();
}

double SimulatedAdsService::now() const {
    return engine_.time().unscaledTime();
}

// The callbacks may hold a bare this, because the timers belong to the service and go with it.
void SimulatedAdsService::after(double seconds, std::function<void()> run) {
    timers_.push_back({now() + seconds, std::move(run)});
}

void SimulatedAdsService::initialize(const std::string&, bool,
                                     AdsInitializationListener* listener) {
    if (initialized_) {
        post(listener, [](AdsInitializationListener& l) { l.onInitializationComplete(); });
        return;
    }
    // Calls made during the start share its one timer: three calls within the half second give
    // three entries here and three answers, but one start.
    waitingForInit_.emplace_back(listener);
    if (initializing_) return;
    initializing_ = true;
    after(kInitializeSeconds, [this] {
        initialized_ = true;
        initializing_ = false;
        for (auto& l : waitingForInit_)
            post(l, [](AdsInitializationListener& x) { x.onInitializationComplete(); });
        waitingForInit_.clear();
    });
}

void SimulatedAdsService::load(const std::string& placementId, AdsLoadListener* listener) {
    Ref<AdsLoadListener> ref(listener);
    if (!initialized_) {
        post(ref, [placementId](AdsLoadListener& l) {
            l.onAdFailedToLoad(placementId, "NOT_INITIALIZED",
                               "the advertising service has not started yet");
        });
        return;
    }
    after(kLoadSeconds, [this, placementId, ref] {
        // Marked before the answer is posted, so a listener that shows the placement at once finds
        // it loaded. Loading it twice before a show still gives one show.
        loaded_.insert(placementId);
        post(ref, [placementId](AdsLoadListener& l) { l.onAdLoaded(placementId); });
    });
}

void SimulatedAdsService::show(const std::string& placementId, AdsShowListener* listener) {
    Ref<AdsShowListener> ref(listener);
    // The posted call keeps error and message as bare pointers, which holds because the calls
    // below pass string literals.
    auto fail = [&](const char* error, const char* message) {
        post(ref, [placementId, error, message](AdsShowListener& l) {
            l.onShowFailed(placementId, error, message);
        });
    };
    // The refusals come before any state changes, so a failed show neither uses up a load nor
    // replaces the listener of the running show.
    if (!initialized_)
        return fail("NOT_INITIALIZED", "the advertising service has not started yet");
    if (showing_) return fail("ALREADY_SHOWING", "another advertisement is showing");
    if (!loaded_.count(placementId))
        return fail("NOT_READY", "no advertisement of this placement is loaded");
    loaded_.erase(placementId);
    showing_ = true;
    placement_ = placementId;
    listener_ = ref;
    showEnds_ = now() + kShowSeconds;
    openPanel(placementId);
    post(ref, [placementId](AdsShowListener& l) { l.onShowStarted(placementId); });
}

void SimulatedAdsService::openPanel(const std::string& placementId) {
    GameObject& root = engine_.createObject("AdvertisementPanel");
    // The panel must outlast a scene change, or the show would go on counting with nothing on
    // screen to close.
    engine_.dontDestroyOnLoad(root);
    RectTransform::of(root);
    // Above every canvas of the game.
    root.addComponent<Canvas>().setSortingOrder(1 << 20);
    GameObject& body = element(root, "Body", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    body.addComponent<Image>().setColor(Color::hex(0x101522, 0.97f));
    body.addComponent<AdPanelBody>(this, life_);

    GameObject& band = element(body, "Band", {0, 1}, {1, 1}, {0, 180}, {0, -90});
    band.addComponent<Image>().setColor(Color::hex(0xf2c230));
    label(element(band, "Title", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "ADVERTISEMENT", 96,
          Color::hex(0x101522), TextAlign::MiddleCenter);
    label(element(body, "Placement", {0.5f, 0.5f}, {0.5f, 0.5f}, {1400, 200}, {0, 60}),
          "Simulated advertisement\n" + placementId, 56, Color::white(), TextAlign::MiddleCenter);
    countdown_ =
        &label(element(body, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {1400, 100}, {0, -120}), "",
               44, Color::hex(0xb8c0d0), TextAlign::MiddleCenter);

    GameObject& close = element(body, "Close", {1, 1}, {1, 1}, {220, 110}, {-150, -270});
    close.addComponent<Image>().setColor(Color::hex(0xe8ecf4));
    Button& button = close.addComponent<Button>();
    // A copy for the closures: they must not look up life_ through this, which may be gone by
    // then.
    std::weak_ptr<char> alive = life_;
    button.onClick.subscribe([this, alive] {
        if (!alive.expired()) closePressed();
    });
    label(element(close, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Close", 48,
          Color::hex(0x101522), TextAlign::MiddleCenter);
    // Over every scope of the game and holding the focus, so the back key
    // closes the advertisement and does not also quit the menu or pause a level.
    auto& scope = root.addComponent<FocusScope>();
    scope.modal = true;
    scope.firstSelected = &close;
    scope.onBack.subscribe([this, alive] {
        if (!alive.expired()) closePressed();
    });
    panel_ = &root;
}

void SimulatedAdsService::closePressed() {
    if (showing_) finish(AdsCompletionState::Skipped);
}

void SimulatedAdsService::panelPressed() {
    if (!showing_) return;
    std::string p = placement_;
    post(listener_, [p](AdsShowListener& l) { l.onShowClicked(p); });
}

// Ends a show that was closed early or waited out. With showing_ cleared, a late press on the
// panel is ignored, so each show is completed once. The listener is let go only after its answer
// is posted.
void SimulatedAdsService::finish(AdsCompletionState state) {
    showing_ = false;
    if (GameObject* p = panel_.get()) engine_.destroy(*p);
    panel_ = nullptr;
    std::string placement = placement_;
    post(listener_, [placement, state](AdsShowListener& l) { l.onShowComplete(placement, state); });
    listener_ = nullptr;
}

void SimulatedAdsService::processInput() {
    // Read once for the whole pass: a timer that a callback starts below is due later than t and
    // waits for a later frame.
    double t = now();
    // Run what is due; a timer may add timers.
    for (size_t i = 0; i < timers_.size();) {
        if (timers_[i].due <= t) {
            // Taken out of the list before it runs, because the callback may call after, which can
            // move the vector's storage. i stays as it is: the erase has put the next timer in its
            // place.
            auto run = std::move(timers_[i].run);
            timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(i));
            run();
        } else {
            ++i;
        }
    }
    if (showing_) {
        if (t >= showEnds_) {
            finish(AdsCompletionState::Completed);
        } else if (Text* c = countdown_.get()) {
            // Rounded up: 4.2 s left reads 5, and 0.1 s reads 1. Zero never appears, as t is below
            // showEnds_ here.
            int left = static_cast<int>(std::ceil(showEnds_ - t));
            c->setText("Your reward comes in " + std::to_string(left) + " s");
        }
    }
    AdsService::processInput();
}

}  // namespace eng
