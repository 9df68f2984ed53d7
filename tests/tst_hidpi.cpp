// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real window on a high-density screen. CTest runs this suite once for each device pixel
// ratio (QT_SCALE_FACTOR 1, 1.5 and 2 on the offscreen platform): the window keeps its
// designed size in logical pixels, everything is drawn with the screen's own pixels, the
// photograph comes from its twice-size file where that is sharper, and a drop is judged at the
// same twips whatever the ratio.

#include "fakes.h"
#include "pixels.h"
#include "shell/application.h"
#include "shell/fontmap.h"
#include "shell/mainwindow.h"
#include "shell/namelistview.h"
#include "shell/scenewidget.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <QTest>

#include <cmath>
#include <memory>

namespace {
constexpr quint32 Seed = 5;
const QSize DesignedScene(792, 544);

// The device pixels inside rect that differ clearly from the colour around them.
QRect inkBox(const QImage &image, QRect rect, QColor around)
{
    rect &= image.rect();
    QRect ink;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (!near(image.pixelColor(x, y), around, 96))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The device pixels inside rect that show colour c, give or take antialiasing.
QRect colourBox(const QImage &image, QRect rect, QColor c)
{
    rect &= image.rect();
    QRect box;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (near(image.pixelColor(x, y), c, 96))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QRect deviceRect(const QRectF &logical, double ratio)
{
    return QRectF(logical.topLeft() * ratio, logical.size() * ratio).toAlignedRect();
}

struct Window
{
    std::unique_ptr<MainWindow> window;

    MainWindow &operator*() const { return *window; }
    MainWindow *operator->() const { return window.get(); }
    WindowState &state() const { return window->form().state(); }
    SceneWidget *scene() const { return window->scene(); }
    double ratio() const { return window->devicePixelRatioF(); }
    void trigger(MenuId id) const { window->menuAction(id)->trigger(); }

    // The scene in device pixels.
    QImage grab() const
    {
        QImage image = scene()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        return image;
    }
    // Where a twips rectangle of the scene lies in its device pixels.
    QRect toDevice(const QRectF &twips) const
    {
        return deviceRect(scene()->twipsToWidget().mapRect(twips), ratio());
    }

    bool resizeScene(QSize size) const
    {
        window->resize(size.width(), size.height() + window->menuBar()->height());
        return QTest::qWaitFor([&] { return scene()->size() == size; });
    }

    // A pointer event at a position in twips, which on a dense screen lies between logical
    // pixels, as the platform delivers it.
    void pointer(QEvent::Type type, QPointF twips) const
    {
        const QPointF at = scene()->twipsToWidget().map(twips);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, scene()->mapTo(&*window, at), scene()->mapToGlobal(at), button,
                          held, {});
        QApplication::sendEvent(scene(), &event);
    }
};

Window openWindow()
{
    Window w {std::make_unique<MainWindow>(Seed)};
    w->show();
    if (!QTest::qWaitForWindowExposed(&*w))
        qWarning("the window was never exposed");
    return w;
}

// A game of this one animal.
void startWith(const Window &w, int animal)
{
    for (int i = 1; i <= WindowState::AnimalCount; ++i)
        w.state().nameList.setChecked(i, i == animal);
    w.trigger(MenuId::Start);
}

int animalNamed(const QString &file)
{
    const FixedTextMeasure measure;
    const WindowState state(measure);
    for (int i = 1; i <= WindowState::AnimalCount; ++i) {
        if (state.Image1(i).photograph.endsWith(QLatin1Char('/') + file))
            return i;
    }
    return 0;
}
} // namespace

class TestHighDensity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void windowKeepsItsDesignedSize();
    void wordsAndPrintedTextUseEveryDevicePixel();
    void menusScale();
    void nameListScales();
    void twiceSizePhotographsMatchTheirOwn();
    void photographComesFromTheSharperFile_data();
    void photographComesFromTheSharperFile();
    void dropIsJudgedAtTheSameTwips_data();
    void dropIsJudgedAtTheSameTwips();

private:
    double m_ratio = 1;
};

