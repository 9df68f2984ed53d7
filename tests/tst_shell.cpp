// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real window on the offscreen platform: its menus, what the scene paints, and real mouse
// and keyboard input through the scene and the list of animals. A seed makes each game
// repeatable; the tests read the window state to know where the right word stands.

#include "fakes.h"
#include "game/feedback.h"
#include "pixels.h"
#include "shell/application.h"
#include "shell/fontmap.h"
#include "shell/mainwindow.h"
#include "shell/namelistview.h"
#include "shell/scenewidget.h"
#include "vocabulary/nametables.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QScopeGuard>
#include <QStyleHints>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
constexpr quint32 Seed = 5;
const QSize DesignedScene(792, 544);

struct Window
{
    std::unique_ptr<MainWindow> window;

    MainWindow &operator*() const { return *window; }
    MainWindow *operator->() const { return window.get(); }
    WindowState &state() const { return window->form().state(); }
    SceneWidget *scene() const { return window->scene(); }

    QPoint toWidget(QPointF twips) const { return scene()->twipsToWidget().map(twips).toPoint(); }
    QRect toWidget(const QRectF &twips) const
    {
        return scene()->twipsToWidget().mapRect(twips).toAlignedRect();
    }
    QImage grab() const { return scene()->grab().toImage(); }
    void trigger(MenuId id) const { window->menuAction(id)->trigger(); }

    // Resizes the window so that the scene gets this size.
    bool resizeScene(QSize size) const
    {
        window->resize(size.width(), size.height() + window->menuBar()->height());
        return QTest::qWaitFor([&] { return scene()->size() == size; });
    }

    // A double-click as the platform delivers it: press and release, then the double-click
    // press, then its release. QTest's own double-click sends the middle event alone.
    void doubleClick(QPoint at) const
    {
        QTest::mouseClick(scene(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(scene(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(scene(), Qt::LeftButton, {}, at);
    }
};

// Writes down the gesture of every judged answer.
class GestureLog : public GameObserver
{
public:
    void answeredRight(int, const QString &, Gesture how) override { gestures.append(how); }
    void answeredWrong(int, const QString &, Gesture how) override { gestures.append(how); }
    QList<Gesture> gestures;
};

// The words on show from the top down.
QList<int> wordsFromTheTop(const WindowState &s)
{
    QList<int> words;
    for (int i = 1; i <= WindowState::LabelSlots; ++i) {
        if (s.Label(i).visible)
            words.append(i);
    }
    std::sort(words.begin(), words.end(),
              [&s](int a, int b) { return s.Label(a).top < s.Label(b).top; });
    return words;
}

Window openWindow()
{
    Window w {std::make_unique<MainWindow>(Seed)};
    w->show();
    if (!QTest::qWaitForWindowExposed(&*w))
        qWarning("the window was never exposed");
    return w;
}

// Every sampled pixel of the photograph shows where the picture stands. Smooth scaling blends
// a pixel with its neighbours, so the colour on screen must lie within the range of the 3 x 3
// pixels around it in the photograph. Returns the samples that do not.
int photographMismatches(const Window &w, const Picture &picture)
{
    // Enlarged, it is drawn from its twice-size file where there is one.
    QString file = picture.photograph;
    if (w.scene()->scale() > 1) {
        const QString twice = QString(file).replace(QStringLiteral(":/pictures/"),
                                                    QStringLiteral(":/pictures@2x/"));
        if (QFile::exists(twice))
            file = twice;
    }
    const QImage photo = QImage(file).convertToFormat(QImage::Format_RGB32);
    const QImage shown = w.grab().convertToFormat(QImage::Format_RGB32);
    const QTransform map = w.scene()->twipsToWidget();
    const double twipsPerPixel = picture.width / photo.width();
    int mismatches = 0;
    for (int sy = 1; sy < 10; ++sy) {
        for (int sx = 1; sx < 10; ++sx) {
            const int px = photo.width() * sx / 10;
            const int py = photo.height() * sy / 10;
            const QPointF twips(picture.left + (px + 0.5) * twipsPerPixel,
                                picture.top + (py + 0.5) * twipsPerPixel);
            const QPointF at = map.map(twips);
            const QColor seen = shown.pixelColor(int(at.x()), int(at.y()));
            int low[3] = {255, 255, 255};
            int high[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QColor c = photo.pixelColor(px + dx, py + dy);
                    const int rgb[3] = {c.red(), c.green(), c.blue()};
                    for (int k = 0; k < 3; ++k) {
                        low[k] = std::min(low[k], rgb[k]);
                        high[k] = std::max(high[k], rgb[k]);
                    }
                }
            }
            const int got[3] = {seen.red(), seen.green(), seen.blue()};
            for (int k = 0; k < 3; ++k) {
                if (got[k] < low[k] - 6 || got[k] > high[k] + 6) {
                    ++mismatches;
                    break;
                }
            }
        }
    }
    return mismatches;
}
} // namespace

class TestShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void windowOpensWithItsMenus();
    void onlyTheChosenLanguageShowsAMark_data();
    void onlyTheChosenLanguageShowsAMark();
    void largerIconSizesFollowTheFirstFrame();
    void photographResourcesMatchTheCatalogue_data();
    void photographResourcesMatchTheCatalogue();
    void startShowsThePhotographScaled_data();
    void startShowsThePhotographScaled();
    void clickLiftsTheWordAndADragOntoThePhotographJudgesIt();
    void doubleClickJudgesTheWord();
    void pullingTheWordOntoThePhotographJudgesIt();
    void pullStartsAtThePlatformsDragDistance_data();
    void pullStartsAtThePlatformsDragDistance();
    void fingerTapsDoubleTapsAndPulls();
    void keysMoveBetweenTheWordsAndAnswer_data();
    void keysMoveBetweenTheWordsAndAnswer();
    void finishedGameShowsTheReport();
    void fontChoiceChangesTheDrawnWord_data();
    void fontChoiceChangesTheDrawnWord();
    void capitalsDrawANarrowFace();
    void captionInkStaysInsideItsLabel_data();
    void captionInkStaysInsideItsLabel();
    void wordIsPaintedWhereItsBoxPlacesIt_data();
    void wordIsPaintedWhereItsBoxPlacesIt();
    void wordAtTheRightEdgeStaysWhole();
    void wordBesideTheWidestPhotographGrows_data();
    void wordBesideTheWidestPhotographGrows();
    void longPrintedLinesStayInsideTheWindow();
    void nameListCoversTheScene();
    void nameListPressesAndCheckBoxes();
    void rightPressOnTheListPopsUpItsMenu();
    void listHasTheKeyboardWhileItShows();
    void closingDuringAnAnimationIsSafe();
    void menuItemsWaitForTheAnswer();
    void f11TogglesFullScreen();
    void startClearsWhatAKilledSaveLeft();
};

void TestShell::initTestCase()
{
    Application::setUp();
}

// On first display only the background shows, below the designed menu bar.
void TestShell::windowOpensWithItsMenus()
{
    const Window w = openWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("Barnyvale"));
    const QList<QSize> iconSizes = w->windowIcon().availableSizes();
    QVERIFY(iconSizes.contains(QSize(16, 16)));
    QVERIFY(iconSizes.contains(QSize(32, 32)));
    QCOMPARE(w.scene()->size(), DesignedScene);

