/*
 * Reads a whole file into memory, parses it and hands out a cursor on the result. Unreadable and
 * malformed files both end as a RecipeError under the display name, not the path.
 */
#include "assetgen/RecipeFile.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "assetgen/RecipeError.hpp"

namespace assetgen {

RecipeFile RecipeFile::read(const std::filesystem::path& path, const std::string& displayName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw RecipeError(displayName, "", "cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    RecipeFile file;
    file.displayName_ = displayName;
    try {
        // Copies of a RecipeFile share this one immutable document.
        file.json_ = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text.str()));
    } catch (const nlohmann::json::parse_error& e) {
        throw RecipeError(displayName, "", std::string("is not valid JSON: ") + e.what());
    }
    return file;
}

JsonCursor RecipeFile::root() const {
    return JsonCursor(*json_, displayName_);
}

}  // namespace assetgen
