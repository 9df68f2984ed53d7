// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for start-up: the smallest Qt Widgets program that shows what the game's window
// shows at a glance, a menu bar and a photograph, at the game's designed size. With
// BARNYVALE_TRACE_STARTUP set it reports its first painted frame as the game does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {
class PhotoLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (m_painted)
            return;
        m_painted = true;
        const QByteArray trace = qgetenv("BARNYVALE_TRACE_STARTUP");
        if (trace.isEmpty())
            return;
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::fprintf(stderr, "first-paint %lld\n",
                     static_cast<long long>(
                             std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stderr);
        if (trace == "quit")
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool m_painted = false;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.menuBar()->addAction(QStringLiteral("Start"));
    QMenu *labels = window.menuBar()->addMenu(QStringLiteral("Labels"));
    labels->addAction(QStringLiteral("Two"));
    labels->addAction(QStringLiteral("Three"));
    window.menuBar()->addAction(QStringLiteral("Help"));

    auto *photo = new PhotoLabel(&window);
    photo->setAlignment(Qt::AlignCenter);
    photo->setPixmap(QPixmap(QStringLiteral(":/cow.jpg")));
    window.setCentralWidget(photo);
    window.resize(792, 544 + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
