// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <array>

// A 24-bit colour written 0x00BBGGRR: blue in the high byte, red in the low byte.
using Colour = quint32;

namespace Palette {
inline constexpr std::array<Colour, 16> Colours = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};
inline constexpr Colour White = 0xFFFFFF;
inline constexpr Colour DarkBlue = 0x400000;
inline constexpr Colour DarkRed = 0x000040;
inline constexpr Colour BrightGreen = 0x00FF00;

constexpr int red(Colour c)
{
    return int(c & 0xFF);
}
constexpr int green(Colour c)
{
    return int((c >> 8) & 0xFF);
}
constexpr int blue(Colour c)
{
    return int((c >> 16) & 0xFF);
}
} // namespace Palette
