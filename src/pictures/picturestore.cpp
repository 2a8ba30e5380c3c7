#include "pictures/picturestore.h"

#include <QFile>
#include <QSysInfo>

#include <turbojpeg.h>

#include <memory>

namespace pictures {

namespace {

// Our pictures are about 345 x 500. A damaged header can declare up to 65535 x 65535, which
// would ask for 16 GB before the decoder notices anything wrong, so the size is checked first.
constexpr int MaxSide = 4096;

struct ProblemWords {
    PictureProblem problem;
    const char* text;  // %1 the picture's number, %2 the detail
};

constexpr ProblemWords Problems[] = {
    //: Error box; %1 is the number (1 to 15) of a reward picture the program carries.
    {PictureProblem::Missing, QT_TRANSLATE_NOOP("pictures::PictureError", "Reward picture %1 does not exist.")},
    //: Error box; %1 is the picture's number, %2 the reason, in English, as the system gives it.
    {PictureProblem::Unreadable, QT_TRANSLATE_NOOP("pictures::PictureError", "Reward picture %1 cannot be read: %2")},
    //: Error box; %1 is the picture's number, %2 the JPEG decoder's reason, in English.
    {PictureProblem::Undecodable,
     QT_TRANSLATE_NOOP("pictures::PictureError", "Reward picture %1 cannot be decoded: %2")},
    //: Error box; %1 is the picture's number, %2 what is wrong with it, in English.
    {PictureProblem::Damaged, QT_TRANSLATE_NOOP("pictures::PictureError", "Reward picture %1 is damaged: %2")},
    //: Error box; %1 is the picture's number.
    {PictureProblem::TooLarge,
     QT_TRANSLATE_NOOP("pictures::PictureError", "Reward picture %1 is too large to decode: out of memory.")},
};

QString AsWritten(const char*, const char* text) { return QString::fromUtf8(text); }

[[noreturn]] void Damaged(int number, const QString& reason) {
    throw PictureError(PictureProblem::Damaged, number, reason);
}

struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Decompressor = std::unique_ptr<void, HandleCloser>;

QString DecoderMessage(tjhandle handle) {
    // TurboJPEG reports through its own message buffer and never writes to stderr.
    const QString message = QString::fromLocal8Bit(tjGetErrorStr2(handle)).trimmed();
    if (message.isEmpty()) return QStringLiteral("the decoder gave no reason.");
    return message.endsWith(QLatin1Char('.')) ? message : message + QLatin1Char('.');
}

}  // namespace

PictureError::PictureError(PictureProblem problem, int number, QString detail)
    : problem_(problem), number_(number), detail_(std::move(detail)), message_(Words(AsWritten).toStdString()) {}

QString PictureError::Words(Wording wording) const {
    for (const ProblemWords& entry : Problems)
        if (entry.problem == problem_) {
            const QString pattern = wording("pictures::PictureError", entry.text);
            return pattern.contains(QLatin1String("%2")) ? pattern.arg(QString::number(number_), detail_)
                                                         : pattern.arg(number_);
        }
    return {};
}

QByteArray PictureBytes(int n) {
    if (n < 1 || n > PictureCount) throw PictureError(PictureProblem::Missing, n);
    QFile file(QStringLiteral(":/pictures/%1.jpg").arg(n));
    if (!file.open(QIODevice::ReadOnly))
        throw PictureError(PictureProblem::Unreadable, n, file.errorString() + QLatin1Char('.'));
    return file.readAll();
}

QImage DecodeJpeg(const QByteArray& data, int number) {
    if (data.isEmpty()) Damaged(number, QStringLiteral("the data is empty."));

    Decompressor handle(tjInitDecompress());
    if (!handle)
        throw PictureError(PictureProblem::Undecodable, number, QString::fromLocal8Bit(tjGetErrorStr2(nullptr)));

    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const auto size = static_cast<unsigned long>(data.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    if (tjDecompressHeader3(handle.get(), bytes, size, &width, &height, &subsampling, &colourspace) != 0)
        Damaged(number, DecoderMessage(handle.get()));
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
        Damaged(number,
                QStringLiteral("its header declares an implausible size of %1 x %2 pixels.").arg(width).arg(height));

    // RGB32 is the raster engine's own format, so painting the picture needs no conversion.
    // In memory it is 0xffRRGGBB as a 32-bit word: B, G, R, X bytes on a little-endian machine.
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) throw PictureError(PictureProblem::TooLarge, number);
    constexpr int pixelFormat = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TJPF_BGRX : TJPF_XRGB;

    // A truncated or corrupt file only draws a warning from libjpeg, which would leave grey
    // rows at the bottom; stopping at the first warning turns that into a failure.
    const int flags = TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS;
    if (tjDecompress2(handle.get(), bytes, size, image.bits(), width, static_cast<int>(image.bytesPerLine()), height,
                      pixelFormat, flags) != 0)
        Damaged(number, DecoderMessage(handle.get()));
    return image;
}

QImage LoadRewardPicture(int n) { return DecodeJpeg(PictureBytes(n), n); }

}  // namespace pictures
