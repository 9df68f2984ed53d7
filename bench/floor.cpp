// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for start-up: a bare Qt Widgets window with what the game's window shows at a
// glance and nothing else: a menu bar with the game's eight top-level captions and one of its
// photographs in a label, from a resource as the game has it. The window takes the game's
// size, so both send the X server a frame of the same size.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char *caption :
         {"Start", "Labels : 2", "Case", "Font", "Language", "Animals", "Help", "Credits"})
        window.menuBar()->addAction(QString::fromLatin1(caption));
    auto *photo = new QLabel(&window);
    photo->setPixmap(QPixmap(QStringLiteral(":/cow.jpg")));
    window.setCentralWidget(photo);
    window.resize(792, 544 + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