    const QList<std::pair<QString, QStringList>> expected = {
            {QStringLiteral("Start"), {}},
            {QStringLiteral("Labels : 2"), {QStringLiteral("2"), QStringLiteral("3")}},
            {QStringLiteral("Case"), {QStringLiteral("Uppercase"), QStringLiteral("Lowercase")}},
            {QStringLiteral("Font"), {QStringLiteral("Capitals"), QStringLiteral("Cursive")}},
            {QStringLiteral("Language : English"),
             {QStringLiteral("English"), QStringLiteral("River Plate Spanish"),
              QStringLiteral("Italian"), QStringLiteral("Extra language")}},
            {QStringLiteral("Animals"), {QStringLiteral("Edit list"), QStringLiteral("Reset")}},
            {QStringLiteral("Help"), {}},
            {QStringLiteral("Credits"), {}},
            {QStringLiteral("Parents"), {}},
    };
    const QList<QAction *> menus = w->menuBar()->actions();
    QCOMPARE(menus.size(), expected.size());
    for (qsizetype i = 0; i < menus.size(); ++i) {
        QCOMPARE(menus[i]->text(), expected[i].first);
        QStringList items;
        if (const QMenu *menu = menus[i]->menu()) {
            for (const QAction *item : menu->actions())
                items.append(item->text());
        }
        QCOMPARE(items, expected[i].second);
    }
    QVERIFY(w->menuAction(MenuId::English)->isChecked());
    QVERIFY(!w->menuAction(MenuId::Italian)->isChecked());

    const QImage shown = w.grab();
    const QColor background = toColor(w.state().BackColor);
    QCOMPARE(countColour(shown, shown.rect(), background), shown.width() * shown.height());
}

void TestShell::onlyTheChosenLanguageShowsAMark_data()
{
    QTest::addColumn<MenuId>("language");
    QTest::newRow("English") << MenuId::English;
    QTest::newRow("River Plate Spanish") << MenuId::RiverPlatan;
    QTest::newRow("Italian") << MenuId::Italian;
    QTest::newRow("Extra language") << MenuId::LoadExtra;
}

// The Language menu as the style draws it: a mark beside the language in use and nothing
// beside the others, not an empty box. The same holds for every item of the menu bar.
void TestShell::onlyTheChosenLanguageShowsAMark()
{
    QFETCH(MenuId, language);
    WorkDir dir;
    QVERIFY(dir.entered());
    const Window w = openWindow();
    w->form().MenuClick(MenuId::SaveExtra); // a list for "Extra language" to load
    w.trigger(language);
    QVERIFY(w.state().menus[language].checked);

    QMenu *menu = w->menuAction(MenuId::Language)->menu();
    menu->popup(w->mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QImage shown = menu->grab().toImage();
    menu->close();

    // Where each item's row first shows something on the menu's own background, from the
    // left. The menu's frame runs the row's whole height; a mark or a letter does not, and
    // a row's edges are left out, where the frame's top or bottom may lie.
    const auto firstInk = [&](MenuId id) {
        const QRect row = menu->actionGeometry(w->menuAction(id)).adjusted(0, 2, 0, -2);
        const QColor background = shown.pixelColor(row.right() - 2, row.center().y());
        for (int x = row.left(); x < row.right(); ++x) {
            int ink = 0;
            for (int y = row.top(); y <= row.bottom(); ++y)
                ink += near(shown.pixelColor(x, y), background, 40) ? 0 : 1;
            if (ink > 0 && ink < row.height())
                return x;
        }
        return row.right();
    };
    const int marked = firstInk(language);
    QStringList unmarkedStarts;
    for (const MenuId id :
         {MenuId::English, MenuId::RiverPlatan, MenuId::Italian, MenuId::LoadExtra}) {
        if (id == language)
            continue;
        const int start = firstInk(id);
        unmarkedStarts.append(QString::number(start));
        // The caption starts right of the column that holds the mark.
        QVERIFY2(start > marked + 8, qPrintable(QStringLiteral("%1 starts at %2, the mark at %3")
                                                        .arg(w.state().menus[id].caption)
                                                        .arg(start)
                                                        .arg(marked)));
    }
    // And the captions line up: nothing stands left of any of them.
    QCOMPARE(unmarkedStarts.size(), 3);
    QVERIFY2(unmarkedStarts.count(unmarkedStarts.constFirst()) == 3,
             qPrintable(unmarkedStarts.join(QLatin1Char(' '))));

    // No other item of the menu bar can show a box either.
    for (const QAction *top : w->menuBar()->actions()) {
        if (const QMenu *items = top->menu()) {
            for (const QAction *item : items->actions())
                QCOMPARE(item->isCheckable(), item == w->menuAction(language));
        }
    }
}

// The window opens with the icon's small sizes; the larger ones follow its first frame.
void TestShell::largerIconSizesFollowTheFirstFrame()
{
    const QSize largest(256, 256);
    const auto sizes = [](const QWidget &widget) { return widget.windowIcon().availableSizes(); };
    Window w {std::make_unique<MainWindow>(Seed)};
    Application::finishStartUp(*w);
    QVERIFY(!sizes(*w).contains(largest));
    w->show();
    QTRY_VERIFY(sizes(*w).contains(largest));
    QCOMPARE(sizes(*w).size(), 6);
}

void TestShell::photographResourcesMatchTheCatalogue_data()
{
    QTest::addColumn<int>("animal");
    const FixedTextMeasure measure;
    const WindowState state(measure);
    for (int i = 1; i <= WindowState::AnimalCount; ++i) {
        const QString file = state.Image1(i).photograph;
        QTest::addRow("%d %s", i, qPrintable(file.section(QLatin1Char('/'), -1))) << i;
    }
}

// Each picture takes its photograph's natural size, 15 twips to a pixel.
void TestShell::photographResourcesMatchTheCatalogue()
{
    QFETCH(int, animal);
    const FixedTextMeasure measure;
    const WindowState state(measure);
    const Picture &picture = state.Image1(animal);
    const QImage photo(picture.photograph);
    QVERIFY2(!photo.isNull(), qPrintable(picture.photograph));
    QCOMPARE(photo.width(), int(picture.width / WindowState::TwipsPerPixel));
    QCOMPARE(photo.height(), int(picture.height / WindowState::TwipsPerPixel));
}

void TestShell::startShowsThePhotographScaled_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("designed size") << 1.0;
    QTest::newRow("twice as large") << 2.0;
}

