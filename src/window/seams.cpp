// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "seams.h"

#include <algorithm>
#include <cmath>

int RandomSource::below(int n)
{
    if (n <= 0)
        return 0;
    // r < 1 keeps this below n; the clamp guards a generator that is off by one ulp.
    return std::clamp(int(std::floor(next() * n)), 0, n - 1);
}
