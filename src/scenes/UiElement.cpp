/*
 * Finds an element in a layout tree by its names, using up one path segment at each level.
 */
#include "scenes/UiElement.hpp"

namespace vastyn {

// For "Shop/Buy" the child "Shop" is asked for "Buy". The first child with a matching name
// decides, so a later sibling of the same name is never searched. An empty path gives the element
// itself.
const UiElement* UiElement::find(std::string_view path) const {
    if (path.empty()) return this;
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const UiElement& c : children)
        if (c.name == head)
            return slash == std::string_view::npos ? &c : c.find(path.substr(slash + 1));
    return nullptr;
}

}  // namespace vastyn
