/*
 * Builds the level's touch controls under one canvas panel and wires them to their views, to the
 * desktop input and to the fading. The local helpers create a joystick or a button as an inactive
 * object. buildControls then adds the components, fills in their references and activates the live
 * ones at the very end. The pointers it returns refer to components on the objects it created.
 */
#include "hud/LevelControlsBuilder.hpp"

#include "hud/ButtonAction.hpp"
#include "hud/DesktopAim.hpp"
#include "hud/DesktopControls.hpp"
#include "hud/JoystickAttack.hpp"
#include "hud/JoystickMovement.hpp"
#include "hud/TouchControlsVisibility.hpp"
#include "hud/UIAttackPanelController.hpp"
#include "hud/UIMovementPanelController.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace vastyn {
namespace {

using eng::Vec2;

// With both anchors on one point, `size` is the size of the rect itself. With the anchors apart, a
// size of zero fills the space between them, as the touch areas and the counter's text do.
eng::RectTransform& rect(eng::GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 at) {
    auto& r = eng::RectTransform::of(o);
    r.setAnchors(anchorMin, anchorMax);
    r.setSizeDelta(size);
    r.setAnchoredPosition(at);
    return r;
}

// A picture that lets touches through to the panel below it.
eng::Image& picture(eng::GameObject& o, const eng::SpritePtr& sprite) {
    auto& image = o.addComponent<eng::Image>(sprite);
    image.setRaycastTarget(false);
    return image;
}

// The parts of a new joystick that buildControls wires up. The panel is still inactive when this
// is returned.
struct Stick {
    eng::GameObject* panel;
    eng::RectTransform* base;
    eng::RectTransform* knob;
    eng::Image* field;
};

// A touch area over one half of the screen, with a floating joystick resting
// at `rest` from its lower corner (`corner`: 0 left, 1 right).
Stick stick(eng::Engine& engine, eng::GameObject& parent, const char* name, float corner, Vec2 rest,
            const eng::SpritePtr& fieldSprite, const eng::SpritePtr& baseSprite,
            const eng::SpritePtr& knobSprite) {
    eng::GameObject& panel = engine.createObject(name, &parent);
    panel.setActive(false);  // created whole, once its parts are wired
    // Corner 0 spans x from 0 to 0.5, the left half; corner 1 spans 0.5 to 1, the right half. Both
    // take the full height.
    rect(panel, {corner * 0.5f, 0}, {0.5f + corner * 0.5f, 1}, {0, 0}, {0, 0});
    // Draws nothing visible but gives touches something to hit, so its raycast target is not
    // switched off as it is in picture().
    panel.addComponent<eng::Image>().setColor(eng::Color::clear());

    const Vec2 anchor{corner, 0};
    eng::GameObject& base = engine.createObject("CirculeStick", &panel);
    auto& baseRect = rect(base, anchor, anchor, {layout::kStickBase, layout::kStickBase}, rest);
    // Field and disc are children of the base, so they move with it when it jumps to the finger.
    eng::GameObject& field = engine.createObject("JoystickField", &base);
    rect(field, {0.5f, 0.5f}, {0.5f, 0.5f}, {layout::kStickField, layout::kStickField}, {0, 0});
    eng::Image& fieldImage = picture(field, fieldSprite);
    eng::GameObject& disc = engine.createObject("Base", &base);
    rect(disc, {0.5f, 0.5f}, {0.5f, 0.5f}, {layout::kStickBase, layout::kStickBase}, {0, 0});
    picture(disc, baseSprite);
    // A sibling of the base, not its child: moving the base does not carry the knob along, so the
    // stick functions place both. It shares the base's anchor and rest, and the two start on the
    // same spot.
    eng::GameObject& knob = engine.createObject("GoalStick", &panel);
    auto& knobRect = rect(knob, anchor, anchor, {layout::kStickKnob, layout::kStickKnob}, rest);
    picture(knob, knobSprite);
    return {&panel, &baseRect, &knobRect, &fieldImage};
}

// Placed from the lower right corner, so `at` has a negative x. The button comes back inactive,
// and the caller activates it once its own components are on it.
eng::GameObject& button(eng::Engine& engine, eng::GameObject& parent, const char* name, Vec2 at,
                        const eng::SpritePtr& sprite) {
    eng::GameObject& o = engine.createObject(name, &parent);
    o.setActive(false);
    rect(o, {1, 0}, {1, 0}, {layout::kButton, layout::kButton}, at);
    o.addComponent<eng::Image>(sprite);
    o.addComponent<eng::Button>();
    return o;
}

}  // namespace

