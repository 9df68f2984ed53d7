// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

// A private X server with the real game on it, driven only as a person would: pointer and
// keys through xdotool, and the screen read back with ImageMagick's import. Everything it
// starts dies with it, even when the driver itself is killed.
class XSession
{
public:
    XSession();
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // The command-line tools this needs that are not installed.
    static QStringList missingTools();

    // Starts the X server on a free display number.
    bool startServer();
    // Starts the game in workDir and waits until its window is mapped.
    bool startProgram(const QString &program, const QString &workDir, quint32 seed);
    // Stops the game; what it printed stays readable.
    void stopProgram();
    bool programRunning();
    QString programOutput() const;

    // The main window on the screen, frame and menu bar included.
    QRect windowGeometry() const { return m_window; }

    // Real input. Positions are on the screen.
    bool click(QPoint at, int button = 1);
    bool doubleClick(QPoint at);
    bool mouseDown(QPoint at, int button = 1);
    bool moveTo(QPoint at);
    bool mouseUp(int button = 1);
    bool type(const QString &text);
    bool key(const QString &keys);

    // The whole screen; a null image when it cannot be read.
    QImage grabScreen();
    // The shown top-level windows of the game other than its main window (popup menus,
    // dialogs), with their geometry on the screen.
    QList<QRect> otherWindows();
    // Shown windows whose title matches this pattern (without regard to case). The server is
    // the game's alone, so they are the game's.
    QList<QRect> windowsNamed(const QString &pattern);

    // Why the last call failed.
    QString error() const { return m_error; }

private:
    bool run(const QString &tool, const QStringList &arguments, QByteArray *output = nullptr);
    bool fail(const QString &message);
    bool waitForWindow();
    // Shown windows that xdotool search finds with these arguments: id and geometry.
    QList<QPair<QString, QRect>> windows(const QStringList &searchArguments);
    static void prepareChild(QProcess &process);
    QString outputFile() const;

    QTemporaryDir m_runtime;
    QProcess m_server;
    std::unique_ptr<QProcess> m_program;
    QString m_display;
    QRect m_window;
    QString m_mainWindowId;
    QString m_error;
};
