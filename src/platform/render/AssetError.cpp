/*
 * Joins the file and the message into one text and keeps the file separately.
 */
#include "platform/render/AssetError.hpp"

namespace eng {

AssetError::AssetError(const std::string& file, const std::string& what)
    : std::runtime_error(file + ": " + what), file_(file) {}

}  // namespace eng
