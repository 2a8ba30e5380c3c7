/*
 * Steps rotations and draws pieces: fed draws come first, then the seeded engine, and RandomFigure
 * and RandomColor each spend one draw as an index into the catalogue or the colour table.
 */
#include "figures.h"

#include <chrono>

namespace game {

void NextRot(std::uint8_t& rot, int value) { rot = value >= 4 ? 1 : static_cast<std::uint8_t>(value + 1); }

FigureRandom::FigureRandom() { SeedFromClock(); }

void FigureRandom::SeedFromClock() {
    Seed(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void FigureRandom::Seed(std::uint64_t seed) {
    engine_.seed(seed);
    // Clearing the distribution makes draws after a reseed depend on the seed alone.
    dist_.reset();
}

int FigureRandom::Draw() {
    if (!fed_.empty()) {
        const int n = fed_.front();
        fed_.pop_front();
        return n;
    }
    return dist_(engine_);
}

void FigureRandom::Feed(std::initializer_list<int> draws) {
    // Fed values are taken modulo seven, so a fed 9 is drawn as 2.
    for (int n : draws) fed_.push_back(n % FigureCount);
}

TFigure RandomFigure(FigureRandom& random) { return Figures[random.Draw()]; }

std::uint32_t RandomColor(FigureRandom& random) { return PieceColors[random.Draw()]; }

}  // namespace game
