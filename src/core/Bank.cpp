/*
 * Stores the new count before raising its event, so listeners that read GameData see it.
 */
#include "core/Bank.hpp"

#include "core/GameData.hpp"

namespace vastyn {

void Bank::SetCoins(int count) {
    GameData::countCoins = count;
    eventSetCoins.raise();
}

void Bank::SetDetails(int count) {
    GameData::countDetails = count;
    eventSetDetails.raise();
}

}  // namespace vastyn