LevelControls buildControls(eng::Engine& engine, eng::GameObject& canvasPanel,
                            const ControlsTuning& tuning, const HudArt& art) {
    LevelControls out;
    eng::RectTransform::of(canvasPanel);

    Stick move = stick(engine, canvasPanel, "MovementPanel", 0, {320, 300}, art.moveFieldUp,
                       art.moveBase, art.moveKnob);
    // Hangs on the panel and not on the base, so it stays in place when the base jumps, and the
    // base's fade does not reach it.
    eng::GameObject& indicator = engine.createObject("IndicatorStairs", move.panel);
    rect(indicator, {0, 0}, {0, 0}, {layout::kStairsIndicator, layout::kStairsIndicator},
         {320, 520});
    eng::Image& indicatorImage = picture(indicator, art.stairsUp);
    // Must sit on the same object as JoystickMovement, which looks this view up there in its
    // onCreate.
    auto& moveView = move.panel->addComponent<UIMovementPanelController>();
    moveView.imageJoystickField = move.field;
    moveView.imageIndicatorStairs = &indicatorImage;
    moveView.spriteJoystickFieldStairsUp = art.moveFieldUp;
    moveView.spriteJoystickFieldStairsDown = art.moveFieldDown;
    moveView.spriteIndicatorStairsUp = art.stairsUp;
    moveView.spriteIndicatorStairsDown = art.stairsDown;
    out.movement = &move.panel->addComponent<JoystickMovement>();
    out.movement->trCirculeStick = move.base;
    out.movement->trGoalStick = move.knob;
    // Still in world units. The joystick converts it to pixels when it is created, so it has to be
    // set before the panel is activated.
    out.movement->maxDistanceGoalStick = tuning.movementStickRange;

    // Its rest keeps clear of the buttons in the lower right corner.
    Stick aim = stick(engine, canvasPanel, "AttackPanel", 1, {-600, 300}, art.attackFieldIdle,
                      art.attackBase, art.attackKnob);
    // The weapons are not set here; until they are, the joystick counts the magazine as loaded.
    out.attack = &aim.panel->addComponent<JoystickAttack>();
    out.attack->trCirculeStick = aim.base;
    out.attack->trGoalStick = aim.knob;
    out.attack->maxDistanceGoalStick = tuning.attackStickRange;
    auto& aimView = aim.panel->addComponent<UIAttackPanelController>();
    aimView.imageJoystickField = aim.field;
    aimView.spriteJoystickFieldNotFire = art.attackFieldIdle;
    aimView.spriteJoystickFieldFire = art.attackFieldFire;

    // Under everything else on the panel (the pause button, the indicators),
    // so that those keep their touches.
    move.panel->setSiblingIndex(0);
    // The two areas cover separate halves, so their order between themselves matters little; what
    // counts is that both come before the rest.
    aim.panel->setSiblingIndex(1);

    // A column at the right edge under the thumb, the next weapon beside it.
    eng::GameObject& action = button(engine, canvasPanel, "ButtonAction", {-130, 140}, art.action);
    out.action = &action.addComponent<ButtonAction>();
    eng::GameObject& somersault =
        button(engine, canvasPanel, "ButtonSomersault", {-130, 340}, art.somersault);
    out.somersault = somersault.getComponent<eng::Button>();
    eng::GameObject& reload = button(engine, canvasPanel, "ButtonReload", {-130, 540}, art.reload);
    eng::GameObject& next =
        button(engine, canvasPanel, "ButtonNextWeapon", {-330, 120}, art.nextWeapon);
    eng::GameObject& medKit = button(engine, canvasPanel, "ButtonMedKit", {-330, 320}, art.medKit);
    // The stock of med kits, on a badge at the button's lower right.
    eng::GameObject& counter = engine.createObject("Counter", &medKit);
    // As a child of the med kit button, the badge stays hidden as long as the button is inactive.
    rect(counter, {1, 0}, {1, 0}, {layout::kCounterWidth, layout::kCounterHeight}, {-20, 22});
    picture(counter, art.counterBadge);
    eng::GameObject& count = engine.createObject("Text", &counter);
    // Stretched over the whole badge, so the centred number sits in its middle.
    rect(count, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& countText = count.addComponent<eng::Text>("", layout::kCounterFont);
    countText.setAlignment(eng::TextAlign::MiddleCenter);
    // Keeps a number too wide for the badge on one line.
    countText.setWrap(false);

    eng::GameObject& desktop = engine.createObject("DesktopControls", &canvasPanel);
    // Inactive until the end, like the panels, so that its components start with their references
    // filled in.
    desktop.setActive(false);
    desktop.addComponent<DesktopControls>().joystickMovement = out.movement;
    auto& mouse = desktop.addComponent<DesktopAim>();
    mouse.joystickAttack = out.attack;
    mouse.movementPanel = move.panel;
    // The sticks' pictures and the buttons fade for keys, mouse and
    // controller; their touch areas and the stairs indicator stay.
    out.visibility = &desktop.addComponent<TouchControlsVisibility>();
    out.visibility->fadeSeconds = tuning.touchControlsFade;
    // One group for each part that fades. The group on a base also covers its field and disc. The
    // panels get no group, as that would take the stairs indicator along.
    for (eng::GameObject* o :
         {&move.base->gameObject(), &move.knob->gameObject(), &aim.base->gameObject(),
          &aim.knob->gameObject(), &action, &somersault, &reload, &next, &medKit})
        out.visibility->groups.emplace_back(&o->addComponent<eng::CanvasGroup>());

    // Comes last, when the references are set. Reload, next weapon and med kit are left out and
    // stay inactive, but they already have their groups, so they have the right fade when they are
    // shown.
    for (eng::GameObject* o : {move.panel, aim.panel, &action, &somersault, &desktop})
        o->setActive(true);
    (void)reload;
    (void)next;
    (void)medKit;
    return out;
}

LevelControls buildControls(eng::Engine& engine, eng::GameObject& canvasPanel,
                            const ControlsTuning& tuning) {
    // The loaded art lives until the inner call has returned, which covers its use by reference
    // there.
    return buildControls(engine, canvasPanel, tuning, HudArt::load(engine));
}

}  // namespace vastyn
