#pragma once

#include <string>
#include <string_view>

namespace eng::nrbf {

// Whether `bytes` is well-formed UTF-8 (no overlong forms, surrogates or code
// points past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// `bytes` as the .NET reader decodes a string: each maximal ill-formed
// subsequence becomes one U+FFFD (Unicode's recommended practice), the rest
// stays as it is. Well-formed input comes back unchanged.
std::string decodeUtf8(std::string_view bytes);

}  // namespace eng::nrbf
