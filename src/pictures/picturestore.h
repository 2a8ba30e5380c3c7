// The fifteen reward pictures carried inside the program, one per level, found by number,
// and the JPEG decoder that turns a picture's bytes into an image at its full size.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <exception>
#include <string>

namespace pictures {

constexpr int PictureCount = 15;

// What kept a reward picture from being shown.
enum class PictureProblem {
    Missing,      // no picture of that number
    Unreadable,   // its bytes could not be read
    Undecodable,  // the decoder could not be started
    Damaged,      // its data is not a whole picture
    TooLarge,     // no memory for its pixels
};

// Turns one of the error's English texts, marked for translation in `context`, into the words
// shown: the window passes the translation, what() takes the text as written.
using Wording = QString (*)(const char* context, const char* text);

// Raised for a picture that does not exist or cannot be decoded: what went wrong, with which
// picture, and the reader's or decoder's own words. what() says it in English; the window words
// it in the player's language with Words.
class PictureError : public std::exception {
public:
    PictureError(PictureProblem problem, int number, QString detail = {});

    PictureProblem Problem() const { return problem_; }
    int Number() const { return number_; }
    const QString& Detail() const { return detail_; }
    // The error in words, e.g. Reward picture 3 is damaged: <detail>. The detail is the reader's
    // or the decoder's own words, ending with a full stop, and is not translated.
    QString Words(Wording wording) const;
    const char* what() const noexcept override { return message_.c_str(); }

private:
    PictureProblem problem_;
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
