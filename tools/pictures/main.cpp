// Paints the fifteen reward pictures and writes them as baseline 4:2:0 JFIF files,
//   makepictures OUTDIR [--preview PNGDIR] [N ...]
#include "scenes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <turbojpeg.h>

#include <cstdio>
#include <memory>

namespace {

// Quality passed to tjCompress2 for every picture, on TurboJPEG's 1 to 100 scale.
constexpr int Quality = 85;

bool WriteJpeg(const QImage& image, const QString& path) {
    // TJPF_RGB below expects three bytes per pixel in R, G, B order, which Format_RGB888 provides.
    // The row pitch comes from bytesPerLine because QImage pads each row to a multiple of four
    // bytes.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // The unique_ptr calls tjDestroy on the handle on every return, including the early failure
    // return.
    std::unique_ptr<void, int (*)(tjhandle)> handle(tjInitCompress(), tjDestroy);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // Without TJFLAG_PROGRESSIVE TurboJPEG writes baseline Huffman-coded JFIF.
    if (tjCompress2(handle.get(), rgb.constBits(), rgb.width(), static_cast<int>(rgb.bytesPerLine()), rgb.height(),
                    TJPF_RGB, &jpeg, &size, TJSAMP_420, Quality, TJFLAG_ACCURATEDCT) != 0) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), tjGetErrorStr2(handle.get()));
        return false;
    }
    QFile file(path);
    const bool ok =
        file.open(QIODevice::WriteOnly) &&
        file.write(reinterpret_cast<const char*>(jpeg), static_cast<qint64>(size)) == static_cast<qint64>(size) &&
        file.flush();
    // The compressed buffer is released before reporting, so it is freed whether or not the write
    // succeeded.
    tjFree(jpeg);
    if (!ok)
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    else
        std::printf("%s  %dx%d  %lu bytes\n", qPrintable(path), image.width(), image.height(), size);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // QPainter's text and gradient code wants a GUI application; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // After the program name, the first argument is the output folder. A trailing --preview with
    // no folder after it is not taken as the option and is then rejected as a picture number.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: makepictures OUTDIR [--preview PNGDIR] [N ...]\n");
        // Usage errors exit with 2, and folder or write errors with 1.
        return 2;
    }
    const QString outDir = args.takeFirst();
    QString previewDir;
    QList<int> numbers;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == QLatin1String("--preview") && !args.isEmpty()) {
            previewDir = args.takeFirst();
            continue;
        }
        bool ok = false;
        const int n = a.toInt(&ok);
        if (!ok || n < 1 || n > scenes::Count) {
            std::fprintf(stderr, "not a picture number: %s\n", qPrintable(a));
            return 2;
        }
        numbers.append(n);
    }
    if (numbers.isEmpty())
        for (int n = 1; n <= scenes::Count; ++n) numbers.append(n);

    if (!QDir().mkpath(outDir) || (!previewDir.isEmpty() && !QDir().mkpath(previewDir))) {
        std::fprintf(stderr, "cannot create the output folder\n");
        return 1;
    }
    // Pictures are written in the order given, and repeated numbers are painted again. The first
    // failed JPEG write stops the run.
    for (int n : numbers) {
        const QImage image = scenes::Paint(n);
        if (!WriteJpeg(image, QStringLiteral("%1/%2.jpg").arg(outDir).arg(n))) return 1;
        if (!previewDir.isEmpty()) image.save(QStringLiteral("%1/%2.png").arg(previewDir).arg(n));
    }
    return 0;
}
