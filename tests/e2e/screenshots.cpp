// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Takes the README's screenshots from the real program on a private X server, played with
// real input. Each picture is checked against the prediction before it is saved.
//
// Usage: e2e_screenshots PROGRAM OUTPUT_DIR [SEED]

#include "gamedriver.h"
#include "shell/application.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// Chosen for the pictures it gives: clear colours, and the right word not always on top.
constexpr quint32 DefaultSeed = 6;
// The animals of the short game played for the pictures: Lamb and Pig.
constexpr int FirstAnimal = 10;
constexpr int SecondAnimal = 12;

int failed(const QString &message)
{
    std::fprintf(stderr, "screenshots: %s\n", qPrintable(message));
    return 1;
}

bool save(const GameDriver &driver, const QDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    if (!driver.lastWindowShot().save(path))
        return false;
    std::printf("screenshots: wrote %s\n", qPrintable(path));
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application::setUp();
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3)
        return failed(QStringLiteral("usage: e2e_screenshots PROGRAM OUTPUT_DIR [SEED]"));
    // Both before the current directory changes.
    const QString program = QFileInfo(arguments.at(1)).absoluteFilePath();
    const QDir out(QFileInfo(arguments.at(2)).absoluteFilePath());
    const quint32 seed = arguments.size() > 3 ? arguments.at(3).toUInt() : DefaultSeed;
    if (const QStringList missing = XSession::missingTools(); !missing.isEmpty())
        return failed(QStringLiteral("%1 not installed (Debian: apt-get install xvfb xdotool "
                                     "imagemagick xauth)")
                              .arg(missing.join(QStringLiteral(", "))));
    if (!QDir().mkpath(out.path()))
        return failed(QStringLiteral("cannot create %1").arg(out.path()));

    QTemporaryDir gameDir;
    QTemporaryDir modelDir;
    if (!gameDir.isValid() || !modelDir.isValid() || !QDir::setCurrent(modelDir.path()))
        return failed(QStringLiteral("no temporary directory"));
    XSession session;
    GameDriver d(session, out.path());

    if (!session.startServer())
        return failed(session.error());
    if (!d.start(program, gameDir.path(), seed))
        return failed(d.error());
    // A game as it first looks: a photograph and two words.
    if (!d.clickMenu(MenuId::Start) || !d.waitForPredictedWindow(QStringLiteral("started game")))
        return failed(d.error());
    if (!save(d, out, QStringLiteral("start.png")))
        return failed(QStringLiteral("cannot write start.png"));

    // A short game: two animals, three words a turn.
    if (!d.chooseMenuItem(MenuId::Edit) || !d.chooseFromRowMenu(3, MenuId::Invert)
        || !d.clickCheckBox(FirstAnimal) || !d.clickCheckBox(SecondAnimal)
        || !d.chooseMenuItem(MenuId::Tre) || !d.clickMenu(MenuId::Start)
        || !d.waitForPredictedWindow(QStringLiteral("three words")))
        return failed(d.error());
    if (!save(d, out, QStringLiteral("three-words.png")))
        return failed(QStringLiteral("cannot write three-words.png"));

    if (!d.clickLabel(2) || !d.dropLabelOnPicture(2)
        || !d.waitForScene(d.predicted().held().scene, QStringLiteral("frowning face"), 2500))
        return failed(d.error());
    if (!save(d, out, QStringLiteral("frown.png")))
        return failed(QStringLiteral("cannot write frown.png"));

    if (!d.waitForPredictedWindow(QStringLiteral("after the mistake"), 4000) || !d.clickLabel(1)
        || !d.dropLabelOnPicture(1)
        || !d.waitForPredictedWindow(QStringLiteral("second animal"), 5000)
        || !d.doubleClickLabel(1) || !d.waitForPredictedWindow(QStringLiteral("report"), 5000))
        return failed(d.error());
    if (!save(d, out, QStringLiteral("report.png")))
        return failed(QStringLiteral("cannot write report.png"));
    return 0;
}
