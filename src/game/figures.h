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
    std::uint8_t Rot = 0;          // view in force, 1..4
    std::uint8_t X = 0;            // well column of the box's left column
    std::uint8_t Y = 0;            // well row of the box's top row
    std::uint32_t Color = 0;       // 0x00BBGGRR
    std::array<TView, 4> Views{};  // views 1..4 stored at 0..3

    // Whether box cell (row i, column j) is occupied in the view in force.
    bool Cell(int i, int j) const { return CellOf(Rot, i, j); }
    // The same for view rot (1..4); a piece that was never taken from the catalogue has none.
    bool CellOf(int rot, int i, int j) const { return rot >= 1 && rot <= 4 && Views[rot - 1][4 * i + j] == '1'; }
};

constexpr int FigureCount = 7;

namespace detail {
constexpr TView View(const char (&rows)[17]) {
    TView view{};
    for (int k = 0; k < 16; ++k) view[k] = rows[k];
    return view;
}
constexpr TFigure Shape(const char (&v1)[17], const char (&v2)[17], const char (&v3)[17], const char (&v4)[17]) {
    TFigure piece;
    piece.Rot = 1;
    piece.Views = {View(v1), View(v2), View(v3), View(v4)};
    return piece;
}
}  // namespace detail

// The catalogue: views 1..4 of each piece, each pictured beside it, rows top to bottom.
inline constexpr std::array<TFigure, FigureCount> Figures = {
    // square   .##. / .##.
    detail::Shape("0110011000000000", "0110011000000000", "0110011000000000", "0110011000000000"),
    // bar      ####          #... / #... / #... / #...
    detail::Shape("1111000000000000", "1000100010001000", "1111000000000000", "1000100010001000"),
    // T        .#.. / ###.   #... / ##.. / #...   ###. / .#..   .#.. / ##.. / .#..
    detail::Shape("0100111000000000", "1000110010000000", "1110010000000000", "0100110001000000"),
    // Z        ##.. / .##.   .#.. / ##.. / #...
    detail::Shape("1100011000000000", "0100110010000000", "1100011000000000", "0100110010000000"),
    // S        .##. / ##..   #... / ##.. / .#..
    detail::Shape("0110110000000000", "1000110001000000", "0110110000000000", "1000110001000000"),
    // L        ###. / #...   ##.. / .#.. / .#..   ..#. / ###.   #... / #... / ##..
    detail::Shape("1110100000000000", "1100010001000000", "0010111000000000", "1000100011000000"),
    // J        ###. / ..#.   .#.. / .#.. / ##..   #... / ###.   ##.. / #... / #...
    detail::Shape("1110001000000000", "0100010011000000", "1000111000000000", "1100100010000000"),
};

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
constexpr std::array<std::uint32_t, 7> PieceColors = {clBlue, clFuchsia, clGreen, clPurple, clRed, clWhite, clYellow};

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
