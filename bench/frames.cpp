// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The cost of the window's handlers and of painting its frames, in process, on whatever
// platform QT_QPA_PLATFORM names (offscreen when unset). Prints one line per benchmark:
//   frames<TAB>NAME<TAB>median of the repetitions, nanoseconds of wall time per call
// or, when a benchmark could not run:
//   frames<TAB>NAME<TAB>error<TAB>why
// Google Benchmark's own flags (--benchmark_filter=...) pass through.
#include "fakes.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/realseams.h"
#include "shell/scenewidget.h"
#include "vocabulary/extrafile.h"

#include <QApplication>
#include <QBackingStore>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
constexpr quint32 Seed = 7;
const QSize Designed(792, 544);
const QSize Uhd(3840, 2160);

// The window as the handlers see it, measuring text with the real fonts as the game does.
// Animations are recorded, not waited for.
struct Window
{
    ScriptedRandom random {{}, Seed};
    RecordingPause pause;
    FontTextMeasure measure;
    ScriptedDialogs dialogs;
    Form1 form {random, pause, measure, dialogs};

    Window()
    {
        form.Load();
        form.MenuClick(MenuId::Start);
    }
    WindowState &state() { return form.state(); }

    // The middle of the picture on show, where a dropped word is judged.
    QPointF onPicture() { return state().Image1(state().CurrentAnimal).rect().center(); }
    // A new game when the deck is nearly through, so that a right answer never ends it.
    void keepDeck()
    {
        if (state().AnimalList.size() < 2)
            form.MenuClick(MenuId::Start);
    }
    // A label picked up and dragged to the middle of the window, its highlight around it.
    void dragLabel(int label = 1)
    {
        form.LabelClick(label);
        form.FormMouseMove(1, 4000, 3000);
    }
};

void start(benchmark::State &bench)
{
    Window game;
    for (auto _ : bench)
        game.form.MenuClick(MenuId::Start);
}

void showAnimal(benchmark::State &bench)
{
    Window game;
    for (auto _ : bench)
        game.form.game.ShowAnimal();
}

// FormMouseUp with the label on the picture: right (grows the word, next animal) or wrong
// (shows the frowning face, places the words again).
void judgedDrop(benchmark::State &bench, int label)
{
    Window game;
    for (auto _ : bench) {
        bench.PauseTiming();
        game.keepDeck();
        game.pause.pauses.clear();
        const QPointF at = game.onPicture();
        game.form.LabelClick(label);
        game.form.FormMouseMove(1, at.x(), at.y());
        bench.ResumeTiming();
        game.form.FormMouseUp();
    }
    // A judged word plays its animation, which the seam recorded.
    if (game.pause.pauses.isEmpty())
        bench.SkipWithError("the word dropped on the picture was not judged");
}

void dragMove(benchmark::State &bench)
{
    Window game;
    game.dragLabel();
    double x = 3000;
    for (auto _ : bench) {
        x = x == 3000 ? 3015 : 3000;
        game.form.FormMouseMove(1, x, 3000);
    }
}

void loadExtra(benchmark::State &bench)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QList<ExtraFile::Row> rows;
    for (int i = 1; i <= 20; ++i)
        rows.append({i % 3 != 0, QStringLiteral("Animal number %1").arg(i)});
    QFile file(dir.filePath(QString::fromLatin1(ExtraFile::FileName)));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly)
        || file.write(ExtraFile::serialize(rows)) < 0) {
        bench.SkipWithError("cannot write the list file");
        return;
    }
    file.close();
    QDir::setCurrent(dir.path());
    Window game;
    for (auto _ : bench)
        game.form.MenuClick(MenuId::LoadExtra);
    if (!game.dialogs.messages.isEmpty()
        || game.state().AnimalNames[20] != QLatin1String("Animal number 20"))
        bench.SkipWithError("the list file was not loaded");
    QDir::setCurrent(previous);
}

