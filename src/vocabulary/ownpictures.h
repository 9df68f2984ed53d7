// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// A parent's own photographs for the picture slots, kept in a folder beside the Extra list
// file and going with it: loading the list shows them, a built-in language the bundled ones.
namespace OwnPictureFiles {

inline constexpr char FolderName[] = "BarnyvaleExtra";

// Outside input: anything larger is refused before it is decoded.
inline constexpr qint64 MaxFileSize = 50 * 1024 * 1024;
inline constexpr qint64 MaxPixels = 100'000'000;

// The only names ever read for animal i, best first: "i.jpg", then "i.png". 1 <= i <= 20
QStringList readNames(int animal);
// The only name ever written for animal i: "i.jpg". 1 <= i <= 20
QString savedName(int animal);

// The message after loading a list whose folder holds pictures that cannot be shown.
QString loadProblemsMessage(const QStringList &problems);

} // namespace OwnPictureFiles

// What the list commands do to the pictures; the shell keeps the pictures themselves.
class OwnPictures
{
public:
    virtual ~OwnPictures() = default;

    // The Extra list was loaded: the folder's pictures show from now on, the bundled
    // photographs elsewhere. One line for each file that could not be shown.
    virtual QStringList loadFolder() = 0;
    // A built-in language: the bundled photographs show again, and changes not yet saved
    // are dropped, as the list's renames are.
    virtual void forget() = 0;
    // The Extra list was saved: the pictures chosen or restored since are written beside it.
    // Empty on success, else what went wrong.
    virtual QString saveFolder() = 0;
};
