// The fifteen reward pictures carried inside the program, one per level, found by number,
// and the JPEG decoder that turns a picture's bytes into an image at its full size.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <exception>
#include <string>

#include "settings/languages.h"

namespace pictures {

constexpr int PictureCount = 15;

// Raised for a picture that does not exist or cannot be decoded: what went wrong, with which
// picture, and the reader's or decoder's own words. what() says it in English; the window words
// it in the player's language.
class PictureError : public std::exception {
public:
    PictureError(settings::PictureProblem problem, int number, QString detail = {});

    settings::PictureProblem Problem() const { return problem_; }
    int Number() const { return number_; }
    const QString& Detail() const { return detail_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    settings::PictureProblem problem_;
    int number_;
    QString detail_;
    std::string message_;
};

// The complete JPEG file of picture n (1..PictureCount).
QByteArray PictureBytes(int n);

// Decodes a complete baseline or progressive JPEG file into an RGB32 image at full size.
// `number` says which picture it is, for the error raised on damaged data.
QImage DecodeJpeg(const QByteArray& data, int number);

// PictureBytes followed by DecodeJpeg.
QImage LoadRewardPicture(int n);

}  // namespace pictures
