/*
 * Joins the error lines with newlines into the what() text of the exception, and keeps the
 * separate lines for lines().
 */
#include "scenes/ContentError.hpp"

namespace vastyn {
namespace {

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        if (!out.empty()) out += '\n';
        out += l;
    }
    return out;
}

}  // namespace

// The base class is initialised before lines_, so joined() reads the list while it is still whole;
// only then is it moved into the member.
ContentError::ContentError(std::vector<std::string> lines)
    : std::runtime_error(joined(lines)), lines_(std::move(lines)) {}

}  // namespace vastyn
