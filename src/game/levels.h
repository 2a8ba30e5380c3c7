// How far the game goes: fifteen levels, each with its picture, and the level the progress
// reaches once every one of them is completed.
#pragma once

#include <cstdint>

namespace game {

constexpr int LastLevel = 15;
constexpr std::int32_t AllLevelsDone = LastLevel + 1;

}  // namespace game
