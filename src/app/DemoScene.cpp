/*
 * Builds a fixed scene from literal coordinates in two passes: sprites in world space before a
 * camera, then interface elements anchored to a canvas. Small helpers create one object each and
 * return a component or the object, so the two passes read as layout tables. A panel component on
 * the canvas root is the only part that acts afterwards: the button's callback and the per-frame
 * update both reach their texts through references that the interface pass stores in it. The asset
 * and localization services must exist before the scene is built, because their pointers are
 * dereferenced straight away.
 */
#include "app/DemoScene.hpp"

#include <SDL.h>

#include <cmath>
#include <string>

#include "platform/core/Core.hpp"
#include "platform/render/Assets.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace app {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

// Counts the button's presses and shows the renderer's figures once a second.
class DemoPanel : public eng::Behaviour<DemoPanel> {
public:
    // Set by buildUi after the component has been added. Each use tests get() first, so a text
    // that is gone is skipped.
    eng::Ref<eng::Text> clicks, stats;
    // Copied once while English is the current language, so a later change of language does not
    // reach the counter.
    std::string clicksLabel;
    int presses = 0;

    // The count goes up even when the text is gone. The whole string is rebuilt each time, so the
    // third press shows the label, a space and 3.
    void pressed() {
        ++presses;
        if (auto* t = clicks.get()) t->setText(clicksLabel + " " + std::to_string(presses));
    }
    void onUpdate() override {
        double now = engine().time().unscaledTime();
        auto* r = engine().service<eng::Renderer>();
        // Figures exist once a frame has been drawn.
        if (now < nextStats_ || !r || r->stats().batches == 0) return;
        // Reached only when there are figures to show, so until then each frame tries again. The
        // next refresh counts from now, not from the moment it was due: one made at 5.3 s allows
        // the next at 6.3 s.
        nextStats_ = now + 1.0;
        if (auto* t = stats.get())
            t->setText(std::to_string(r->stats().batches) + " batches, " +
                       std::to_string(r->stats().quads) + " quads");
    }

private:
    // Time from which the figures may next be refreshed. Starting at 0 makes the first refresh due
    // as soon as a frame has been drawn.
    double nextStats_ = 0;
};

// A bright streak that fades towards its end, for the tracer.
eng::SpritePtr tracerTexture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 64; ++x) {
            // Opacity across the streak, symmetric about its middle: rows 3 and 4 get 0.875, rows
            // 0 and 7 get 0.125.
            float across = 1.0f - std::fabs((y - 3.5f) / 4.0f);
            float along = 1.0f - x / 64.0f;
            // The 0.35 floor keeps the tail visible. At x = 0 the bracket is 1, so the middle rows
            // reach 255 * 0.875 = 223; at x = 63 it is about 0.36, and the same rows end near 80.
            auto a = static_cast<uint32_t>(255 * across * (0.35f + 0.65f * along));
            // The pitch is in bytes, so it is divided by 4 to step in whole pixels, which also
            // covers any padding at the end of a row. Alpha fills the top 8 bits, and the colour
            // below it is the same for every pixel.
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = (a << 24) | 0xfff2a0;
        }
    return eng::Sprite::whole(std::make_shared<eng::Texture>(s, "tracer"), 32);
}

// All sprites placed here lie at z = 0, so the sorting order alone tells what covers what: from
// -30 for the sky up to 1 for the upper half of a hero.
eng::SpriteRenderer& place(eng::Engine& e, eng::SpritePtr sprite, Vec3 at, int order,
                           Vec3 euler = {}, Vec3 scale = {1, 1, 1}) {
    // The name has to be read before the std::move below, which hands the pointer over to the
    // renderer.
    GameObject& o = e.createObject(sprite->name());
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    o.transform().setLocalScale(scale);
    auto& r = o.addComponent<eng::SpriteRenderer>(std::move(sprite));
    r.setSortingOrder(order);
    return r;
}

GameObject& element(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = parent.createChild(name);
    auto& r = eng::RectTransform::of(o);
    // With both anchors on one point the element does not stretch with its parent: `size` is its
    // full size and `pos` an offset from that point. At the top right, {-300, -70} means 300 to
    // the left and 70 down.
    r.setAnchors(anchor, anchor);
    r.setSizeDelta(size);
    r.setAnchoredPosition(pos);
    return o;
}