// One frame of the scene painted into an image like the window's backing store.
void frame(benchmark::State &bench, QSize size, bool dragging)
{
    Window game;
    if (dragging)
        game.dragLabel();
    SceneWidget scene(game.state(), game.form);
    scene.resize(size);
    QImage image(size, QImage::Format_RGB32);
    scene.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    for (auto _ : bench) {
        scene.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The real window with a game on screen and a word picked up: a move of the pointer with
// the button held goes through the scene's input, the handler and the window's refresh, and
// the event loop then paints the frame.
struct DraggingWindow
{
    MainWindow window {Seed};
    SceneWidget *scene = window.scene();
    QPointF at;

    explicit DraggingWindow(QSize sceneSize)
    {
        window.resize(sceneSize.width(),
                      sceneSize.height() + window.menuBar()->sizeHint().height());
        window.show();
        settle();
        window.form().MenuClick(MenuId::Start);
        window.refresh();
        settle();
        // Click the right word, then press on the window beside it and drag.
        const QRectF label = window.form().state().Label(1).rect();
        at = scene->twipsToWidget().map(label.center());
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        at = scene->twipsToWidget().map(label.topLeft() - QPointF(50, 50));
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        settle();
    }
    ~DraggingWindow() { send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton); }

    bool ready()
    {
        const WindowState &state = window.form().state();
        return state.DraggedLabel == 1 && state.HiLiteShape.visible;
    }
    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, scene->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(scene, &event);
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    void moveBy(double dx)
    {
        at += QPointF(dx, 0);
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
    }
    // The scene as the window holds it for the screen, and as a whole new frame paints it:
    // they differ when a repaint missed a place that changed.
    bool showsWholeFrame()
    {
        QPaintDevice *device = window.backingStore()->paintDevice();
        if (!device || device->devType() != QInternal::Image)
            return true; // nothing to compare with
        const double ratio = window.devicePixelRatioF();
        const QRect area(scene->mapTo(&window, QPoint()) * ratio, scene->size() * ratio);
        const QImage held =
                static_cast<QImage *>(device)->copy(area).convertToFormat(QImage::Format_RGB32);
        const QImage painted = scene->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return held == painted;
    }
};

void dragMoveAndRepaint(benchmark::State &bench, QSize size)
{
    DraggingWindow dragging(size);
    if (!dragging.ready() || dragging.scene->size() != size) {
        bench.SkipWithError("no word picked up in the window");
        return;
    }
    // Sweeps of 40 moves of 5 pixels, to the right and back.
    int move = 0;
    for (auto _ : bench) {
        dragging.moveBy(move++ % 80 < 40 ? 5 : -5);
        QCoreApplication::processEvents();
    }
    if (!dragging.showsWholeFrame())
        bench.SkipWithError("the window does not show what a whole frame of the scene shows");
}

// Keeps the median of the repetitions of each benchmark and prints it.
class MedianReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &) override { return true; }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred) {
                std::printf("frames\t%s\terror\t%s\n", run.run_name.function_name.c_str(),
                            run.error_message.c_str());
                continue;
            }
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            const double nanoseconds = run.GetAdjustedRealTime()
                                       * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond)
                                       / benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::printf("frames\t%s\t%.1f\n", run.run_name.function_name.c_str(), nanoseconds);
        }
        std::fflush(stdout);
    }
};

void add(const char *name, auto function, auto... arguments)
{
    benchmark::RegisterBenchmark(name, function, arguments...)
            ->Unit(benchmark::kMicrosecond)
            ->MinTime(0.15)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application::setUp();

    add("Start", start);
    add("ShowAnimal", showAnimal);
    add("drop/right", judgedDrop, 1);
    add("drop/wrong", judgedDrop, 2);
    add("FormMouseMove", dragMove);
    add("LoadExtra", loadExtra);
    add("frame/designed", frame, Designed, false);
    add("frame/designed/drag", frame, Designed, true);
    add("frame/uhd", frame, Uhd, false);
    add("frame/uhd/drag", frame, Uhd, true);
    add("move+repaint/designed", dragMoveAndRepaint, Designed);
    add("move+repaint/uhd", dragMoveAndRepaint, Uhd);

    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