void TestShell::startShowsThePhotographScaled()
{
    QFETCH(double, scale);
    const Window w = openWindow();
    const QSize size(int(DesignedScene.width() * scale), int(DesignedScene.height() * scale));
    QVERIFY(w.resizeScene(size));
    w.trigger(MenuId::Start);

    const Picture &picture = w.state().Image1(w.state().CurrentAnimal);
    QVERIFY(w.state().CurrentAnimal > 0);
    QVERIFY(picture.visible);
    const QRect shownAt = w.toWidget(picture.rect());
    const QImage photo(picture.photograph);
    QVERIFY(std::abs(shownAt.width() - photo.width() * scale) <= 1);
    QVERIFY(std::abs(shownAt.height() - photo.height() * scale) <= 1);
    QCOMPARE(photographMismatches(w, picture), 0);

    // The background shows beside it, not the photograph stretched over the window.
    const QImage shown = w.grab();
    const QColor background = toColor(w.state().BackColor);
    QCOMPARE(shown.pixelColor(shownAt.left() / 2, shownAt.center().y()), background);
    QCOMPARE(shown.pixelColor(shownAt.center().x(), (shownAt.bottom() + size.height()) / 2),
             background);
}

// A click on a word picks it up with the green frame; a press in the frame and a move drag
// it; the release with its corner on the photograph judges it.
void TestShell::clickLiftsTheWordAndADragOntoThePhotographJudgesIt()
{
    const Window w = openWindow();
    w.trigger(MenuId::Start);
    WindowState &s = w.state();
    const WordLabel &right = s.Label(1);
    QCOMPARE(right.caption(), s.AnimalNames[std::size_t(s.CurrentAnimal)]);

    QTest::mouseClick(w.scene(), Qt::LeftButton, {}, w.toWidget(right.rect().center()));
    QCOMPARE(s.DraggedLabel, qint16(1));
    QVERIFY(s.HiLiteShape.visible);
    QCOMPARE(s.zOrder().constLast(), (ControlRef {ControlRef::Label, 1}));

    // The frame is 100 twips wide on every side of the word.
    const QImage shown = w.grab();
    const QColor green(0, 255, 0);
    const QRectF word = right.rect();
    for (const QPointF inFrame : {QPointF(word.left() - 50, word.center().y()),
                                  QPointF(word.right() + 50, word.center().y()),
                                  QPointF(word.center().x(), word.top() - 50),
                                  QPointF(word.center().x(), word.bottom() + 50)}) {
        const QPoint at = w.toWidget(inFrame);
        QVERIFY2(near(shown.pixelColor(at), green, 8),
                 qPrintable(QStringLiteral("no frame at %1, %2").arg(at.x()).arg(at.y())));
    }

    const qsizetype deck = s.AnimalList.size();
    const Picture &picture = s.Image1(s.CurrentAnimal);
    const QPoint grip = w.toWidget(QPointF(word.left() - 50, word.center().y()));
    const QPoint onPhoto = w.toWidget(picture.rect().center());
    QTest::mousePress(w.scene(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(w.scene(), (grip + onPhoto) / 2);
    QCOMPARE(s.Shots, 0);
    QTest::mouseMove(w.scene(), onPhoto);
    QVERIFY(picture.rect().contains(QPointF(right.left, right.top)));
    QTest::mouseRelease(w.scene(), Qt::LeftButton, {}, onPhoto);

    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 0);
    QCOMPARE(s.AnimalList.size(), deck - 1);
    QCOMPARE(right.fontSize(), 72.0);
}

// The platform sends press, release, double-click, release: the click picks the word up
// before the double-click judges it.
void TestShell::doubleClickJudgesTheWord()
{
    const Window w = openWindow();
    w.trigger(MenuId::Start);
    WindowState &s = w.state();
    QCOMPARE(s.DraggedLabel, qint16(0));
    const qsizetype deck = s.AnimalList.size();

    const QPoint at = w.toWidget(s.Label(1).rect().center());
    QTest::mouseClick(w.scene(), Qt::LeftButton, {}, at);
    QCOMPARE(s.DraggedLabel, qint16(1));
    QCOMPARE(s.Shots, 0);
    // The whole answer plays on screen: forty growing steps, then the hold.
    QElapsedTimer answer;
    answer.start();
    QTest::mouseDClick(w.scene(), Qt::LeftButton, {}, at);
    const qint64 took = answer.elapsed();
    qInfo("a right answer took %lld ms", took);
    constexpr int Planned = Feedback::Steps * Feedback::StepPause + Feedback::Hold;
    QVERIFY2(took >= Planned && took < 2 * Planned, qPrintable(QString::number(took)));
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 0);
    QCOMPARE(s.AnimalList.size(), deck - 1);
    QTest::mouseRelease(w.scene(), Qt::LeftButton, {}, at);
    QCOMPARE(s.Shots, 1);
}