// Returns the component so that buildUi can keep a reference to the texts that change later.
eng::Text& text(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
                std::string s, int fontSize, eng::TextAlign align, Color c = Color::white()) {
    auto& t =
        element(parent, name, anchor, pos, size).addComponent<eng::Text>(std::move(s), fontSize);
    t.setAlignment(align);
    t.setColor(c);
    return t;
}

// Returns the component because the fill type, the fill amount and the raycast flag are set by the
// caller.
eng::Image& image(GameObject& parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size,
                  eng::SpritePtr sprite) {
    auto& img =
        element(parent, name, anchor, pos, size).addComponent<eng::Image>(std::move(sprite));
    return img;
}

void buildWorld(eng::Engine& e, eng::Assets& assets) {
    GameObject& cam = e.createObject("Main Camera");
    cam.setTag("MainCamera");
    // The camera stands back at z = -10, away from the z = 0 plane that holds the sprites.
    cam.transform().setPosition({0, 3.4f, -10});
    auto& camera = cam.addComponent<eng::Camera>();
    camera.setOrthographicSize(4.2f);
    camera.setBackgroundColor(Color::hex(0x0b1022));

    auto house = assets.atlas("house");
    auto hero = assets.atlas("hero");
    // Night outside: sky, trees and ground, drawn first.
    for (int i = -7; i <= 7; ++i) {
        // Fifteen columns from x = -14 to 14 and five rows from y = -1 to 7 make a sky of 75
        // tiles.
        for (int j = 0; j < 5; ++j)
            place(e, house->sprite("bg_night_sky"), {i * 2.0f, -1.0f + j * 2.0f, 0}, -30);
        // The trees use the same counter with a step of 4, so they run from x = -28 to 28, twice
        // as far as the sky and the ground.
        place(e, house->sprite("bg_night_trees"), {i * 4.0f, 0, 0}, -29);
        place(e, house->sprite("bg_night_ground"), {i * 2.0f, -1.0f, 0}, -28);
    }
    // One storey of a room: back wall, floor slab, side walls, a window.
    for (int i = -3; i <= 3; ++i) {
        // In C++ -3 % 2 is -1, which still counts as true, so the odd columns on both sides of
        // zero get the first picture and the even ones the second.
        place(e, house->sprite(i % 2 ? "bg_interior_a" : "bg_interior_b"), {i * 2.0f, 0.75f, 0},
              -20);
        place(e, house->sprite("house_slab"), {i * 2.0f, 0, 0}, -5);
        // The same slab again at y = 6.5 closes the room at the top.
        place(e, house->sprite("house_slab"), {i * 2.0f, 6.5f, 0}, -5);
    }
    place(e, house->sprite("house_wall"), {-7.4f, 0.75f, 0}, -4);
    place(e, house->sprite("house_wall"), {7.4f, 0.75f, 0}, -4);
    place(e, house->sprite("house_window"), {-4.5f, 2.5f, 0}, -15);
    place(e, house->sprite("house_door"), {6.0f, 0.75f, 0}, -15);
    // The furniture shares the back wall's y of 0.75. Its orders of -10 and -9 put it over the
    // wall and the door, but under the slabs at -5 and the heroes at 0 and 1.
    place(e, house->sprite("prop_sofa"), {-3.2f, 0.75f, 0}, -10);
    place(e, house->sprite("prop_lamp"), {-5.6f, 0.75f, 0}, -10);
    place(e, house->sprite("prop_clock"), {3.8f, 0.75f, 0}, -10);
    place(e, house->sprite("bookcase_standing"), {2.8f, 0.75f, 0}, -9);
    // A plant knocked over: turned about z.
    place(e, house->sprite("prop_plant"), {5.0f, 0.95f, 0}, -9, {0, 0, 75});

    // The hero facing right, and a second one mirrored by a half turn about y.
    place(e, hero->frames("hero_legs_idle")[0], {-1.6f, 0.75f, 0}, 0);
    // A hero is two sprites, legs at order 0 and the armed upper body at order 1. Both need the
    // same position and turn, or the halves come apart.
    place(e, hero->frames("hero_pistol_idle")[0], {-1.6f, 0.75f, 0}, 1);
    // Index 3 is the fourth frame, so both running clips must have at least four.
    place(e, hero->frames("hero_legs_run")[3], {0.9f, 0.75f, 0}, 0, {0, 180, 0});
    place(e, hero->frames("hero_pistol_run")[3], {0.9f, 0.75f, 0}, 1, {0, 180, 0});

    // A tracer from the first hero's pistol to the right.
    GameObject& shot = e.createObject("Tracer");
    auto& line = shot.addComponent<eng::LineRenderer>();
    line.setPosition(0, {-0.8f, 2.08f, 0});
    line.setPosition(1, {7.0f, 2.5f, 0});
    line.setWidthMultiplier(0.14f);
    line.setTexture(tracerTexture());
    // Higher than any order used above, so the streak passes over the heroes and the furniture.
    line.setSortingOrder(5);
}

