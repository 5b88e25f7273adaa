#pragma once

#include <string>
#include <vector>

namespace eng {

class GameObject;

// Finds what a player would see as a broken screen: two visible texts or
// controls of a panel lying on each other (or closer than a clearance), and a
// text or control reaching past its panel (a picture holding texts or
// controls) or past the screen's edge. Texts count by the glyphs they draw,
// not by their rects; a control (button, toggle, slider) counts by its rect
// together with every visible picture and text of its own (a slider's handle,
// a button's label). A control's own parts never clash with it. A picture
// standing beside a text of its parent (a counter's icon beside its number)
// counts too, so a number that grows into the next icon is caught; it may lie
// as close to its own texts as it likes. What is hidden, disabled or fully
// faded out is not looked at. Needs the fonts (the Assets service) to measure
// texts.
class LayoutCheck {
public:
    // Every problem under `root` (a canvas or a panel on one), one line each,
    // naming both objects by their paths. `clearance` is the least gap
    // between two of them, in reference units (pixels at 1080 lines).
    static std::vector<std::string> check(GameObject& root, float clearance = 0);
};

}  // namespace eng
