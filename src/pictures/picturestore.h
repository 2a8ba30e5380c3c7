// The fifteen reward pictures carried inside the program, one per level, found by number,
// and the JPEG decoder that turns a picture's bytes into an image at its full size.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <stdexcept>

namespace pictures {

constexpr int PictureCount = 15;

// Raised for a picture that does not exist or cannot be decoded; the message names the
// picture in plain words, ready for the error box.
class PictureError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The complete JPEG file of picture n (1..PictureCount).
QByteArray PictureBytes(int n);

// Decodes a complete baseline or progressive JPEG file into an RGB32 image at full size.
// `name` says which picture it is, for the message of the error raised on damaged data.
QImage DecodeJpeg(const QByteArray& data, const QString& name);

// PictureBytes followed by DecodeJpeg.
QImage LoadRewardPicture(int n);

}  // namespace pictures
