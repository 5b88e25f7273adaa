#pragma once

#include <stdexcept>
#include <string>

namespace eng {

// A missing or unreadable asset. The message names the file (and the entry,
// where there is one), so a broken build or a typo in a scene is found at once.
class AssetError : public std::runtime_error {
public:
    AssetError(const std::string& file, const std::string& what);

    const std::string& file() const { return file_; }

private:
    std::string file_;
};

}  // namespace eng