// A press on the right word and a pull in steps: the word comes up in its green frame at the
// first step and follows the pointer, held where it was grabbed; let go on the photograph, it
// is judged, however far its corner is from the photograph.
void TestShell::pullingTheWordOntoThePhotographJudgesIt()
{
    const Window w = openWindow();
    w.trigger(MenuId::Start);
    WindowState &s = w.state();
    GestureLog log;
    w->form().observers().add(&log);
    const WordLabel &right = s.Label(1);
    const Picture &picture = s.Image1(s.CurrentAnimal);
    const qsizetype deck = s.AnimalList.size();

    // Grabbed near its right end, so that its corner stays off the photograph.
    const QPoint grab = w.toWidget(QPointF(right.rect().right() - 200, right.rect().center().y()));
    const QPoint onPhoto = w.toWidget(QPointF(picture.rect().right() - 150, picture.top + 150));
    QCOMPARE(w.scene()->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(w.scene(), grab);
    QCOMPARE(w.scene()->cursor().shape(), Qt::OpenHandCursor);
    QTest::mousePress(w.scene(), Qt::LeftButton, {}, grab);
    const QPointF corner(right.left, right.top);
    for (int i = 1; i <= 5; ++i) {
        const QPoint at = grab + (onPhoto - grab) * i / 5;
        QTest::mouseMove(w.scene(), at);
        QCOMPARE(s.DraggedLabel, qint16(1));
        QVERIFY(s.HiLiteShape.visible);
        QCOMPARE(s.zOrder().constLast(), (ControlRef {ControlRef::Label, 1}));
        const QPointF moved = (QPointF(at - grab)) * WindowState::TwipsPerPixel;
        QVERIFY(std::abs(right.left - (corner.x() + moved.x())) < 1);
        QVERIFY(std::abs(right.top - (corner.y() + moved.y())) < 1);
        QCOMPARE(w.scene()->cursor().shape(), Qt::ClosedHandCursor);
        if (i == 1) {
            // The frame shows round the word on screen, where the word now is.
            const QImage shown = w.grab();
            const QPoint frame = w.toWidget(QPointF(right.rect().right() + 50, right.top + 50));
            QVERIFY(near(shown.pixelColor(frame), QColor(0, 255, 0), 8));
        }
    }
    QVERIFY(!picture.rect().contains(QPointF(right.left, right.top)));
    QCOMPARE(s.Shots, 0);

    QTest::mouseRelease(w.scene(), Qt::LeftButton, {}, onPhoto);
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 0);
    QCOMPARE(s.AnimalList.size(), deck - 1);
    QCOMPARE(log.gestures, QList<Gesture> {Gesture::Pull});
    w->form().observers().remove(&log);
}

void TestShell::pullStartsAtThePlatformsDragDistance_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("designed size") << 1.0;
    QTest::newRow("twice as large") << 2.0;
}

// The drag distance is the platform's, in pixels on screen, at any size of the window: a
// slip shorter than it is still a click.
void TestShell::pullStartsAtThePlatformsDragDistance()
{
    QFETCH(double, scale);
    const Window w = openWindow();
    QVERIFY(w.resizeScene(DesignedScene * scale));
    w.trigger(MenuId::Start);
    WindowState &s = w.state();
    const WordLabel &word = s.Label(2);
    const QPointF corner(word.left, word.top);
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    QVERIFY(distance > 1);

    const QPoint press = w.toWidget(word.rect().center());
    const QPoint slip = press + QPoint(distance - 1, 0);
    QTest::mousePress(w.scene(), Qt::LeftButton, {}, press);
    QTest::mouseMove(w.scene(), slip);
    QCOMPARE(s.DraggedLabel, qint16(0));
    QTest::mouseRelease(w.scene(), Qt::LeftButton, {}, slip);
    QCOMPARE(s.DraggedLabel, qint16(2));
    QCOMPARE(QPointF(word.left, word.top), corner);

    // Picked up by the click; now pulled, with the frame, by the whole distance.
    QTest::mousePress(w.scene(), Qt::LeftButton, {}, press);
    QTest::mouseMove(w.scene(), press + QPoint(0, distance - 1));
    QCOMPARE(QPointF(word.left, word.top), corner);
    QTest::mouseMove(w.scene(), press + QPoint(1, distance - 1));
    const double moved = distance * WindowState::TwipsPerPixel / scale;
    QVERIFY(std::abs(word.left - (corner.x() + WindowState::TwipsPerPixel / scale)) < 1);
    QVERIFY(std::abs(word.top - (corner.y() + moved - WindowState::TwipsPerPixel / scale)) < 1);
    QCOMPARE(s.HiLiteShape.left, word.left - 100);
    QTest::mouseRelease(w.scene(), Qt::LeftButton, {}, press + QPoint(1, distance - 1));
    QCOMPARE(s.Shots, 0);
}

// A finger on a touch screen: a tap picks a word up, a pull answers with it, a double tap
// answers with another.
void TestShell::fingerTapsDoubleTapsAndPulls()
{
    const Window w = openWindow();
    for (int i = 1; i <= WindowState::AnimalCount; ++i)
        w.state().nameList.setChecked(i, i == 3 || i == 7);
    w.trigger(MenuId::Start);
    WindowState &s = w.state();
    GestureLog log;
    w->form().observers().add(&log);
    // Qt registers the device for the program's lifetime and never frees it.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice *finger = device.get();
    const auto waitOutDoubleTap = [] {
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    };

    const QPoint second = w.toWidget(s.Label(2).rect().center());
    QTest::touchEvent(w.scene(), finger).press(0, second);
    QTest::touchEvent(w.scene(), finger).release(0, second);
    QCOMPARE(s.DraggedLabel, qint16(2));
    QVERIFY(s.HiLiteShape.visible);
    QCOMPARE(s.Shots, 0);
    waitOutDoubleTap();

    const int first = s.CurrentAnimal;
    const QPoint grab = w.toWidget(s.Label(1).rect().center());
    const QPoint onPhoto = w.toWidget(s.Image1(first).rect().center());
    QTest::touchEvent(w.scene(), finger).press(0, grab);
    for (int i = 1; i <= 4; ++i) {
        QTest::touchEvent(w.scene(), finger).move(0, grab + (onPhoto - grab) * i / 4);
        QCOMPARE(s.DraggedLabel, qint16(1));
    }
    QTest::touchEvent(w.scene(), finger).release(0, onPhoto);
    QCOMPARE(s.Shots, 1);
    QVERIFY(s.CurrentAnimal != first);
    waitOutDoubleTap();

    const QPoint wrong = w.toWidget(s.Label(2).rect().center());
    for (int tap = 0; tap < 2; ++tap) {
        QTest::touchEvent(w.scene(), finger).press(0, wrong);
        QTest::touchEvent(w.scene(), finger).release(0, wrong);
    }
    QCOMPARE(s.Shots, 2);
    QCOMPARE(s.Mistakes, 1);
    QCOMPARE(log.gestures, (QList<Gesture> {Gesture::Pull, Gesture::DoubleClick}));
    w->form().observers().remove(&log);
}

