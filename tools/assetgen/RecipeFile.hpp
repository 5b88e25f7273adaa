#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "assetgen/JsonCursor.hpp"

namespace assetgen {

// A recipe file read and parsed; a syntax error names the file and the line. Keeps the
// document alive for the cursors it hands out.
class RecipeFile {
public:
    static RecipeFile read(const std::filesystem::path& path, const std::string& displayName);

    JsonCursor root() const;
    const nlohmann::json& json() const { return *json_; }
    const std::string& displayName() const { return displayName_; }

private:
    std::shared_ptr<const nlohmann::json> json_;
    std::string displayName_;
};

}  // namespace assetgen
