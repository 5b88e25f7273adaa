/*
 * Turns a JSON array of timed input events into a list of entries sorted by time. load reads the
 * file and passes its text to parse, which converts the array one element at a time through
 * entryOf. The small helpers below fetch and check single values, and look names up in tables that
 * are built once and shared by later calls. A bad value is thrown as a Fault inside this code;
 * parse catches it and turns it into one message, so a single bad entry rejects the whole script.
 */
#include "devtools/InputScript.hpp"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.hpp"

namespace vastyn {
namespace {

using nlohmann::json;
using Entry = InputScript::Entry;

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The names are in lower case because named lowers the script's text before the lookup; an entry
// with a capital would never be found. Letters, digits and function keys are counted up from their
// first enumerator, so this relies on A to Z, Num1 to Num9 and F1 to F12 each being consecutive in
// eng::Key. For example "c" is A + 2, "7" is Num1 + 6 and "f12" is F1 + 11.
const std::map<std::string, eng::Key>& keyNames() {
    static const std::map<std::string, eng::Key> names = [] {
        std::map<std::string, eng::Key> m;
        for (int i = 0; i < 26; ++i)
            m[std::string(1, static_cast<char>('a' + i))] =
                static_cast<eng::Key>(static_cast<int>(eng::Key::A) + i);
        for (int i = 1; i <= 9; ++i)
            m[std::to_string(i)] = static_cast<eng::Key>(static_cast<int>(eng::Key::Num1) + i - 1);
        // Set apart from the loop, which counts from Num1 and assumes nothing about where Num0
        // stands.
        m["0"] = eng::Key::Num0;
        for (int i = 1; i <= 12; ++i) {
            // Appended, not "f" + to_string(i): GCC 12 warns on that wrongly (-Wrestrict).
            std::string name = "f";
            name += std::to_string(i);
            m[name] = static_cast<eng::Key>(static_cast<int>(eng::Key::F1) + i - 1);
        }
        using K = eng::Key;
        // Two names may share a key: "return" and "enter" both give Return.
        for (auto& [n, k] :
             std::initializer_list<std::pair<const char*, K>>{{"space", K::Space},
                                                              {"escape", K::Escape},
                                                              {"return", K::Return},
                                                              {"enter", K::Return},
                                                              {"tab", K::Tab},
                                                              {"backspace", K::Backspace},
                                                              {"left", K::Left},
                                                              {"right", K::Right},
                                                              {"up", K::Up},
                                                              {"down", K::Down},
                                                              {"leftshift", K::LeftShift},
                                                              {"rightshift", K::RightShift},
                                                              {"leftctrl", K::LeftCtrl},
                                                              {"rightctrl", K::RightCtrl},
                                                              {"leftalt", K::LeftAlt},
                                                              {"rightalt", K::RightAlt},
                                                              {"back", K::AppBack}})
            m[n] = k;
        return m;
    }();
    return names;
}

// Kept apart from the key names because the same word can mean different things: "back" is AppBack
// in a key entry and the controller's Back here.
const std::map<std::string, eng::GamepadButton>& buttonNames() {
    using B = eng::GamepadButton;
    static const std::map<std::string, B> names = {{"a", B::A},
                                                   {"b", B::B},
                                                   {"x", B::X},
                                                   {"y", B::Y},
                                                   {"back", B::Back},
                                                   {"guide", B::Guide},
                                                   {"start", B::Start},
                                                   {"leftstick", B::LeftStick},
                                                   {"rightstick", B::RightStick},
                                                   {"leftshoulder", B::LeftShoulder},
                                                   {"rightshoulder", B::RightShoulder},
                                                   {"dpadup", B::DpadUp},
                                                   {"dpaddown", B::DpadDown},
                                                   {"dpadleft", B::DpadLeft},
                                                   {"dpadright", B::DpadRight}};
    return names;
}

const std::map<std::string, eng::GamepadAxis>& axisNames() {
    using A = eng::GamepadAxis;
    static const std::map<std::string, A> names = {{"leftx", A::LeftX},
                                                   {"lefty", A::LeftY},
                                                   {"rightx", A::RightX},
                                                   {"righty", A::RightY},
                                                   {"lefttrigger", A::LeftTrigger},
                                                   {"righttrigger", A::RightTrigger}};
    return names;
}

const std::map<std::string, eng::PointerEvent::Phase>& phaseNames() {
    using P = eng::PointerEvent::Phase;
    static const std::map<std::string, P> names = {
        {"down", P::Down}, {"move", P::Move}, {"up", P::Up}, {"cancel", P::Cancel}};
    return names;
}

// Throws a message naming the entry's key at fault.
struct Fault {
    // An empty key means that the entry as a whole is at fault; parse then leaves the quoted key
    // out of the message.
    std::string key, what;
};

// The result refers into e, so it is valid only while the parsed document lives and is unchanged.
const json& need(const json& e, const char* key) {
    auto it = e.find(key);
    if (it == e.end()) throw Fault{key, "is missing"};
    return *it;
}

// Takes whole numbers as well as fractions, so a time may be written 2 or 2.0.
double number(const json& e, const char* key) {
    const json& v = need(e, key);
    if (!v.is_number()) throw Fault{key, "must be a number"};
    return v.get<double>();
}

bool flag(const json& e, const char* key) {
    const json& v = need(e, key);
    if (!v.is_boolean()) throw Fault{key, "must be true or false"};
    return v.get<bool>();
}

// The lookup ignores case, but the message quotes the name as the script spelled it. The text in
// what completes both messages, so it has to read well after "must be" and after "is not".
template <class T>
T named(const json& e, const char* key, const std::map<std::string, T>& names, const char* what) {
    const json& v = need(e, key);
    if (!v.is_string()) throw Fault{key, std::string("must be ") + what};
    auto it = names.find(lower(v.get<std::string>()));
    if (it == names.end()) throw Fault{key, "\"" + v.get<std::string>() + "\" is not " + what};
    return it->second;
}

// Every key any entry may have; a key outside them is a typo, named as such.
bool knownKey(const std::string& key) {
    // A new key has to be added here as well as to the allowed list of its kind in entryOf, or the
    // first check there refuses it.
    static const char* const keys[] = {"t", "key",    "down", "pointer", "phase", "x",
                                       "y", "button", "axis", "value",   "quit"};
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

Entry entryOf(const json& e) {
    if (!e.is_object()) throw Fault{"", "must be an object"};
    // Done before any value is read, so a misspelt key is reported by its own name and not as a
    // missing one: "tt" in place of "t" is named here.
    for (auto& [key, value] : e.items())
        if (!knownKey(key))
            throw Fault{key,
                        "is not a key of an input event (t, key, down, pointer, phase, x, y, "
                        "button, axis, value, quit)"};
    Entry out;
    out.t = number(e, "t");
    // Written as a negated comparison so that a value that is not a number would fail as well.
    if (!(out.t >= 0) || out.t > 1e7) throw Fault{"t", "must be seconds from 0"};
    const char* kinds[] = {"key", "pointer", "button", "axis", "quit"};
    std::vector<std::string> allowed = {"t"};
    int found = 0;
    for (const char* k : kinds)
        if (e.contains(k)) ++found;
    // The kind of an entry is told by which of these keys it has. {"t": 1} has none and an entry
    // with both "key" and "button" has two; either is refused, so the order of the branches below
    // does not matter.
    if (found != 1)
        throw Fault{"",
                    "needs exactly one of \"key\", \"pointer\", \"button\", \"axis\" or \"quit\""};
    if (e.contains("key")) {
        out.kind = Entry::Kind::Key;
        out.key =
            named(e, "key", keyNames(), "a key name (A-Z, 0-9, F1-F12, Space, Escape, Left, ...)");
        out.down = flag(e, "down");
        allowed = {"t", "key", "down"};
    } else if (e.contains("pointer")) {
        out.kind = Entry::Kind::Pointer;
        const json& p = e["pointer"];
        if (p.is_string() && lower(p.get<std::string>()) == "mouse")
            out.pointer = eng::kMousePointerId;
        else if (p.is_number_integer() && p.get<int>() >= 0 && p.get<int>() <= 9)
            out.pointer = p.get<int>();
        else
            throw Fault{"pointer", "must be a finger from 0 to 9 or \"mouse\""};
        out.phase = named(e, "phase", phaseNames(), "a phase (down, move, up, cancel)");
        const double x = number(e, "x"), y = number(e, "y");
        // Checked as doubles, before the cast to float. When both are too large, the message names
        // x.
        if (std::abs(x) > 1e5 || std::abs(y) > 1e5)
            throw Fault{std::abs(x) > 1e5 ? "x" : "y", "is off any screen"};
        out.position = {static_cast<float>(x), static_cast<float>(y)};
        allowed = {"t", "pointer", "phase", "x", "y"};
    } else if (e.contains("button")) {
        out.kind = Entry::Kind::Button;
        out.button = named(e, "button", buttonNames(),
                           "a controller button (A, B, X, Y, Start, DpadUp, ...)");
        out.down = flag(e, "down");
        allowed = {"t", "button", "down"};
    } else if (e.contains("axis")) {
        out.kind = Entry::Kind::Axis;
        out.axis =
            named(e, "axis", axisNames(),
                  "a controller axis (LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger)");
        const double v = number(e, "value");
        // One range serves sticks and triggers alike, so a negative trigger value is accepted
        // here.
        if (v < -1 || v > 1) throw Fault{"value", "must be from -1 to 1"};
        out.value = static_cast<float>(v);
        allowed = {"t", "axis", "value"};
    } else {
        out.kind = Entry::Kind::Quit;
        // "quit": false is refused, so a Quit entry in the list means a real request to quit.
        if (!flag(e, "quit")) throw Fault{"quit", "must be true when given"};
        allowed = {"t", "quit"};
    }
    // Catches keys that are known but belong to another kind. {"t": 1, "key": "a", "down": true,
    // "x": 3} passes the first check, and "x" is refused here.
    for (auto& [key, value] : e.items())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            throw Fault{key, "is not a key of this entry"};
    return out;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& file,
                                              std::string& error) {
    json doc;
    std::string why;
    if (!eng::parseJson(text, doc, why)) {
        error = file + ": not valid JSON (" + why + ")";
        return std::nullopt;
    }
    if (!doc.is_array()) {
        error = file + ": wants an array of input events";
        return std::nullopt;
    }
    InputScript script;
    for (size_t i = 0; i < doc.size(); ++i) {
        // The index in the message counts from 0 in the order of the file, as sorting comes later.
        // A negative time in the third entry reads: entry 2: "t" must be seconds from 0.
        try {
            script.entries.push_back(entryOf(doc[i]));
        } catch (const Fault& f) {
            error = file + ": entry " + std::to_string(i) +
                    (f.key.empty() ? "" : ": \"" + f.key + "\"") + " " + f.what;
            return std::nullopt;
        }
    }
    // Entries need not be written in order of time. The sort is stable, so those with equal times
    // keep the order of the file: a press and a release both at 1.5 stay press first if written
    // so.
    std::stable_sort(script.entries.begin(), script.entries.end(),
                     [](const Entry& a, const Entry& b) { return a.t < b.t; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& path,
                                             std::string& error) {
    std::string text, reason;
    if (!eng::readTextFile(path, text, reason)) {
        error = path.string() + ": cannot be read (" + reason + ")";
        return std::nullopt;
    }
    // The path doubles as the name that starts each message from parse.
    return parse(text, path.string(), error);
}

}  // namespace vastyn