void TestHighDensity::initTestCase()
{
    // Each run says which ratio it checks; without one it would check nothing new.
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    QVERIFY2(!factor.isEmpty(), "run with QT_SCALE_FACTOR set, as CTest does");
    m_ratio = factor.toDouble();
    Application::setUp();
    const Window w = openWindow();
    QCOMPARE(w.ratio(), m_ratio);
    qInfo("device pixel ratio %g", w.ratio());
}

// The window opens at the designed size in logical pixels, so the scene is as large on the
// desk as on a plain screen, and every one of its device pixels is painted.
void TestHighDensity::windowKeepsItsDesignedSize()
{
    const Window w = openWindow();
    QCOMPARE(w.scene()->size(), DesignedScene);
    QCOMPARE(w.scene()->scale(), 1.0);
    const QImage shown = w.grab();
    QCOMPARE(shown.size(), (QSizeF(DesignedScene) * m_ratio).toSize());
    const QColor background = toColor(w.state().BackColor);
    QCOMPARE(inkBox(shown, shown.rect(), background), QRect());
}

// A word's letters and the printed report stand where the layout puts them, measured in
// device pixels: drawn for the dense screen, not drawn small and enlarged.
void TestHighDensity::wordsAndPrintedTextUseEveryDevicePixel()
{
    const Window w = openWindow();
    startWith(w, animalNamed(QStringLiteral("cow.jpg")));
    const WordLabel &word = w.state().Label(1);
    const QImage shown = w.grab();
    const QRect seen = colourBox(shown, w.toDevice(word.rect()).adjusted(-2, -2, 2, 2),
                                 toColor(word.foreColor));
    const FontMap::TextBox layout = FontMap::textBox(word.font(), word.caption());
    const QRect expected =
            w.toDevice(QFontMetricsF(FontMap::font(word.font()))
                               .tightBoundingRect(FontMap::displayText(word.font(), word.caption()))
                               .translated(word.rect().topLeft() + layout.baseline));
    const int slack = int(std::ceil(3 * m_ratio));
    const auto message = [&] {
        return qPrintable(QStringLiteral("ink %1,%2 %3x%4, laid out %5,%6 %7x%8")
                                  .arg(seen.x())
                                  .arg(seen.y())
                                  .arg(seen.width())
                                  .arg(seen.height())
                                  .arg(expected.x())
                                  .arg(expected.y())
                                  .arg(expected.width())
                                  .arg(expected.height()));
    };
    QVERIFY2(std::abs(seen.left() - expected.left()) <= slack, message());
    QVERIFY2(std::abs(seen.right() - expected.right()) <= slack, message());
    QVERIFY2(std::abs(seen.top() - expected.top()) <= slack, message());
    QVERIFY2(std::abs(seen.bottom() - expected.bottom()) <= slack, message());

    w.trigger(MenuId::Help);
    const QList<PrintedLine> lines = w.state().surface.lines();
    QVERIFY(!lines.isEmpty());
    const QImage help = w.grab();
    const PrintedLine &first = lines.constFirst();
    const QRect row = w.toDevice(QRectF(0, first.top, WindowState::ClientWidth,
                                        QFontMetricsF(FontMap::font(first.font)).height()));
    const QRect printed = colourBox(help, row, toColor(first.color));
    const QFontMetricsF metrics(FontMap::font(first.font));
    const double expectedHeight = metrics.tightBoundingRect(first.text).height()
                                  * w.scene()->twipsToWidget().m22() * m_ratio;
    QVERIFY2(std::abs(printed.height() - expectedHeight) <= slack,
             qPrintable(QStringLiteral("%1 against %2").arg(printed.height()).arg(expectedHeight)));
}

// The menu bar keeps its logical size and draws its captions with the screen's pixels.
void TestHighDensity::menusScale()
{
    const Window w = openWindow();
    QMenuBar *bar = w->menuBar();
    QImage shown = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), (QSizeF(bar->size()) * m_ratio).toSize());
    shown.setDevicePixelRatio(1);
    QAction *start = w->menuAction(MenuId::Start);
    const QRect item = deviceRect(bar->actionGeometry(start), m_ratio);
    const QRect ink = inkBox(shown, item, bar->palette().color(QPalette::Window));
    const QRectF letters = QFontMetricsF(bar->font()).tightBoundingRect(start->text());
    QVERIFY2(std::abs(ink.height() - letters.height() * m_ratio) <= 2 * m_ratio,
             qPrintable(QStringLiteral("%1 against %2").arg(ink.height()).arg(letters.height())));
    QVERIFY2(std::abs(ink.width() - letters.width() * m_ratio) <= 2 * m_ratio,
             qPrintable(QStringLiteral("%1 against %2").arg(ink.width()).arg(letters.width())));
}

