// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ownpictures.h"

// For animal 3 this is {"3.jpg", "3.png"}: the name savedName writes comes ahead of the PNG.
QStringList OwnPictureFiles::readNames(int animal)
{
    Q_ASSERT(animal >= 1 && animal <= 20);
    return {savedName(animal), QString::number(animal) + QStringLiteral(".png")};
}

QString OwnPictureFiles::savedName(int animal)
{
    Q_ASSERT(animal >= 1 && animal <= 20);
    return QString::number(animal) + QStringLiteral(".jpg");
}

// Problems are joined by carriage returns after a heading that ends in two of them, so one blank
// line comes first; an empty list gives the heading alone.
QString OwnPictureFiles::loadProblemsMessage(const QStringList &problems)
{
    return QStringLiteral("Some pictures in the folder %1 cannot be shown, so the game's own "
                          "photographs show in their place:\r\r")
                   .arg(QLatin1String(FolderName))
           + problems.join(QLatin1Char('\r'));
}