void TestShell::keysMoveBetweenTheWordsAndAnswer_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("step"); // the word picked next, from the middle one; 0 answers
    QTest::addColumn<bool>("acts");
    const Qt::KeyboardModifiers none;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << none << 1 << true;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << -1
                               << true;
    QTest::newRow("Backtab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                             << -1 << true;
    QTest::newRow("Down") << int(Qt::Key_Down) << none << 1 << true;
    QTest::newRow("Right") << int(Qt::Key_Right) << none << 1 << true;
    QTest::newRow("Up") << int(Qt::Key_Up) << none << -1 << true;
    QTest::newRow("Left") << int(Qt::Key_Left) << none << -1 << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << 0 << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0
                           << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << none << 0 << true;
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ControlModifier) << 1
                              << false;
    QTest::newRow("a letter") << int(Qt::Key_A) << none << 0 << false;
}

// The scene has the keyboard from the start. With three words and the middle one picked up,
// each key picks the word above or below it, or answers with it.
void TestShell::keysMoveBetweenTheWordsAndAnswer()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, step);
    QFETCH(bool, acts);
    const Window w = openWindow();
    QVERIFY(QTest::qWaitForWindowActive(&*w));
    QCOMPARE(QApplication::focusWidget(), w.scene());
    w.trigger(MenuId::Tre);
    w.trigger(MenuId::Start);
    WindowState &s = w.state();
    GestureLog log;
    w->form().observers().add(&log);
    const QList<int> words = wordsFromTheTop(s);
    QCOMPARE(words.size(), 3);
    // Down twice from nothing picked: the middle word.
    QTest::keyClick(w.scene(), Qt::Key_Down);
    QTest::keyClick(w.scene(), Qt::Key_Down);
    QCOMPARE(s.DraggedLabel, words[1]);
    QVERIFY(s.HiLiteShape.visible);
    const bool middleIsRight =
            s.Label(words[1]).caption() == s.AnimalNames[std::size_t(s.CurrentAnimal)];

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    if (!acts) {
        QCOMPARE(s.DraggedLabel, words[1]);
        QCOMPARE(s.Shots, 0);
    } else if (step != 0) {
        QCOMPARE(s.DraggedLabel, words[1 + step]);
        QVERIFY(s.HiLiteShape.visible);
        QCOMPARE(s.HiLiteShape.top, s.Label(words[1 + step]).top - 100);
        QCOMPARE(s.Shots, 0);
    } else {
        QCOMPARE(s.Shots, 1);
        QCOMPARE(s.Mistakes, middleIsRight ? 0 : 1);
        QCOMPARE(log.gestures, QList<Gesture> {Gesture::Keyboard});
    }
    w->form().observers().remove(&log);
}

// A game of one animal ends with its first right answer: the report stands on the window,
// in bright colours from the top-left corner, and stays through a repaint.
void TestShell::finishedGameShowsTheReport()
{
    const Window w = openWindow();
    WindowState &s = w.state();
    for (int i = 1; i <= WindowState::AnimalCount; ++i)
        s.nameList.setChecked(i, i == 7);
    w.trigger(MenuId::Start);
    QCOMPARE(s.CurrentAnimal, qint16(7));

    w.doubleClick(w.toWidget(s.Label(1).rect().center()));
    QCOMPARE(s.Shots, 1);
    QVERIFY(s.AnimalList.isEmpty());
    const QList<PrintedLine> lines = s.surface.lines();
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.constFirst().text, QStringLiteral(" REPORT & STATS  "));
    QCOMPARE(lines.constLast().text, QStringLiteral(" Score :  100%"));
    for (int i = 1; i <= WindowState::LabelSlots; ++i)
        QVERIFY(!s.Label(i).visible);

    // The title's colour fills many pixels of its own line, left of the window's middle.
    const PrintedLine &title = lines.constFirst();
    const auto titleShown = [&] {
        const QRect row = w.toWidget(
                QRectF(0, title.top, WindowState::ClientWidth / 2, lines.at(1).top - title.top));
        return countColour(w.grab(), row, toColor(title.color), 24);
    };
    QVERIFY2(titleShown() > 500, qPrintable(QString::number(titleShown())));
    QVERIFY(w.resizeScene(DesignedScene * 2));
    QCOMPARE(s.surface.lines(), lines);
    QVERIFY2(titleShown() > 2000, qPrintable(QString::number(titleShown())));
}

void TestShell::fontChoiceChangesTheDrawnWord_data()
{
    QTest::addColumn<MenuId>("choice");
    QTest::newRow("Capitals") << MenuId::Capitals;
    QTest::newRow("Cursive") << MenuId::Cursive;
}

