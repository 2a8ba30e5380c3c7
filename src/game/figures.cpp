#include "figures.h"

#include <chrono>
#include <string_view>

namespace game {

std::array<TFigure, FigureCount> Figures{};

namespace {

// Views 1..4 of each piece. A view is pictured beside it, rows top to bottom.
struct ShapeRow {
    std::string_view views[4];
};

constexpr ShapeRow Shapes[FigureCount] = {
    // square   .##. / .##.
    {{"0110011000000000", "0110011000000000", "0110011000000000", "0110011000000000"}},
    // bar      ####          #... / #... / #... / #...
    {{"1111000000000000", "1000100010001000", "1111000000000000", "1000100010001000"}},
    // T        .#.. / ###.   #... / ##.. / #...   ###. / .#..   .#.. / ##.. / .#..
    {{"0100111000000000", "1000110010000000", "1110010000000000", "0100110001000000"}},
    // Z        ##.. / .##.   .#.. / ##.. / #...
    {{"1100011000000000", "0100110010000000", "1100011000000000", "0100110010000000"}},
    // S        .##. / ##..   #... / ##.. / .#..
    {{"0110110000000000", "1000110001000000", "0110110000000000", "1000110001000000"}},
    // L        ###. / #...   ##.. / .#.. / .#..   ..#. / ###.   #... / #... / ##..
    {{"1110100000000000", "1100010001000000", "0010111000000000", "1000100011000000"}},
    // J        ###. / ..#.   .#.. / .#.. / ##..   #... / ###.   ##.. / #... / #...
    {{"1110001000000000", "0100010011000000", "1000111000000000", "1100100010000000"}},
};

}  // namespace

void InitFigures() {
    for (int n = 0; n < FigureCount; ++n) {
        TFigure f;
        f.Rot = 1;
        for (int v = 0; v < 4; ++v)
            for (int k = 0; k < 16; ++k) f.Views[v][k] = Shapes[n].views[v][k];
        Figures[n] = f;
    }
}

void NextRot(std::uint8_t& rot, int value) {
    rot = value >= 4 ? 1 : static_cast<std::uint8_t>(value + 1);
}

FigureRandom::FigureRandom() { SeedFromClock(); }

void FigureRandom::SeedFromClock() {
    Seed(static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

void FigureRandom::Seed(std::uint64_t seed) {
    engine_.seed(seed);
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
    for (int n : draws) fed_.push_back(n % FigureCount);
}

TFigure RandomFigure(FigureRandom& random) { return Figures[random.Draw()]; }

std::uint32_t RandomColor(FigureRandom& random) { return PieceColors[random.Draw()]; }

}  // namespace game
