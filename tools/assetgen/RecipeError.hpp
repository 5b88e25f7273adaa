#pragma once

#include <stdexcept>
#include <string>

namespace assetgen {

// A mistake in a recipe. The message always starts with the file and the key, so the
// author can go straight to the line.
class RecipeError : public std::runtime_error {
public:
    RecipeError(std::string file, std::string key, const std::string& message);

    const std::string& file() const { return file_; }
    const std::string& key() const { return key_; }

private:
    std::string file_;
    std::string key_;
};

}  // namespace assetgen
