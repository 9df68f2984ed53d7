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
    if (!reader.canRead() || (!formats.isEmpty() && !formats.contains(reader.format())))
        return refused(QStringLiteral("it is not a picture this program can read"));

    const QSize stored = reader.size();
    if (stored.isValid()) {
        if (qint64(stored.width()) * stored.height() > MaxPixels)
            return refused(QStringLiteral("the picture is larger than 100 megapixels (%1)")
                                   .arg(megapixels(stored)));
        // Decode no larger than needed: a camera's photograph comes out of the decoder
        // already small, which is quicker and takes a fraction of the memory.
        if (cover.isValid() && !cover.isEmpty() && stored.width() > 0 && stored.height() > 0) {
            const QSize wanted =
                    turnsAQuarter(reader.transformation()) ? cover.transposed() : cover;
            const double scale = std::max(double(wanted.width()) / stored.width(),
                                          double(wanted.height()) / stored.height());
            if (scale < 1)
                reader.setScaledSize(QSize(int(std::ceil(stored.width() * scale)),
                                           int(std::ceil(stored.height() * scale))));
        }
    }

    // What the decoder would allocate: a picture deeper than 8 bits a colour can need more than
    // the limit, which then refuses it; the message should say so, rather than call it damaged.
    qint64 needed = 0;
    if (stored.isValid() && reader.imageFormat() != QImage::Format_Invalid)
        needed = qint64(stored.width()) * stored.height()
                 * QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel() / 8;

    QImage image = reader.read();
    if (image.isNull()) {
        if (needed > qint64(allocationLimitMiB()) * MiB)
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
    const QFileInfo info(path);
    // Only a plain file: a pipe of that name would wait for a writer for ever, a device
    // never end.
    if (!info.exists())
        return refused(QStringLiteral("the file cannot be found"));
    if (!info.isFile())
        return refused(QStringLiteral("it is not a file"));
    if (info.size() > MaxFileSize)
        return refused(QStringLiteral("the file is larger than 50 MiB"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("the file cannot be opened (%1)").arg(file.errorString()));
    // A file growing meanwhile is read no further than the limit.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(QStringLiteral("the file cannot be read (%1)").arg(file.errorString()));
    return decode(bytes, formats, cover);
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
