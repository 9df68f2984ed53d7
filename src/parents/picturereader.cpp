// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturereader.h"

#include "vocabulary/cropframe.h"
#include "vocabulary/ownpictures.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cmath>

namespace {
using OwnPictureFiles::MaxFileSize;
using OwnPictureFiles::MaxPixels;

constexpr qint64 MiB = 1024 * 1024;

PictureReader::Result refused(const QString &why)
{
    return {QImage(), why};
}

QString megapixels(QSize size)
{
    return QStringLiteral("%1 × %2 pixels").arg(size.width()).arg(size.height());
}

// A JPEG that comes in several scans (progressive, or its colours one by one) is decoded into
// a buffer of every block of the whole picture, two bytes a coefficient, before any pixel
// comes out: a file of a few hundred bytes can make the decoder take gigabytes, out of reach of
// the reader's allocation limit. The bytes that buffer takes, from the headers; 0 for a JPEG
// decoded scan line by scan line, or for bytes that are no JPEG.
qint64 jpegScanBuffer(const QByteArray &bytes)
{
    const auto byte = [&bytes](qsizetype at) { return at < bytes.size() ? quint8(bytes[at]) : 0; };
    if (byte(0) != 0xFF || byte(1) != 0xD8)
        return 0;
    struct Component
    {
        int h = 1;
        int v = 1;
    };
    QList<Component> components;
    qint64 width = 0;
    qint64 height = 0;
    bool progressive = false;
    qsizetype at = 2;
    while (at + 3 < bytes.size()) {
        if (byte(at) != 0xFF) { // the decoder skips stray bytes between segments too
            ++at;
            continue;
        }
        const quint8 marker = byte(at + 1);
        if (marker == 0xFF) { // fill
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        const qsizetype length = byte(at + 2) << 8 | byte(at + 3);
        const qsizetype segment = at + 4;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
                           && marker != 0xCC;
        if (frame && components.isEmpty()) {
            height = byte(segment + 1) << 8 | byte(segment + 2);
            width = byte(segment + 3) << 8 | byte(segment + 4);
            progressive = (marker & 0x03) == 0x02;
            for (int c = 0; c < byte(segment + 5); ++c) {
                const quint8 sampling = byte(segment + 7 + 3 * c);
                components.append({std::max(1, sampling >> 4), std::max(1, sampling & 0x0F)});
            }
        } else if (marker == 0xDA) {
            if (components.isEmpty())
                return 0;
            if (!progressive && byte(segment) >= components.size())
                return 0; // one scan with every colour: decoded line by line
            int hMax = 1;
            int vMax = 1;
            for (const Component &c : std::as_const(components)) {
                hMax = std::max(hMax, c.h);
                vMax = std::max(vMax, c.v);
            }
            qint64 total = 0;
            for (const Component &c : std::as_const(components)) {
                const qint64 across = (width * c.h + hMax * 8 - 1) / (hMax * 8);
                const qint64 down = (height * c.v + vMax * 8 - 1) / (vMax * 8);
                total += across * down * 64 * 2;
            }
            return total;
        } else if (marker == 0xD9) {
            return 0;
        }
        if (length < 2)
            return 0;
        at = segment + length - 2;
    }
    return 0;
}

// The decoded size is the stored one; a quarter turn swaps it on screen.
bool turnsAQuarter(QImageIOHandler::Transformations transformation)
{
    return transformation & QImageIOHandler::TransformationRotate90;
}
} // namespace

int PictureReader::allocationLimitMiB()
{
    return int((MaxPixels * 4 + MiB - 1) / MiB);
}

namespace {
const qint64 AllocationLimit = qint64(PictureReader::allocationLimitMiB()) * MiB;

// Why these bytes may not be decoded, from their headers alone; empty when they may.
QString refusal(QImageReader &reader, const QByteArray &bytes, const QList<QByteArray> &formats)
{
    if (!reader.canRead() || (!formats.isEmpty() && !formats.contains(reader.format())))
        return QStringLiteral("it is not a picture this program can read");
    const QSize stored = reader.size();
    if (stored.isValid() && qint64(stored.width()) * stored.height() > MaxPixels)
        return QStringLiteral("the picture is larger than 100 megapixels (%1)")
                .arg(megapixels(stored));
    // The JPEG decoder's own buffer is not under the reader's limit: held to it here.
    if (reader.format() == "jpeg" && jpegScanBuffer(bytes) > AllocationLimit)
        return QStringLiteral("the picture is too large to open (%1)").arg(megapixels(stored));
    return {};
}

// What the decoder allocates for the picture at its full size; 0 when the headers do not say.
// A picture deeper than 8 bits a colour can need more than the limit.
qint64 decodedBytes(QImageReader &reader)
{
    const QSize stored = reader.size();
    const QImage::Format format = reader.imageFormat();
    if (!stored.isValid() || format == QImage::Format_Invalid)
        return 0;
    return qint64(stored.width()) * stored.height() * QImage::toPixelFormat(format).bitsPerPixel()
           / 8;
}

// The file's first `most` bytes; why not, when they cannot be read.
QString readBytes(const QString &path, qint64 most, QByteArray *bytes)
{
    const QFileInfo info(path);
    // Only a plain file: a pipe of that name would wait for a writer for ever, a device
    // never end.
    if (!info.exists())
        return QStringLiteral("the file cannot be found");
    if (!info.isFile())
        return QStringLiteral("it is not a file");
    if (info.size() > MaxFileSize)
        return QStringLiteral("the file is larger than 50 MiB");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the file cannot be opened (%1)").arg(file.errorString());
    // A file growing meanwhile is read no further than asked.
    *bytes = file.read(most);
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("the file cannot be read (%1)").arg(file.errorString());
    return {};
}

// As much of a file as its headers take, however large they are in practice (a camera's
// thumbnail and colour profile come before the picture).
constexpr qint64 HeaderBytes = 1024 * 1024;
} // namespace

PictureReader::Result PictureReader::decode(const QByteArray &bytes,
                                            const QList<QByteArray> &formats, QSize cover)
{
    if (bytes.size() > MaxFileSize)
        return refused(QStringLiteral("the file is larger than 50 MiB"));
    QByteArray data = bytes; // the buffer wants a device it may open; the bytes stay shared
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(allocationLimitMiB());
    reader.setAutoTransform(true);
    if (const QString why = refusal(reader, bytes, formats); !why.isEmpty())
        return refused(why);

    // Decode no larger than needed: a camera's photograph comes out of the decoder already
    // small, which is quicker and takes a fraction of the memory.
    const QSize stored = reader.size();
    if (stored.isValid() && cover.isValid() && !cover.isEmpty() && stored.width() > 0
        && stored.height() > 0) {
        const QSize wanted = turnsAQuarter(reader.transformation()) ? cover.transposed() : cover;
        const double scale = std::max(double(wanted.width()) / stored.width(),
                                      double(wanted.height()) / stored.height());
        if (scale < 1)
            reader.setScaledSize(QSize(int(std::ceil(stored.width() * scale)),
                                       int(std::ceil(stored.height() * scale))));
    }

    const qint64 needed = decodedBytes(reader);
    QImage image = reader.read();
    if (image.isNull()) {
        // The reader's allocation limit refused it: say so, rather than call it damaged.
        if (needed > AllocationLimit)
            return refused(QStringLiteral("the picture is too large to open (%1)")
                                   .arg(megapixels(stored)));
        return refused(QStringLiteral("the picture is damaged or incomplete (%1)")
                               .arg(reader.errorString()));
    }
    if (qint64(image.width()) * image.height() > MaxPixels)
        return refused(QStringLiteral("the picture is larger than 100 megapixels (%1)")
                               .arg(megapixels(image.size())));
    // A transparent picture lies on white, as it would on a page; the saved JPEG has no
    // transparency either.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        if (flat.isNull())
            return refused(QStringLiteral("the picture is too large to open (%1)")
                                   .arg(megapixels(image.size())));
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    return {image, QString()};
}

PictureReader::Result PictureReader::readFile(const QString &path, const QList<QByteArray> &formats,
                                              QSize cover)
{
    QByteArray bytes;
    if (const QString why = readBytes(path, MaxFileSize + 1, &bytes); !why.isEmpty())
        return refused(why);
    return decode(bytes, formats, cover);
}

QString PictureReader::check(const QString &path, const QList<QByteArray> &formats)
{
    QByteArray bytes;
    if (const QString why = readBytes(path, HeaderBytes, &bytes); !why.isEmpty())
        return why;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    if (const QString why = refusal(reader, bytes, formats); !why.isEmpty())
        return why;
    if (!reader.size().isValid())
        return QStringLiteral("the picture is damaged (%1)").arg(reader.errorString());
    if (decodedBytes(reader) > AllocationLimit)
        return QStringLiteral("the picture is too large to open (%1)")
                .arg(megapixels(reader.size()));
    return {};
}

QImage PictureReader::cut(const QImage &image, const QRect &source, QSize size)
{
    return image.copy(source)
            .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
}

QImage PictureReader::filled(const QImage &image, QSize size)
{
    if (image.isNull() || size.isEmpty())
        return QImage();
    CropFrame frame(image.size(), size);
    return cut(image, frame.pixelRect(), size);
}