// The same caption drawn in the chosen face looks different from the designed one.
void TestShell::fontChoiceChangesTheDrawnWord()
{
    QFETCH(MenuId, choice);
    const Window w = openWindow();
    w.trigger(MenuId::Start);
    const WordLabel &word = w.state().Label(1);
    const QString caption = word.caption();
    const QRect before = w.toWidget(word.rect());
    const QImage designed = w.grab().copy(before);

    w.trigger(choice);
    QCOMPARE(word.caption(), caption);
    const QRect after = w.toWidget(word.rect());
    const QImage chosen = w.grab().copy(after);
    QVERIFY(countColour(chosen, chosen.rect(), Qt::white, 16) > 200);

    const QSize common = before.size().boundedTo(after.size());
    int different = 0;
    for (int y = 0; y < common.height(); ++y) {
        for (int x = 0; x < common.width(); ++x)
            different += near(designed.pixelColor(x, y), chosen.pixelColor(x, y), 32) ? 0 : 1;
    }
    QVERIFY2(different > common.width() * common.height() / 10,
             qPrintable(QString::number(different)));
}

// "Capitals" asks for a narrow face, so long names fit beside the photograph.
void TestShell::capitalsDrawANarrowFace()
{
    const QString caption = QStringLiteral("Puledro");
    const double narrow =
            FontMap::textBox({QStringLiteral("tahoma"), 72, true}, caption).size.width();
    const double plain =
            FontMap::textBox({QStringLiteral("Verdana"), 72, true}, caption).size.width();
    QVERIFY2(narrow < plain * 0.95,
             qPrintable(QStringLiteral("%1 against %2").arg(narrow).arg(plain)));
}

void TestShell::captionInkStaysInsideItsLabel_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("points");
    const QString designed = QStringLiteral("Trebuchet MS");
    const QString capitals = QStringLiteral("tahoma");
    const QString cursive = QStringLiteral("script mt bold");
    QTest::newRow("descender") << designed << QStringLiteral("Sheep") << 72.0;
    QTest::newRow("descender, grown") << designed << QStringLiteral("Pig") << 112.0;
    QTest::newRow("accent") << designed << QString::fromUtf8("Rat\u00F3n") << 72.0;
    QTest::newRow("capitals") << capitals << QStringLiteral("Puledro") << 72.0;
    QTest::newRow("cursive swash") << cursive << QStringLiteral("Cow") << 72.0;
    QTest::newRow("cursive capitals") << cursive << QStringLiteral("RABBIT") << 72.0;
    QTest::newRow("cursive descender") << cursive << QStringLiteral("Egg") << 100.0;
    QTest::newRow("frowning face") << QStringLiteral("wingdings") << QStringLiteral("L") << 90.0;
}

// A word is drawn whole inside its coloured box: no swash, descender or symbol reaches out of it.
void TestShell::captionInkStaysInsideItsLabel()
{
    QFETCH(QString, face);
    QFETCH(QString, caption);
    QFETCH(double, points);
    const FontSpec spec {face, points, true};
    const FontMap::TextBox box = FontMap::textBox(spec, caption);
    const QRectF ink = QFontMetricsF(FontMap::font(spec))
                               .tightBoundingRect(FontMap::displayText(spec, caption))
                               .translated(box.baseline);
    const QRectF label(QPointF(0, 0), box.size);
    QVERIFY2(label.contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4 in %5x%6")
                                                     .arg(ink.x())
                                                     .arg(ink.y())
                                                     .arg(ink.width())
                                                     .arg(ink.height())
                                                     .arg(label.width())
                                                     .arg(label.height())));
}

void TestShell::wordIsPaintedWhereItsBoxPlacesIt_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("caption");
    QTest::newRow("descender") << QStringLiteral("Trebuchet MS") << QStringLiteral("Sheep");
    QTest::newRow("cursive swash") << QStringLiteral("script mt bold") << QStringLiteral("Cow");
    QTest::newRow("frowning face") << QStringLiteral("wingdings") << QStringLiteral("L");
}

// The painter draws the word whole, where the layout that sized its box puts it.
void TestShell::wordIsPaintedWhereItsBoxPlacesIt()
{
    QFETCH(QString, face);
    QFETCH(QString, caption);
    const Window w = openWindow();
    w.trigger(MenuId::Start);
    WordLabel &word = w.state().Label(1);
    word.setFontName(face);
    word.setCaption(caption);

    const QImage shown = w.grab();
    QRect seen;
    const QRect around = w.toWidget(word.rect()).adjusted(-4, -4, 4, 4) & shown.rect();
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            if (near(shown.pixelColor(x, y), Qt::white, 96))
                seen |= QRect(x, y, 1, 1);
        }
    }
    const FontMap::TextBox layout = FontMap::textBox(word.font(), caption);
    const QRect expected =
            w.toWidget(QFontMetricsF(FontMap::font(word.font()))
                               .tightBoundingRect(FontMap::displayText(word.font(), caption))
                               .translated(word.rect().topLeft() + layout.baseline));
    const auto describe = [](QRect r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QString message = describe(seen) + QStringLiteral(" painted, ") + describe(expected)
                            + QStringLiteral(" laid out");
    QVERIFY2(std::abs(seen.left() - expected.left()) <= 3, qPrintable(message));
    QVERIFY2(std::abs(seen.right() - expected.right()) <= 3, qPrintable(message));
    QVERIFY2(std::abs(seen.top() - expected.top()) <= 3, qPrintable(message));
    QVERIFY2(std::abs(seen.bottom() - expected.bottom()) <= 3, qPrintable(message));
}

// A long word beside a wide photograph is drawn smaller rather than cut at the window's edge.
void TestShell::wordAtTheRightEdgeStaysWhole()
{
    const Window w = openWindow();
    w.trigger(MenuId::Start);
    WordLabel &word = w.state().Label(1);
    word.setCaption(QStringLiteral("Coniglio"));
    word.left = WindowState::ClientWidth - word.width() * 0.8;
    const QImage shown = w.grab();
    const QRect box = w.toWidget(word.rect()) & shown.rect();
    QVERIFY(countColour(shown, box, Qt::white, 16) > 500);
    const QRect edge(shown.width() - 3, box.top(), 3, box.height());
    QCOMPARE(countColour(shown, edge, Qt::white, 64), 0);
}

