/*
 * Picks pieces and colours from one shared generator, where each RandomPiece or RandomColour call
 * uses up one Draw. Values queued by Feed come out first, and after them the seeded engine's.
 */
#include "pieces.h"

#include <chrono>

namespace game {

std::uint8_t NextRotation(int rotation) { return rotation >= 4 ? 1 : static_cast<std::uint8_t>(rotation + 1); }

PieceRandom::PieceRandom() { SeedFromClock(); }

void PieceRandom::SeedFromClock() {
    Seed(static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void PieceRandom::Seed(std::uint64_t seed) {
    engine_.seed(seed);
    // Reset drops anything the distribution kept from earlier draws, so what follows a seed
    // depends on that seed alone.
    dist_.reset();
}

int PieceRandom::Draw() {
    if (!fed_.empty()) {
        const int n = fed_.front();
        fed_.pop_front();
        return n;
    }
    return dist_(engine_);
}

void PieceRandom::Feed(std::initializer_list<int> draws) {
    // Kept modulo PieceCount, so feeding 9 queues 2.
    for (int n : draws) fed_.push_back(n % PieceCount);
}

Piece RandomPiece(PieceRandom& random) { return Catalogue[random.Draw()]; }

Rgb RandomColour(PieceRandom& random) { return PieceColours[random.Draw()]; }

int CatalogueIndex(const Piece& piece) {
    for (int k = 0; k < PieceCount; ++k)
        if (Catalogue[k].views == piece.views) return k;
    return -1;
}

}  // namespace game
