// What must hold for any bytes handed to the game's file readers and picture decoder; shared by
// the libFuzzer targets and by the replay program that runs saved inputs as a plain test.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Each check feeds the bytes to one reader, accepts the error that reader documents for bad
// data, and aborts with a message on anything else: another exception, a wrong value, data lost.

// The bytes as "tumbrix.sav": ReadProgress gives the stored level (capped) and a FileError
// for a short file with the low-order bytes already handed over; a SaveProgress of that level
// reads back the same.
void CheckProgressFile(const std::uint8_t* data, std::size_t size);

// The bytes as "Morvane.INI": LoadSettings never fails; SaveSettings of the other language and
// the other mode into that same file reads back as written, and every other entry of the file
// is still there with its values.
void CheckSettingsFile(const std::uint8_t* data, std::size_t size);

// The bytes as a reward picture: DecodeJpeg throws PictureError or gives an RGB32 image of
// exactly the size the JPEG header declares, no side above the decoder's cap.
void CheckPicture(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