void buildUi(eng::Engine& e, eng::Assets& assets, eng::Localization& strings) {
    GameObject& root = e.createObject("Canvas");
    eng::RectTransform::of(root);
    root.addComponent<eng::Canvas>();
    // Added before its texts exist. The label and the two references are filled in further down,
    // as the elements are made.
    auto& panel = root.addComponent<DemoPanel>();
    auto hud = assets.atlas("hud");
    auto menu = assets.atlas("menu");

    // The same keys in both languages: English, then Russian (Cyrillic).
    strings.setLanguage("EN");
    // Kept as strings of their own, because the same keys are looked up again once the language
    // has changed.
    std::string titleEn = strings.text("DemoTitle"), subtitleEn = strings.text("DemoSubtitle");
    std::string fillEn = strings.text("DemoFill"), buttonEn = strings.text("DemoButton");
    panel.clicksLabel = strings.text("DemoClicks");
    strings.setLanguage("RU");
    std::string titleRu = strings.text("DemoTitle"), subtitleRu = strings.text("DemoSubtitle");
    std::string levelRu = strings.text("Level0");
    // Leaves English as the current language for the rest of the run, whatever it was before, and
    // fillEn, buttonEn and the counter's label match it.
    strings.setLanguage("EN");
    // Anchors are fractions of the parent, x from the left and y from the bottom, so {0, 1} is the
    // top left corner.
    const Vec2 topLeft{0, 1}, top{0.5f, 1}, bottom{0.5f, 0}, bottomLeft{0, 0}, bottomRight{1, 0},
        topRight{1, 1};
    using eng::TextAlign;
    // The titles on a dark backing, so that they read over the room.
    element(root, "TitleBack", topLeft, {580, -175}, {1120, 330})
        .addComponent<eng::Image>()
        .setColor({0, 0, 0, 0.55f});
    text(root, "TitleEn", topLeft, {580, -50}, {1080, 70}, titleEn, 54, TextAlign::MiddleLeft);
    text(root, "SubtitleEn", topLeft, {580, -102}, {1080, 44}, subtitleEn, 30,
         TextAlign::MiddleLeft, Color::hex(0xc8d0e0));
    text(root, "TitleRu", topLeft, {580, -165}, {1080, 70}, titleRu, 54, TextAlign::MiddleLeft,
         Color::hex(0xf2c230));
    text(root, "SubtitleRu", topLeft, {580, -217}, {1080, 44}, subtitleRu, 30,
         TextAlign::MiddleLeft, Color::hex(0xe0c890));
    text(root, "LevelRu", topLeft, {580, -262}, {1080, 44}, levelRu, 30, TextAlign::MiddleLeft,
         Color::hex(0xe0c890));

    // A health bar filled to one half, and a button face filled half way round.
    auto& back =
        image(root, "BarBack", topRight, {-300, -70}, {528, 64}, hud->sprite("hud_bar_back"));
    back.setType(eng::Image::Type::Sliced);
    auto& bar =
        image(root, "Health", topRight, {-300, -70}, {508, 44}, hud->sprite("hud_health_bar"));
    // The bar is 20 units smaller than its back in both directions and sits at the same position,
    // which leaves a rim of the back showing.
    bar.setType(eng::Image::Type::Filled);
    bar.setFillAmount(0.5f);
    text(root, "FillLabel", topRight, {-300, -130}, {528, 50}, fillEn, 32, TextAlign::MiddleCenter);
    auto& dial =
        image(root, "Dial", topRight, {-300, -250}, {150, 150}, hud->sprite("hud_button_reload"));
    dial.setType(eng::Image::Type::Filled);
    dial.setFillMethod(eng::Image::FillMethod::Radial360);
    // The sweep starts at the top and covers half of the full circle, 180 degrees.
    dial.setFillOrigin(eng::Image::RadialTop);
    dial.setFillAmount(0.5f);

    // The two joysticks and the action button where a level has them.
    image(root, "MoveField", bottomLeft, {230, 230}, {330, 330}, hud->sprite("hud_move_field_up"));
    image(root, "MoveBase", bottomLeft, {230, 230}, {200, 200}, hud->sprite("hud_move_base"));
    // The knob is set off its base by (60, 20), and the attack knob by (80, 60), so both sticks
    // look pushed.
    image(root, "MoveKnob", bottomLeft, {290, 250}, {100, 100}, hud->sprite("hud_move_knob"));
    image(root, "AttackField", bottomRight, {-230, 230}, {330, 330},
          hud->sprite("hud_attack_field_fire"));
    image(root, "AttackBase", bottomRight, {-230, 230}, {200, 200}, hud->sprite("hud_attack_base"));
    image(root, "AttackKnob", bottomRight, {-150, 290}, {100, 100}, hud->sprite("hud_attack_knob"));
    image(root, "Action", bottomRight, {-470, 130}, {150, 150}, hud->sprite("hud_button_action"));

    // A slider and the button.
    auto& track =
        image(root, "Volume", topRight, {-300, -380}, {480, 44}, menu->sprite("menu_slider_track"));
    track.setType(eng::Image::Type::Sliced);
    auto& slider = track.gameObject().addComponent<eng::Slider>();
    auto& fill =
        image(track.gameObject(), "Fill", {0, 0}, {0, 0}, {0, 0}, menu->sprite("menu_slider_fill"));
    fill.setType(eng::Image::Type::Sliced);
    // The fill and the knob lie over the track but take no pointer hits, so these go to the
    // track's object, which carries the slider.
    fill.setRaycastTarget(false);
    // The fill is made with no size, and its rect is handed to the slider below. With the pivot in
    // the lower left corner it grows to the right and upwards.
    fill.rectTransform().setPivot({0, 0});
    auto& knob = image(track.gameObject(), "Knob", {0, 0.5f}, {0, 0}, {64, 64},
                       menu->sprite("menu_slider_knob"));
    knob.setRaycastTarget(false);
    slider.setFillRect(&fill.rectTransform());
    slider.setHandleRect(&knob.rectTransform());
    slider.setValue(0.65f);

    auto& face = image(root, "Button", bottom, {0, 120}, {420, 130}, menu->sprite("menu_button"));
    face.setType(eng::Image::Type::Sliced);
    auto& button = face.gameObject().addComponent<eng::Button>();
    text(face.gameObject(), "Label", {0.5f, 0.5f}, {0, 4}, {400, 110}, buttonEn, 48,
         TextAlign::MiddleCenter);
    // The first text has the same form that pressed() writes, so the line does not change its look
    // at the first press.
    panel.clicks = &text(root, "Clicks", bottom, {0, 20}, {600, 60}, panel.clicksLabel + " 0", 34,
                         TextAlign::MiddleCenter);
    // The callback holds a reference of this kind by value instead of a plain pointer, so a press
    // after the panel is gone finds null and does nothing.
    eng::Ref<DemoPanel> self(&panel);
    button.onClick.subscribe([self] {
        if (auto* p = self.get()) p->pressed();
    });
    panel.stats = &text(root, "Stats", topLeft, {580, -304}, {1080, 36}, "", 24,
                        TextAlign::MiddleLeft, Color::hex(0x8890a0));
}

}  // namespace

// Has to name every key that buildUi looks up. The content check gets this list, so a key left out
// here is not reported to it as used by the code.
std::vector<std::string> DemoScene::textKeys() {
    return {"DemoTitle", "DemoSubtitle", "DemoFill", "DemoButton", "DemoClicks", "Level0"};
}

void DemoScene::build(eng::Engine& engine) {
    auto* assets = engine.service<eng::Assets>();
    auto* strings = engine.service<eng::Localization>();
    buildWorld(engine, *assets);
    buildUi(engine, *assets, *strings);
}

}  // namespace app