// The list of animals covers the scene with its designed font, in logical pixels.
void TestHighDensity::nameListScales()
{
    const Window w = openWindow();
    w.trigger(MenuId::Edit);
    NameListView *view = w->nameListView();
    QVERIFY(view->isVisible());
    QCOMPARE(view->geometry(), w.scene()->rect());
    const NameList &list = w.state().nameList;
    QCOMPARE(QFontInfo(view->font()).pixelSize(),
             QFontInfo(FontMap::widgetFont(list.font, 1.0)).pixelSize());

    QImage shown = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), (QSizeF(view->viewport()->size()) * m_ratio).toSize());
    shown.setDevicePixelRatio(1);
    // The name beside its check box, in device pixels.
    const QModelIndex duck = view->model()->index(3, 0);
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.rect = view->visualRect(duck);
    option.font = view->font();
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = duck.data().toString();
    const QRect text = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    const QRect ink = inkBox(shown, deviceRect(text, m_ratio), toColor(list.backColor));
    const QRectF letters = QFontMetricsF(view->font()).tightBoundingRect(option.text);
    const auto message = [&] {
        return qPrintable(QStringLiteral("%1x%2 against %3x%4")
                                  .arg(ink.width())
                                  .arg(ink.height())
                                  .arg(letters.width())
                                  .arg(letters.height()));
    };
    QVERIFY2(std::abs(ink.height() - letters.height() * m_ratio) <= 2 * m_ratio, message());
    QVERIFY2(std::abs(ink.width() - letters.width() * m_ratio) <= 2 * m_ratio, message());
}

// Every twice-size photograph is exactly twice its own photograph, cut the same way.
void TestHighDensity::twiceSizePhotographsMatchTheirOwn()
{
    const QStringList files = QDir(QStringLiteral(":/pictures@2x")).entryList(QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString &file : files) {
        const QImage twice(QStringLiteral(":/pictures@2x/") + file);
        const QImage own(QStringLiteral(":/pictures/") + file);
        QVERIFY2(!own.isNull(), qPrintable(file));
        QCOMPARE(twice.size(), own.size() * 2);
        const double shrunk = meanDifference(
                twice.scaled(own.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), own);
        QVERIFY2(shrunk < 6, qPrintable(QStringLiteral("%1: %2").arg(file).arg(shrunk)));
    }
}

void TestHighDensity::photographComesFromTheSharperFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("deviceScale");
    QTest::addColumn<bool>("twiceSize");
    QTest::newRow("cow at its size") << QStringLiteral("cow.jpg") << 1.0 << false;
    QTest::newRow("cow at 1.5") << QStringLiteral("cow.jpg") << 1.5 << true;
    QTest::newRow("cow at twice") << QStringLiteral("cow.jpg") << 2.0 << true;
    QTest::newRow("sheep at twice") << QStringLiteral("sheep.jpg") << 2.0 << true;
    QTest::newRow("dog at twice, no larger file") << QStringLiteral("dog.jpg") << 2.0 << false;
}

