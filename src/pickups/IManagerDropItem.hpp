#pragma once

namespace vastyn {

class IDropItem;

// Who owns dropped items: one comes back here when its life ends.
class IManagerDropItem {
public:
    virtual ~IManagerDropItem() = default;
    virtual void AddDropItem(IDropItem& item) = 0;
};

}  // namespace vastyn
