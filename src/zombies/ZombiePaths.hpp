#pragma once

// Names the zombies' parts are found by.
namespace vastyn::zombie {

inline constexpr const char* kContact = "Contact";
inline constexpr const char* kLegs = "Legs";
inline constexpr const char* kHealth = "Health";
// The object the pools and heads live under.
inline constexpr const char* kZombies = "Zombies";

}  // namespace vastyn::zombie