// The photograph drawn at twice its size in device pixels - a large window, or a dense screen,
// or both - is the twice-size file itself, not its own photograph enlarged; between the two
// it is the twice-size file made smaller. A photograph without one is enlarged.
void TestHighDensity::photographComesFromTheSharperFile()
{
    QFETCH(QString, file);
    QFETCH(double, deviceScale);
    QFETCH(bool, twiceSize);
    const Window w = openWindow();
    const int animal = animalNamed(file);
    QVERIFY(animal > 0);
    const QSizeF logical = QSizeF(DesignedScene) * deviceScale / m_ratio;
    QVERIFY(w.resizeScene(logical.toSize()));
    startWith(w, animal);
    QCOMPARE(w.state().CurrentAnimal, qint16(animal));

    const Picture &picture = w.state().Image1(animal);
    const QImage own(QStringLiteral(":/pictures/") + file);
    const QImage twice(QStringLiteral(":/pictures@2x/") + file);
    QCOMPARE(twice.isNull(), file == QStringLiteral("dog.jpg"));
    // An image drawn at its own size stands on the nearest whole device pixel.
    const QPointF corner = w.scene()->twipsToWidget().map(picture.rect().topLeft()) * m_ratio;
    const QPoint at(int(std::round(corner.x())), int(std::round(corner.y())));
    const QSize pixels = (QSizeF(own.size()) * w.scene()->scale() * m_ratio).toSize();
    const QImage drawn = w.grab().copy(QRect(at, pixels));

    const QImage enlarged = own.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double fromOwn = meanDifference(drawn, enlarged);
    if (!twiceSize) {
        QVERIFY2(fromOwn < 1, qPrintable(QString::number(fromOwn)));
        return;
    }
    const QImage fromFile = pixels == twice.size() ? twice
                                                   : twice.scaled(pixels, Qt::IgnoreAspectRatio,
                                                                  Qt::SmoothTransformation);
    const double fromTwice = meanDifference(drawn, fromFile);
    qInfo("%s: %.2f from the twice-size file, %.2f from the photograph enlarged", qPrintable(file),
          fromTwice, fromOwn);
    QVERIFY2(fromTwice < 1, qPrintable(QString::number(fromTwice)));
    QVERIFY2(fromOwn > 2 * fromTwice + 1, qPrintable(QString::number(fromOwn)));
}

void TestHighDensity::dropIsJudgedAtTheSameTwips_data()
{
    // Where the pointer lets go, from the photograph's top-left or bottom-right corner, in
    // device pixels of this screen; all four edges count as on the photograph.
    QTest::addColumn<bool>("fromBottomRight");
    QTest::addColumn<QPoint>("devicePixels");
    QTest::addColumn<bool>("judged");
    QTest::newRow("top-left corner") << false << QPoint(0, 0) << true;
    QTest::newRow("a pixel left of it") << false << QPoint(-1, 0) << false;
    QTest::newRow("a pixel above it") << false << QPoint(0, -1) << false;
    QTest::newRow("inside") << false << QPoint(3, 3) << true;
    QTest::newRow("bottom-right corner") << true << QPoint(0, 0) << true;
    QTest::newRow("a pixel right of it") << true << QPoint(1, 0) << false;
    QTest::newRow("a pixel below it") << true << QPoint(0, 1) << false;
}

// The word's corner follows the pointer in twips, so the same place on the photograph is
// judged the same on every screen, to the device pixel.
void TestHighDensity::dropIsJudgedAtTheSameTwips()
{
    QFETCH(bool, fromBottomRight);
    QFETCH(QPoint, devicePixels);
    QFETCH(bool, judged);
    const Window w = openWindow();
    WindowState &s = w.state();
    startWith(w, animalNamed(QStringLiteral("cow.jpg")));
    const Picture &picture = s.Image1(s.CurrentAnimal);
    const WordLabel &word = s.Label(1);

    const double twipsPerDevicePixel = WindowState::TwipsPerPixel / m_ratio;
    const QPointF corner =
            fromBottomRight ? picture.rect().bottomRight() : picture.rect().topLeft();
    const QPointF drop = corner + QPointF(devicePixels) * twipsPerDevicePixel;
    const QPointF grip(word.left - 50, word.top + word.height() / 2);

    w.pointer(QEvent::MouseButtonPress, word.rect().center());
    w.pointer(QEvent::MouseButtonRelease, word.rect().center());
    QCOMPARE(s.DraggedLabel, qint16(1));
    w.pointer(QEvent::MouseButtonPress, grip);
    w.pointer(QEvent::MouseMove, drop);
    QVERIFY2(std::abs(word.left - drop.x()) < 1e-6 && std::abs(word.top - drop.y()) < 1e-6,
             qPrintable(QStringLiteral("%1, %2 for %3, %4")
                                .arg(word.left)
                                .arg(word.top)
                                .arg(drop.x())
                                .arg(drop.y())));
    w.pointer(QEvent::MouseButtonRelease, drop);
    QCOMPARE(s.Shots, judged ? 1 : 0);
    QCOMPARE(s.Mistakes, 0);
}

QTEST_MAIN(TestHighDensity)
#include "tst_hidpi.moc"
