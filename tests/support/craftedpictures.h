// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <array>

// Picture files made in the test: real ones of a few bytes, and ones whose header declares
// far more than the file holds.
namespace CraftedPictures {

inline quint32 crc32(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t {};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline QByteArray bigEndian(quint32 value)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
    return bytes;
}

inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc32(typed));
}

// A PNG of a few dozen bytes whose header says width × height; its image data is one
// compressed row of zeros, far too little. depth 8 or 16; colourType 2 (RGB) or 6 (RGBA).
inline QByteArray pngDeclaring(quint32 width, quint32 height, int depth = 8, int colourType = 2)
{
    QByteArray header = bigEndian(width) + bigEndian(height);
    header.append(char(depth)).append(char(colourType)).append('\0').append('\0').append('\0');
    const QByteArray data = qCompress(QByteArray(16, '\0')).mid(4); // a zlib stream
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", data)
           + pngChunk("IEND", {});
}

inline QByteArray encoded(const QImage &image, const char *format, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

inline QImage filledImage(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Three upright bands of equal width, left to right.
inline QImage bands(QSize size, QColor left, QColor middle, QColor right)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    const int third = size.width() / 3;
    painter.fillRect(0, 0, third, size.height(), left);
    painter.fillRect(third, 0, size.width() - 2 * third, size.height(), middle);
    painter.fillRect(size.width() - third, 0, third, size.height(), right);
    return image;
}

// The JPEG with a camera's orientation tag put in front: 6 says "turn a quarter clockwise to
// show", as a phone held upright writes it.
inline QByteArray withOrientation(const QByteArray &jpeg, quint16 orientation)
{
    QByteArray tiff("MM\0*", 4);
    tiff += bigEndian(8);
    tiff += QByteArray("\0\1\x01\x12\0\3", 6); // one entry: orientation, a short
    tiff += bigEndian(1);
    tiff.append(char(orientation >> 8)).append(char(orientation & 0xFF)).append('\0').append('\0');
    tiff += bigEndian(0);
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    const quint16 length = quint16(exif.size() + 2);
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8)).append(char(length & 0xFF));
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

// A real JPEG of 16 × 16 pixels whose frame header is changed to say width × height; a
// progressive one, decoded in several scans, when asked.
inline QByteArray jpegDeclaring(quint16 width, quint16 height, bool progressive = false)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setProgressiveScanWrite(progressive);
        writer.write(filledImage(QSize(16, 16), Qt::gray));
    }
    const qsizetype frame =
            bytes.indexOf(progressive ? QByteArray("\xFF\xC2", 2) : QByteArray("\xFF\xC0", 2));
    if (frame < 0)
        return {};
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    return bytes;
}

// A progressive one whose colours say they are at full resolution, as the luminance.
inline QByteArray progressiveJpegDeclaring(quint16 width, quint16 height)
{
    QByteArray bytes = jpegDeclaring(width, height, true);
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC2", 2));
    const int components = frame < 0 ? 0 : quint8(bytes[frame + 9]);
    for (int c = 0; c < components; ++c)
        bytes[frame + 11 + 3 * c] = char(0x11);
    return bytes;
}

} // namespace CraftedPictures
