// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// Reads pictures that come from outside the game (a parent's photographs) with a cap on what
// they may cost: files over 50 MiB and pictures over 100 megapixels are refused before they
// are decoded, and the decoder itself may allocate no more than such a picture needs.
namespace PictureReader {

struct Result
{
    QImage image;  // null when the picture was refused
    QString error; // why, for a person to read; empty on success
};

// The decoder's allocation limit, in MiB: a picture of MaxPixels in 32-bit colour.
int allocationLimitMiB();

// formats: the image formats accepted (as QImageReader names them, e.g. "jpeg"); empty for
// every format the installed plugins read. The picture comes the right way up (as the
// camera's orientation tag says) and without transparency; when cover is valid it may come
// smaller, as long as it still covers that size.
Result decode(const QByteArray &bytes, const QList<QByteArray> &formats = {},
              QSize cover = QSize());
// The same for a file, read whole first: only a plain file, at most MaxFileSize bytes.
Result readFile(const QString &path, const QList<QByteArray> &formats = {}, QSize cover = QSize());

// Whether a file may be decoded, from its headers alone, without decoding it: the same
// limits, and a picture whose headers are damaged. Empty when it may; else why not. A picture
// that passes may still turn out damaged further on.
QString check(const QString &path, const QList<QByteArray> &formats = {});

// That part of the picture at exactly this size, smoothly scaled. source inside image.
QImage cut(const QImage &image, const QRect &source, QSize size);
// The picture filling this size, cut about its centre.
QImage filled(const QImage &image, QSize size);

} // namespace PictureReader
