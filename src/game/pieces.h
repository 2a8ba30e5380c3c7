// The seven pieces, their rotation views and the random choice of shape and colour.
// Plain values only: a piece in play is always a copy of a catalogue entry.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <random>

namespace game {

// A colour of the well, red, green and blue as 0xRRGGBB.
using Rgb = std::uint32_t;

// One rotation view: a 4 x 4 mask read row by row, '1' occupied, '0' empty.
using PieceView = std::array<char, 16>;

// A piece: its four views, the one in force, its colour, and where its 4 x 4 box stands.
struct Piece {
    std::uint8_t rotation = 0;         // view in force, 1..4
    std::uint8_t column = 0;           // well column of the box's left column
    std::uint8_t row = 0;              // well row of the box's top row
    Rgb colour = 0;                    // 0xRRGGBB
    std::array<PieceView, 4> views{};  // views 1..4 stored at 0..3

    // Whether box cell (row i, column j) is occupied in the view in force.
    bool Cell(int i, int j) const { return CellOf(rotation, i, j); }
    // The same for view rot (1..4); a piece that was never taken from the catalogue has none.
    bool CellOf(int rot, int i, int j) const { return rot >= 1 && rot <= 4 && views[rot - 1][4 * i + j] == '1'; }
};

constexpr int PieceCount = 7;

namespace detail {
constexpr PieceView View(const char (&rows)[17]) {
    PieceView view{};
    for (int k = 0; k < 16; ++k) view[k] = rows[k];
    return view;
}
constexpr Piece Shape(const char (&v1)[17], const char (&v2)[17], const char (&v3)[17], const char (&v4)[17]) {
    Piece piece;
    piece.rotation = 1;
    piece.views = {View(v1), View(v2), View(v3), View(v4)};
    return piece;
}
}  // namespace detail

// The catalogue: views 1..4 of each piece, each pictured beside it, rows top to bottom.
inline constexpr std::array<Piece, PieceCount> Catalogue = {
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

// The view after `rotation` a quarter turn clockwise: 1 after 4 (or anything past it), else
// rotation + 1.
std::uint8_t NextRotation(int rotation);

// The colours of new pieces.
constexpr Rgb Blue = 0x0000FF;
constexpr Rgb Fuchsia = 0xFF00FF;
constexpr Rgb Green = 0x008000;
constexpr Rgb Purple = 0x800080;
constexpr Rgb Red = 0xFF0000;
constexpr Rgb White = 0xFFFFFF;
constexpr Rgb Yellow = 0xFFFF00;
constexpr Rgb Black = 0x000000;
constexpr std::array<Rgb, 7> PieceColours = {Blue, Fuchsia, Green, Purple, Red, White, Yellow};

// The game's one generator: a standard engine and one uniform draw over 0..6 per call.
class PieceRandom {
public:
    PieceRandom();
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

Piece RandomPiece(PieceRandom& random);
Rgb RandomColour(PieceRandom& random);

// Where in the catalogue `piece` comes from (0..PieceCount - 1), told by its views; -1 for a
// piece that was never taken from it.
int CatalogueIndex(const Piece& piece);

}  // namespace game
