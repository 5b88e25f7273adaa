#pragma once

#include <string>
#include <vector>

namespace vtest {

// A list of errors as one text, a line each, so a failed expectation shows them all.
inline std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += e + "\n";
    return s;
}

}  // namespace vtest
