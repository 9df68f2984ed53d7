// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

#include <optional>

class MainWindow;

namespace Application {
// Names the program, gives it its icon and style. Call once after the application object
// exists. The bundled fonts are registered as they are needed (FontMap).
void setUp();
// What can wait until the window's first frame is on screen: the icon's larger sizes.
void finishStartUp(MainWindow &window);
// "--seed N" makes a run repeatable, for tests; players never need it.
std::optional<quint32> seedFromArguments(const QStringList &arguments);
// With BARNYVALE_TRACE_STARTUP set, prints "first-paint <ns>" on the monotonic clock when the
// first frame is on screen, and quits there too when it is "quit": for the start-up benchmark.
void traceStartup(MainWindow &window);
} // namespace Application
