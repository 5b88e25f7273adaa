/*
 * Joins file, key and message with colons, dropping the key when it is empty.
 */
#include "assetgen/RecipeError.hpp"

#include <utility>

namespace assetgen {
namespace {

std::string compose(const std::string& file, const std::string& key, const std::string& message) {
    std::string text = file;
    if (!key.empty()) {
        text += ": " + key;
    }
    return text + ": " + message;
}

}  // namespace

// The base class is initialised first, so compose() reads both strings before they are moved.
RecipeError::RecipeError(std::string file, std::string key, const std::string& message)
    : std::runtime_error(compose(file, key, message)),
      file_(std::move(file)),
      key_(std::move(key)) {}

}  // namespace assetgen
