#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace vastyn {

// The scene data in content/ is unsound: every line names the file, where in
// it, and what is wrong.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::vector<std::string> lines);
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace vastyn
