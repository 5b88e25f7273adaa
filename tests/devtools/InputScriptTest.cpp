/*
 * Checks the two halves of scripted input: parsing JSON text into time-ordered entries, and
 * playing those entries into the engine as its clock advances. Parsing yields either a script or
 * an error text naming the source, so each test keeps an error string beside the result. The
 * playing test hands a parsed script to the player, registers the input layer after it, and steps
 * frames by hand to see when each entry takes effect.
 */
#include <gtest/gtest.h>

#include "devtools/InputScript.hpp"
#include "devtools/InputScriptPlayer.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/RenderWorld.hpp"
#include "support/Harness.hpp"

namespace {

using vastyn::InputScript;
using Kind = InputScript::Entry::Kind;

// The entry at 1.5 stands second in the text but comes out first, so the indices below follow
// time, not the text. Names are matched without regard to case, as "escape", "start" and "Move"
// show. Pointer positions may be negative or fractional.
TEST(InputScript, ReadsEveryKindOfEventInTimeOrder) {
    std::string error;
    auto script = InputScript::parse(R"([
        {"t": 2.0, "pointer": 1, "phase": "down", "x": 300, "y": 200},
        {"t": 1.5, "key": "D", "down": true},
        {"t": 2.0, "pointer": "mouse", "phase": "Move", "x": -5, "y": 1079.5},
        {"t": 2.5, "button": "start", "down": false},
        {"t": 3.0, "axis": "RightTrigger", "value": -1},
        {"t": 4.0, "key": "escape", "down": false},
        {"t": 9, "quit": true}])",
                                     "play.json", error);
    // An assertion that stops the test, because the script is dereferenced next.
    ASSERT_TRUE(script) << error;
    const auto& e = script->entries;
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].kind, Kind::Key);
    EXPECT_EQ(e[0].key, eng::Key::D);
    EXPECT_TRUE(e[0].down);
    EXPECT_EQ(e[1].pointer, 1) << "ties keep the file's order";
    EXPECT_EQ(e[1].position, (eng::Vec2{300, 200}));
    EXPECT_EQ(e[2].pointer, eng::kMousePointerId);
    EXPECT_EQ(e[2].phase, eng::PointerEvent::Phase::Move);
    EXPECT_EQ(e[3].button, eng::GamepadButton::Start);
    EXPECT_EQ(e[4].axis, eng::GamepadAxis::RightTrigger);
    EXPECT_EQ(e[4].value, -1);
    EXPECT_EQ(e[5].key, eng::Key::Escape);
    EXPECT_EQ(e[6].kind, Kind::Quit);
}