void TestShell::wordBesideTheWidestPhotographGrows_data()
{
    QTest::addColumn<BuiltInLanguage>("language");
    QTest::addColumn<MenuId>("letterCase"); // Start: as the table writes it
    const QList<std::pair<const char *, BuiltInLanguage>> languages = {
            {"English", BuiltInLanguage::English},
            {"Italian", BuiltInLanguage::Italian},
            {"River Plate Spanish", BuiltInLanguage::RiverPlatan}};
    const QList<std::pair<const char *, MenuId>> cases = {{"as written", MenuId::Start},
                                                          {"upper case", MenuId::Uppercase},
                                                          {"lower case", MenuId::Lowercase}};
    for (const auto &[languageName, language] : languages) {
        for (const auto &[caseName, letterCase] : cases)
            QTest::addRow("%s, %s", languageName, caseName) << language << letterCase;
    }
}

// A right answer grows the word by its font, 73 to 112 points, wherever it stands: a long word
// drawn smaller to fit beside the widest photograph grows as much as a short one.
void TestShell::wordBesideTheWidestPhotographGrows()
{
    QFETCH(BuiltInLanguage, language);
    QFETCH(MenuId, letterCase);
    const Window w = openWindow();
    // Three times the designed size, so a pixel more or less of ink weighs little.
    QVERIFY(w.resizeScene(DesignedScene * 3));
    WindowState &s = w.state();
    for (int i = 1; i <= WindowState::AnimalCount; ++i)
        s.nameList.setChecked(i, i == 1); // the bull's is the widest photograph
    w.trigger(MenuId::Start);
    QCOMPARE(s.CurrentAnimal, qint16(1));
    for (int i = 2; i <= WindowState::AnimalCount; ++i)
        QVERIFY(s.Image1(i).width <= s.Image1(1).width);
    s.Label(2).visible = s.Label(3).visible = false;
    WordLabel &word = s.Label(1);
    word.top = 200;

    // The height of the word's first letter as drawn: the first run of columns with ink and
    // the rows it reaches. The first letters stay in view while the end of a long word may
    // run past the window's edge.
    const auto firstLetterHeight = [&] {
        const QImage image = w.scene()->grab(w.toWidget(word.rect())).toImage();
        int top = image.height();
        int bottom = -1;
        bool inLetter = false;
        for (int x = 0; x < image.width(); ++x) {
            bool ink = false;
            for (int y = 0; y < image.height(); ++y) {
                if (near(image.pixelColor(x, y), Qt::white, 96)) {
                    ink = true;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            if (inLetter && !ink)
                break;
            inLetter = ink;
        }
        return bottom - top + 1;
    };

    QStringList tooSmall;
    QString least;
    double leastGrowth = 2;
    for (int i = 1; i <= WindowState::AnimalCount; ++i) {
        QString name = NameTables::name(language, i);
        if (letterCase == MenuId::Uppercase)
            name = name.toUpper();
        else if (letterCase == MenuId::Lowercase)
            name = name.toLower();
        word.setCaption(name);
        word.setFontSize(73);
        const int first = firstLetterHeight();
        word.setFontSize(112);
        const int last = firstLetterHeight();
        word.setFontSize(72);
        QVERIFY2(first > 40, qPrintable(name));
        const double growth = double(last) / first;
        if (growth < leastGrowth) {
            leastGrowth = growth;
            least = name;
        }
        if (growth < 1.5)
            tooSmall.append(QStringLiteral("%1 %2 -> %3 px (%4)")
                                    .arg(name)
                                    .arg(first)
                                    .arg(last)
                                    .arg(growth, 0, 'f', 2));
    }
    qInfo("least growth %.3f, \"%s\"", leastGrowth, qPrintable(least));
    QVERIFY2(tooSmall.isEmpty(), qPrintable(tooSmall.join(QStringLiteral("; "))));
}

// The credits name a long web address; each printed line keeps clear of the right edge.
void TestShell::longPrintedLinesStayInsideTheWindow()
{
    const Window w = openWindow();
    w.trigger(MenuId::Credits);
    const QImage shown = w.grab();
    const QList<PrintedLine> &lines = w.state().surface.lines();
    int printed = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].text.isEmpty())
            continue;
        ++printed;
        const double bottom = i + 1 < lines.size() ? lines[i + 1].top : WindowState::ClientHeight;
        const QRect row = w.toWidget(
                QRectF(0, lines[i].top, WindowState::ClientWidth, bottom - lines[i].top));
        QVERIFY2(countColour(shown, row, toColor(lines[i].color), 24) > 100,
                 qPrintable(lines[i].text));
        const QRect edge(shown.width() - 4, row.top(), 4, row.height());
        QVERIFY2(countColour(shown, edge, toColor(lines[i].color), 64) == 0,
                 qPrintable(lines[i].text));
    }
    QVERIFY(printed >= 5);
}

// Animals, Edit list: the list stands over the scene where the window state places it, scaled
// with the scene, and follows a resize.
void TestShell::nameListCoversTheScene()
{
    const Window w = openWindow();
    NameListView *view = w->nameListView();
    QVERIFY(!view->isVisible());
    w.trigger(MenuId::Edit);
    QVERIFY(view->isVisible());
    QCOMPARE(view->parentWidget(), w.scene());
    const NameList &list = w.state().nameList;
    const QRectF placed(list.left, list.top, list.width, list.height);
    QCOMPARE(view->geometry(), w.scene()->rect());

    // Wider than the designed shape: the scene sits centred, and the list, which reaches past
    // the client area on every side, covers the margins too, so no press gets past it.
    QVERIFY(w.resizeScene(QSize(1600, 600)));
    QVERIFY(w.toWidget(placed).left() > 200);
    QCOMPARE(view->geometry(), w.scene()->rect());
    QCOMPARE(QFontInfo(view->font()).pixelSize(),
             QFontInfo(FontMap::widgetFont(list.font, w.scene()->scale())).pixelSize());
    QCOMPARE(view->model()->rowCount(), 21);
    QCOMPARE(view->model()->index(3, 0).data().toString(), QStringLiteral("Duck"));
}

