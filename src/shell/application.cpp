// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "mainwindow.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {
// Each size is a PNG, decoded when it is added.
QIcon rabbit(std::initializer_list<int> sizes)
{
    QIcon icon;
    for (const int size : sizes)
        icon.addFile(QStringLiteral(":/icon/rabbit-%1.png").arg(size), QSize(size, size));
    return icon;
}
} // namespace

void Application::setUp()
{
    QApplication::setApplicationName(QStringLiteral("barnyvale"));
    QApplication::setApplicationVersion(QStringLiteral(BARNYVALE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("barnyvale"));
    // The sizes of a title bar; finishStartUp() adds the larger ones.
    QApplication::setWindowIcon(rabbit({16, 32}));
    // The same look on every desktop.
    if (QStyle *style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
}

void Application::finishStartUp(MainWindow &window)
{
    // Once the first frame is on screen: decoding the larger icons and sending them to the
    // window system took longer than anything else the first frame waited for.
    QObject::connect(
            &window, &MainWindow::firstPaint, &window,
            [] {
                QTimer::singleShot(0, qApp, [] {
                    QApplication::setWindowIcon(rabbit({16, 32, 48, 64, 128, 256}));
                });
            },
            Qt::SingleShotConnection);
}

std::optional<quint32> Application::seedFromArguments(const QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--seed"));
    if (at < 0 || at + 1 >= arguments.size())
        return std::nullopt;
    bool ok = false;
    const quint32 seed = arguments.at(at + 1).toUInt(&ok);
    return ok ? std::optional<quint32>(seed) : std::nullopt;
}

void Application::traceStartup(MainWindow &window)
{
    const QByteArray trace = qgetenv("BARNYVALE_TRACE_STARTUP");
    if (trace.isEmpty())
        return;
    const bool quit = trace == "quit";
    QObject::connect(&window, &MainWindow::firstPaint, &window, [quit] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::fprintf(stderr, "first-paint %lld\n",
                     static_cast<long long>(
                             std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stderr);
        if (quit)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
}
