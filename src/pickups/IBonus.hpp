#pragma once

#include <string>

namespace vastyn {

// A one-time gift, known in the saved game by its name.
class IBonus {
public:
    virtual ~IBonus() = default;
    virtual void ApllyBonus() = 0;
    virtual const std::string& getNameBonus() const = 0;
};

}  // namespace vastyn
