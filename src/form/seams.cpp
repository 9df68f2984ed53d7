// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "seams.h"

#include <algorithm>
#include <cmath>

int RandomSource::below(int n)
{
    // Every whole number takes a fresh draw, "below 0" too, so the sequence of draws does not
    // depend on how full the deck is.
    const double r = next();
    if (n <= 0)
        return 0;
    // r < 1 keeps this below n; the clamp guards a generator that is off by one ulp.
    return std::clamp(int(std::floor(r * n)), 0, n - 1);
}
