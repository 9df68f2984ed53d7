// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <optional>

namespace Application {
// Names the program, gives it its icon, style and fonts. Call once after the
// application object exists.
void setUp();
// "--seed N" makes a run repeatable, for tests; players never need it.
std::optional<quint32> seedFromArguments(const QStringList &arguments);
} // namespace Application
