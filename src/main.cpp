// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/application.h"
#include "shell/mainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Application set-up runs before the window exists; finishStartUp and traceStartup run on the
    // built window before it is shown.
    Application::setUp();
    MainWindow window(Application::seedFromArguments(app.arguments()));
    Application::finishStartUp(window);
    Application::traceStartup(window);
    window.show();
    return app.exec();
}
