/*
 * Puts what the scripted player is doing and its running counts into JSON, read through the
 * engine's service lookup.
 */
#include "devtools/AutoPlayerReport.hpp"

#include "devtools/AutoPlayer.hpp"

namespace vastyn {

nlohmann::json autoplayReport(eng::Engine& engine) {
    const AutoPlayer* player = engine.service<AutoPlayer>();
    if (!player) return nullptr;
    const AutoPlayer::Stats& s = player->stats();
    // A list made only of pairs led by a string becomes a JSON object, so each row needs its key
    // first.
    return {{"doing", AutoPlayer::doingName(player->doing())},
            {"flights", s.flights},
            {"ladders", s.ladders},
            {"pits", s.pits},
            {"bookcasesToppled", s.bookcasesToppled},
            {"jumps", s.jumps},
            {"reloads", s.reloads},
            {"weaponSwitches", s.weaponSwitches},
            {"medKits", s.medKits}};
}

}  // namespace vastyn
