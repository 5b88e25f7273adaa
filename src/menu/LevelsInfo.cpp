/*
 * Builds the text key from the zero-based index, so level 0 reads "Level0", and returns the key
 * itself when no table exists.
 */
#include "menu/LevelsInfo.hpp"

#include "platform/services/Localization.hpp"

namespace vastyn {

std::string LevelsInfo::getLevelDiscription(int level) {
    const std::string key = "Level" + std::to_string(level);
    eng::Localization* table = stringTable ? stringTable : engine().service<eng::Localization>();
    return table ? table->text(key) : key;
}

}  // namespace vastyn
