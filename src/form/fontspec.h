// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A font as the window asks for it: a face name, a size in points and a weight.
// The painter maps the face names to the fonts the program carries.
struct FontSpec
{
    QString name;
    double size = 0;
    bool bold = false;

    friend bool operator==(const FontSpec &, const FontSpec &) = default;
};