// A left press on a row makes it current and names it in the rename item; its check box
// follows a click on the box and the space key.
void TestShell::nameListPressesAndCheckBoxes()
{
    const Window w = openWindow();
    w.trigger(MenuId::Edit);
    NameListView *view = w->nameListView();
    NameList &list = w.state().nameList;
    const QModelIndex row3 = view->model()->index(3, 0);
    const QRect rowRect = view->visualRect(row3);
    QVERIFY(rowRect.isValid());

    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, rowRect.center());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, rowRect.center());
    QCOMPARE(list.currentRow(), 3);
    QCOMPARE(w.state().menus[MenuId::EditName].caption, QStringLiteral("Duck - Change name"));
    QVERIFY(list.isChecked(3));

    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.rect = rowRect;
    option.font = view->font();
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = row3.data().toString();
    const QRect indicator =
            view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QVERIFY(indicator.height() >= view->fontMetrics().height() / 2);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, indicator.center());
    QVERIFY(!list.isChecked(3));
    QVERIFY(list.isChecked(2));

    QTest::keyClick(view, Qt::Key_Space);
    QVERIFY(list.isChecked(3));
    QCOMPARE(list.currentRow(), 3);
}

// A right press on a row pops up the list's own menu, whose first item names that row.
void TestShell::rightPressOnTheListPopsUpItsMenu()
{
    const Window w = openWindow();
    w.trigger(MenuId::Edit);
    NameListView *view = w->nameListView();
    const QRect row5 = view->visualRect(view->model()->index(5, 0));

    QStringList shown;
    QTimer::singleShot(0, view, [&shown] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            for (const QAction *item : popup->actions())
                shown.append(item->text());
            popup->close();
        }
    });
    QTest::mousePress(view->viewport(), Qt::RightButton, {}, row5.center());
    QTest::mouseRelease(view->viewport(), Qt::RightButton, {}, row5.center());
    QCOMPARE(w.state().nameList.currentRow(), 5);
    QCOMPARE(shown,
             (QStringList {QStringLiteral("Cat - Change name"), QStringLiteral("Hide"),
                           QStringLiteral("Invert selection"), QStringLiteral("Save as Extra")}));
    QVERIFY(view->isVisible());
}

// The list of animals takes the keyboard from the scene while it shows, and gives it back.
void TestShell::listHasTheKeyboardWhileItShows()
{
    const Window w = openWindow();
    QVERIFY(QTest::qWaitForWindowActive(&*w));
    QCOMPARE(QApplication::focusWidget(), w.scene());
    w.trigger(MenuId::Edit);
    NameListView *view = w->nameListView();
    QCOMPARE(QApplication::focusWidget(), view);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(w.state().nameList.currentRow(), 1);

    // A game hides the list.
    w.trigger(MenuId::Start);
    QVERIFY(!view->isVisible());
    QCOMPARE(QApplication::focusWidget(), w.scene());
}

// The window closes while a right word grows: the animation finishes at once, the answer
// handler returns, and the program goes on.
void TestShell::closingDuringAnAnimationIsSafe()
{
    Window w = openWindow();
    w.trigger(MenuId::Start);
    WindowState &s = w.state();
    const QPoint right = w.toWidget(s.Label(1).rect().center());
    const qsizetype deck = s.AnimalList.size();

    bool returned = false;
    double sizeAtClose = 0;
    QElapsedTimer sinceClose;
    QTimer::singleShot(0, &*w, [&] {
        w.doubleClick(right);
        returned = true;
    });
    QTimer::singleShot(300, &*w, [&] {
        sizeAtClose = s.Label(1).fontSize();
        sinceClose.start();
        w->close();
    });
    QTRY_VERIFY_WITH_TIMEOUT(returned, 5000);
    QVERIFY(sinceClose.isValid());
    QVERIFY2(sinceClose.elapsed() < 1500, qPrintable(QString::number(sinceClose.elapsed())));
    QVERIFY2(sizeAtClose > 72, "the word was not growing when the window closed");
    QVERIFY(!w->isVisible());
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.AnimalList.size(), deck - 1);
    QCOMPARE(s.Label(1).fontSize(), 72.0);

    QPointer<SceneWidget> scene = w.scene();
    w.window.reset();
    QVERIFY(scene.isNull());
}

// A screen reader presses menu items without input events, so they would reach the game
// while an answer plays: they are refused until it has ended.
void TestShell::menuItemsWaitForTheAnswer()
{
    const Window w = openWindow();
    w.trigger(MenuId::Start);
    WindowState &s = w.state();
    const qsizetype deck = s.AnimalList.size();

    int shotsWhenPressed = -1;
    QTimer::singleShot(300, &*w, [&] {
        shotsWhenPressed = s.Shots;
        w.trigger(MenuId::Start);
        w.trigger(MenuId::Help);
        w.trigger(MenuId::Italian);
    });
    w.doubleClick(w.toWidget(s.Label(1).rect().center()));
    QCOMPARE(shotsWhenPressed, 1);
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.AnimalList.size(), deck - 1);
    QVERIFY(s.surface.lines().isEmpty());
    QVERIFY(s.menus[MenuId::English].checked);
    QVERIFY(!w->menuAction(MenuId::Italian)->isChecked());

    // Once the answer is over, the same item works.
    w.trigger(MenuId::Help);
    QVERIFY(!s.surface.lines().isEmpty());
}

void TestShell::f11TogglesFullScreen()
{
    const Window w = openWindow();
    QVERIFY(!w->isFullScreen());
    QTest::keyClick(&*w, Qt::Key_F11);
    QTRY_VERIFY(w->isFullScreen());
    QTest::keyClick(&*w, Qt::Key_F11);
    QTRY_VERIFY(!w->isFullScreen());
}

// A save killed half-way left a copy of the list beside it: once the window shows, the copy is
// gone, and the list and a name that only looks like such a copy stay.
void TestShell::startClearsWhatAKilledSaveLeft()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const auto restore = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    const QStringList kept = {QStringLiteral("BarnyvaleExtra.txt"),
                              QStringLiteral("BarnyvaleExtra.txt.hDHg1S")};
    const QString copy = QStringLiteral("BarnyvaleExtra.txt.hDHgAS");
    for (const QString &name : kept + QStringList {copy}) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("1 Cow\r\n0 Pig\r\n") > 0);
    }

    const Window w = openWindow();
    QTRY_VERIFY(!QFile::exists(copy));
    QCOMPARE(QDir::current().entryList(QDir::Files, QDir::Name), kept);
}

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
