/*
 * Builds a JSON list of the bookcases in the level by walking the direct children of one group and
 * asking each for either bookcase component.
 */
#include "house/BookcasesReport.hpp"

#include "house/Bookcase.hpp"
#include "house/BookcaseDroped.hpp"

namespace vastyn {

nlohmann::json bookcasesReport(eng::Engine& engine) {
    eng::GameObject* group = engine.find("LevelData/Bookcases");
    if (!group) return nullptr;
    nlohmann::json out = nlohmann::json::array();
    for (size_t i = 0; i < group->childCount(); ++i) {
        const eng::GameObject& o = *group->child(i);
        const char* state = nullptr;
        if (const auto* b = o.getComponent<Bookcase>())
            state = Bookcase::stateName(b->state());
        else if (const auto* d = o.getComponent<BookcaseDroped>())
            state = d->smashed() ? "smashed" : "lying";
        // A child with neither component is left out, so a group without bookcases gives an empty
        // array, not null.
        if (!state) continue;
        out.push_back({{"name", o.name()}, {"x", o.transform().position().x}, {"state", state}});
    }
    return out;
}

}  // namespace vastyn
