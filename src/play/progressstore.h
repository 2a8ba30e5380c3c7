// Where the game flow controller keeps the level reached: the player's progress file.
#pragma once

#include <cstdint>

namespace play {

class ProgressStore {
public:
    virtual ~ProgressStore() = default;

    // Stores the level reached and returns the level the progress file holds afterwards, which
    // is higher where another copy of the game saved more meanwhile. May throw.
    virtual std::int32_t WriteProgress(std::int32_t maxLevel) = 0;
};

}  // namespace play
