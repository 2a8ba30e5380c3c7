// The seven pieces, their rotation views and the random choice of shape and colour.
// Plain values only: a piece in play is always a copy of a catalogue entry.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <random>

namespace game {

// One rotation view: a 4 x 4 mask read row by row, '1' occupied, '0' empty.
using TView = std::array<char, 16>;

struct TFigure {
    std::uint8_t Rot = 0;     // view in force, 1..4
    std::uint8_t X = 0;       // well column of the box's left column
    std::uint8_t Y = 0;       // well row of the box's top row
    std::uint32_t Color = 0;  // 0x00BBGGRR
    std::array<TView, 4> Views{};  // views 1..4 stored at 0..3

    // Whether box cell (row i, column j) is occupied in the view in force.
    bool Cell(int i, int j) const { return CellOf(Rot, i, j); }
    // The same for view rot (1..4); a piece that was never taken from the catalogue has none.
    bool CellOf(int rot, int i, int j) const {
        return rot >= 1 && rot <= 4 && Views[rot - 1][4 * i + j] == '1';
    }
};

constexpr int FigureCount = 7;
extern std::array<TFigure, FigureCount> Figures;

// Fills Figures from the constant shape table; called once at start-up.
void InitFigures();

// Stores 1 when value is 4 or more, value + 1 otherwise.
void NextRot(std::uint8_t& rot, int value);

// The colours of new pieces, 0x00BBGGRR.
constexpr std::uint32_t clBlue = 0x00FF0000;
constexpr std::uint32_t clFuchsia = 0x00FF00FF;
constexpr std::uint32_t clGreen = 0x00008000;
constexpr std::uint32_t clPurple = 0x00800080;
constexpr std::uint32_t clRed = 0x000000FF;
constexpr std::uint32_t clWhite = 0x00FFFFFF;
constexpr std::uint32_t clYellow = 0x0000FFFF;
constexpr std::uint32_t clBlack = 0x00000000;
constexpr std::array<std::uint32_t, 7> PieceColors = {clBlue, clFuchsia, clGreen, clPurple,
                                                      clRed, clWhite, clYellow};

// The game's one generator: a standard engine and one uniform draw over 0..6 per call.
class FigureRandom {
public:
    FigureRandom();
    void SeedFromClock();
    void Seed(std::uint64_t seed);
    int Draw();
    // Queues fixed draws (0..6) that come before the engine's; lets a game be replayed.
    void Feed(std::initializer_list<int> draws);

private:
    std::deque<int> fed_;
    std::mt19937_64 engine_;
    std::uniform_int_distribution<int> dist_{0, 6};
};

TFigure RandomFigure(FigureRandom& random);
std::uint32_t RandomColor(FigureRandom& random);

}  // namespace game