// The whole message is compared, so any change of wording in the parser must be made here too.
// Entries are counted from 0: the fault in the second entry of a list is reported as entry 1. Each
// text has a single fault, so the order in which the parser makes its checks seldom matters.
TEST(InputScript, AFaultNamesTheFileTheEntryAndTheKey) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"[{\"t\": 1,\n",
         "s.json: not valid JSON (line 2, column 1, after [0].t: syntax error "
         "while parsing object key - unexpected end of input; expected string "
         "literal)"},
        {"{\"t\": 1}", "s.json: wants an array of input events"},
        {"[3]", "s.json: entry 0 must be an object"},
        {R"([{"t": 0, "key": "A", "down": true}, {"key": "A", "down": true}])",
         "s.json: entry 1: \"t\" is missing"},
        {R"([{"t": -1, "key": "A", "down": true}])",
         "s.json: entry 0: \"t\" must be seconds from 0"},
        {R"([{"t": "soon", "key": "A", "down": true}])", "s.json: entry 0: \"t\" must be a number"},
        {R"([{"t": 0, "key": "Hyper", "down": true}])",
         "s.json: entry 0: \"key\" \"Hyper\" is not a key name (A-Z, 0-9, F1-F12, Space, Escape, "
         "Left, ...)"},
        {R"([{"t": 0, "key": "A", "down": 1}])", "s.json: entry 0: \"down\" must be true or false"},
        {R"([{"t": 0, "key": "A", "down": true, "x": 3}])",
         "s.json: entry 0: \"x\" is not a key of this entry"},
        {R"([{"t": 0, "kee": "A", "down": true}])",
         "s.json: entry 0: \"kee\" is not a key of an input event (t, key, down, pointer, phase, "
         "x, y, button, axis, value, quit)"},
        {R"([{"t": 0, "key": "A", "pointer": 0, "down": true}])",
         "s.json: entry 0 needs exactly one of \"key\", \"pointer\", \"button\", \"axis\" or "
         "\"quit\""},
        {R"([{"t": 0}])",
         "s.json: entry 0 needs exactly one of \"key\", \"pointer\", \"button\", \"axis\" or "
         "\"quit\""},
        {R"([{"t": 0, "pointer": 10, "phase": "down", "x": 0, "y": 0}])",
         "s.json: entry 0: \"pointer\" must be a finger from 0 to 9 or \"mouse\""},
        {R"([{"t": 0, "pointer": 0, "phase": "hover", "x": 0, "y": 0}])",
         "s.json: entry 0: \"phase\" \"hover\" is not a phase (down, move, up, cancel)"},
        {R"([{"t": 0, "pointer": 0, "phase": "up", "x": 0}])", "s.json: entry 0: \"y\" is missing"},
        {R"([{"t": 0, "axis": "LeftX", "value": 1.5}])",
         "s.json: entry 0: \"value\" must be from -1 to 1"},
        {R"([{"t": 0, "quit": false}])", "s.json: entry 0: \"quit\" must be true when given"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left from the case before cannot pass for this
        // one.
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, "s.json", error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    // A file that cannot be opened is reported with its path and the system's reason, in place of
    // an entry number.
    EXPECT_FALSE(InputScript::load("/nonexistent/play.json", error));
    EXPECT_EQ(error, "/nonexistent/play.json: cannot be read (No such file or directory)");
}

TEST(InputScriptPlayer, PlaysEachEntryWhenItsTimeComesOnThisScreen) {
    // Each frame advances the clock by 0.1 s, which the times in the script are chosen around.
    vtest::Harness h(1, 0.1);
    auto world = std::make_shared<eng::RenderWorld>();
    // A screen of half the reference size, so that a position passed on unscaled would show: 300,
    // 200 has to arrive as 150, 100.
    world->setScreen(eng::Screen::fit(960, 540));
    h->setService<eng::RenderWorld>(world);
    std::string error;
    auto script = InputScript::parse(R"([{"t": 0.25, "key": "D", "down": true},
        {"t": 0.3, "pointer": 2, "phase": "down", "x": 300, "y": 200},
        {"t": 0.5, "quit": true}])",
                                     "s.json", error);
    ASSERT_TRUE(script) << error;
    // Before the input layer, so that entries land in the frame they are due.
    auto& player = vastyn::InputScriptPlayer::install(h.engine(), std::move(*script));
    auto input = std::make_shared<eng::Input>(h.engine(), false);
    h->setService<eng::Input>(input);
    h->addSystem(input.get());
    h.buildScene([](eng::Engine&) {});

    // The key is due at 0.25 s, which falls between frames, so at 0.2 s it must still be up.
    h.frames(2);  // 0.2 s
    EXPECT_FALSE(input->key(eng::Key::D));
    // The third frame reaches 0.3 s and plays two entries at once: the key that fell due at 0.25 s
    // and the finger due at exactly 0.3 s. An entry is never played early, only in the first frame
    // at or past its time.
    h.frame();  // 0.3 s
    EXPECT_TRUE(input->key(eng::Key::D));
    ASSERT_EQ(input->pointerEvents().size(), 1u);
    EXPECT_EQ(input->pointerEvents()[0].pointerId, 2);
    EXPECT_EQ(input->pointerEvents()[0].position, (eng::Vec2{150, 100}))
        << "reference pixels at half size";
    EXPECT_FALSE(h->quitRequested());
    // Frames four and five bring the clock to 0.5 s, when the quit is due. It is the last entry,
    // so the player is then finished as well.
    h.frames(2);
    EXPECT_TRUE(h->quitRequested());
    EXPECT_TRUE(player.finished());
}

}  // namespace
