// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader finds in the real window: the photograph and the words the scene
// paints, named and placed where they are drawn, following the game as it goes, and a word
// that answers when pressed.

#include "fakes.h"
#include "game/feedback.h"
#include "pixels.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/sceneaccessible.h"
#include "shell/scenewidget.h"
#include "vocabulary/nametables.h"

#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
constexpr quint32 Seed = 5;
const QSize DesignedScene(792, 544);
const QString FrowningFace(QChar(0x2639));

// What the update handler heard, with the name the object had at that moment.
struct Heard
{
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
};
QList<Heard> heard;

void listen(QAccessibleEvent *event)
{
    if (QAccessibleInterface *iface = event->accessibleInterface())
        heard.append({event->type(), iface->role(), iface->text(QAccessible::Name)});
}

bool wasHeard(QAccessible::Event type, QAccessible::Role role, const QString &name = {})
{
    return std::any_of(heard.cbegin(), heard.cend(), [&](const Heard &h) {
        return h.type == type && h.role == role && (name.isNull() || h.name == name);
    });
}

struct Window
{
    std::unique_ptr<MainWindow> window;

    MainWindow *operator->() const { return window.get(); }
    WindowState &state() const { return window->form().state(); }
    SceneWidget *scene() const { return window->scene(); }
    QAccessibleInterface *sceneInterface() const
    {
        return QAccessible::queryAccessibleInterface(scene());
    }
    void trigger(MenuId id) const { window->menuAction(id)->trigger(); }

    bool resizeScene(QSize size) const
    {
        window->resize(size.width(), size.height() + window->menuBar()->height());
        return QTest::qWaitFor([&] { return scene()->size() == size; });
    }

    // The children of the scene in one role, in the order a reader meets them.
    QList<QAccessibleInterface *> children(QAccessible::Role role) const
    {
        QList<QAccessibleInterface *> found;
        QAccessibleInterface *parent = sceneInterface();
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface *child = parent->child(i);
            if (child && child->role() == role)
                found.append(child);
        }
        return found;
    }
    QStringList names(QAccessible::Role role) const
    {
        QStringList list;
        for (const QAccessibleInterface *child : children(role))
            list.append(child->text(QAccessible::Name));
        return list;
    }
    QString photographName() const
    {
        const QStringList photographs = names(QAccessible::Graphic);
        return photographs.size() == 1 ? photographs.constFirst() : QString();
    }
    QAccessibleInterface *word(const QString &name) const
    {
        for (QAccessibleInterface *child : children(QAccessible::Button)) {
            if (child->text(QAccessible::Name) == name)
                return child;
        }
        return nullptr;
    }
    QAccessibleInterface *wrongWord() const
    {
        for (QAccessibleInterface *child : children(QAccessible::Button)) {
            if (child->text(QAccessible::Name) != photographName())
                return child;
        }
        return nullptr;
    }

    // The captions of the words on screen.
    QSet<QString> shownCaptions() const
    {
        QSet<QString> captions;
        for (int i = 1; i <= WindowState::LabelSlots; ++i) {
            if (state().Label(i).visible)
                captions.insert(state().Label(i).caption().trimmed());
        }
        return captions;
    }

    // Double-clicks the photograph with the mouse until another animal comes.
    bool nextAnimal() const
    {
        const qint16 before = state().CurrentAnimal;
        for (int tries = 0; tries < 20 && state().CurrentAnimal == before; ++tries) {
            const Picture &picture = state().Image1(state().CurrentAnimal);
            const QPoint at = scene()->twipsToWidget().map(picture.rect().center()).toPoint();
            QTest::mouseClick(scene(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(scene(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(scene(), Qt::LeftButton, {}, at);
        }
        return state().CurrentAnimal != before;
    }
};

Window openWindow()
{
    Window w {std::make_unique<MainWindow>(Seed)};
    w->show();
    if (!QTest::qWaitForWindowExposed(w.window.get()))
        qWarning("the window was never exposed");
    return w;
}

QString englishName(int animal)
{
    return NameTables::name(BuiltInLanguage::English, animal).trimmed();
}

// The share of the pixels on a ring one pixel wide, `by` pixels outside the rectangle (inside
// when negative), that show the colour.
double ringShare(const QImage &image, const QRect &rect, int by, QColor colour)
{
    const QRect ring = rect.adjusted(-by, -by, by, by);
    int total = 0;
    int matching = 0;
    const auto look = [&](int x, int y) {
        if (!image.rect().contains(x, y))
            return;
        ++total;
        matching += image.pixelColor(x, y) == colour ? 1 : 0;
    };
    for (int x = ring.left(); x <= ring.right(); ++x) {
        look(x, ring.top());
        look(x, ring.bottom());
    }
    for (int y = ring.top() + 1; y < ring.bottom(); ++y) {
        look(ring.left(), y);
        look(ring.right(), y);
    }
    return total ? double(matching) / total : 0;
}
} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { heard.clear(); }

    void nothingButTheListBeforeAGame();
    void photographAndWordsAreNamedWhereTheyArePainted_data();
    void photographAndWordsAreNamedWhereTheyArePainted();
    void namesFollowTheGame();
    void pressingAWordAnswersWithIt();
    void aReaderHearsWhichWordIsPicked();
};

void TestAccessibility::initTestCase()
{
    Application::setUp();
    // The offscreen platform has no accessibility bridge to switch on, so the test listens to
    // the scene directly; a bridge hears the same through Qt.
    SceneAccessible::setListener(listen);
}

// Before the first game the scene shows only its background.
void TestAccessibility::nothingButTheListBeforeAGame()
{
    const Window w = openWindow();
    QAccessibleInterface *scene = w.sceneInterface();
    QVERIFY(scene);
    QVERIFY(w.children(QAccessible::Graphic).isEmpty());
    QVERIFY(w.children(QAccessible::Button).isEmpty());
    QVERIFY(w.children(QAccessible::StaticText).isEmpty());
}

void TestAccessibility::photographAndWordsAreNamedWhereTheyArePainted_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("designed size") << DesignedScene;
    QTest::newRow("wider, with margins at the sides") << QSize(1300, 560);
    QTest::newRow("smaller, with margins above and below") << QSize(500, 480);
}

void TestAccessibility::photographAndWordsAreNamedWhereTheyArePainted()
{
    QFETCH(QSize, size);
    const Window w = openWindow();
    QVERIFY(w.resizeScene(size));
    w.trigger(MenuId::Start);
    const WindowState &s = w.state();

    QCOMPARE(w.photographName(), englishName(s.CurrentAnimal));
    const QStringList words = w.names(QAccessible::Button);
    QCOMPARE(words.size(), 2);
    QCOMPARE(QSet<QString>(words.cbegin(), words.cend()), w.shownCaptions());
    QVERIFY(words.contains(w.photographName()));

    QAccessibleInterface *scene = w.sceneInterface();
    const QImage shown = w.scene()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor background = toColor(s.BackColor);
    int previousTop = -1;
    for (QAccessibleInterface *word : w.children(QAccessible::Button)) {
        QCOMPARE(word->parent(), scene);
        QCOMPARE(scene->child(scene->indexOfChild(word)), word);
        QVERIFY(!word->state().invisible);
        // Read from the top down, whichever word is right.
        const QRect onScreen = word->rect();
        QVERIFY(onScreen.top() >= previousTop);
        previousTop = onScreen.top();
        QCOMPARE(scene->childAt(onScreen.center().x(), onScreen.center().y()), word);

        // The word's box fills the rectangle to its edges and stops there.
        const QRect local(w.scene()->mapFromGlobal(onScreen.topLeft()), onScreen.size());
        int label = 1;
        while (s.Label(label).caption().trimmed() != word->text(QAccessible::Name))
            ++label;
        const QColor box = toColor(s.Label(label).backColor);
        QVERIFY2(ringShare(shown, local, -2, box) > 0.9, qPrintable(word->text(QAccessible::Name)));
        QVERIFY2(ringShare(shown, local, 2, box) < 0.1, qPrintable(word->text(QAccessible::Name)));
    }

    // The photograph covers its rectangle: the background shows just outside it, not inside.
    QAccessibleInterface *photograph = w.children(QAccessible::Graphic).constFirst();
    const QRect local(w.scene()->mapFromGlobal(photograph->rect().topLeft()),
                      photograph->rect().size());
    QVERIFY(local.width() > size.width() / 10);
    QVERIFY(ringShare(shown, local, -2, background) < 0.1);
    QVERIFY(ringShare(shown, local, 2, background) > 0.6);
    QCOMPARE(scene->childAt(photograph->rect().center().x(), photograph->rect().center().y()),
             photograph);
}

// Each change on screen reaches the names, and assistive technology hears of it.
void TestAccessibility::namesFollowTheGame()
{
    const Window w = openWindow();
    const WindowState &s = w.state();
    w.trigger(MenuId::Tre);
    w.trigger(MenuId::Start);
    QCOMPARE(w.names(QAccessible::Button).size(), 3);
    QAccessibleInterface *third = w.word(s.Label(3).caption().trimmed());
    QVERIFY(third);

    // The next animal: another photograph, other words.
    QTRY_VERIFY(w.photographName() == englishName(s.CurrentAnimal)
                && wasHeard(QAccessible::ObjectShow, QAccessible::Graphic));
    const QString first = w.photographName();
    heard.clear();
    QVERIFY(w.nextAnimal());
    QCOMPARE(w.photographName(), englishName(s.CurrentAnimal));
    QVERIFY(w.photographName() != first);
    const QStringList words = w.names(QAccessible::Button);
    QCOMPARE(QSet<QString>(words.cbegin(), words.cend()), w.shownCaptions());
    QTRY_VERIFY(wasHeard(QAccessible::ObjectShow, QAccessible::Graphic, w.photographName()));
    QVERIFY(wasHeard(QAccessible::ObjectHide, QAccessible::Graphic));
    QVERIFY(wasHeard(QAccessible::ObjectReorder, QAccessible::Client));

    // Another language: a new game, named in it.
    heard.clear();
    w.trigger(MenuId::Italian);
    QCOMPARE(w.photographName(),
             NameTables::name(BuiltInLanguage::Italian, s.CurrentAnimal).trimmed());
    for (const QString &word : w.names(QAccessible::Button)) {
        bool italian = false;
        for (int i = 1; i <= WindowState::AnimalCount; ++i)
            italian = italian || NameTables::name(BuiltInLanguage::Italian, i).trimmed() == word;
        QVERIFY2(italian, qPrintable(word));
    }
    QTRY_VERIFY(wasHeard(QAccessible::NameChanged, QAccessible::Button));

    // Capitals change the names in place, the photograph's too.
    heard.clear();
    w.trigger(MenuId::Uppercase);
    QCOMPARE(w.photographName(),
             NameTables::name(BuiltInLanguage::Italian, s.CurrentAnimal).trimmed().toUpper());
    QTRY_VERIFY(wasHeard(QAccessible::NameChanged, QAccessible::Graphic, w.photographName()));

    // Back to two words: the third goes from the scene and says it is hidden.
    w.trigger(MenuId::Two);
    heard.clear();
    QVERIFY(w.nextAnimal());
    QCOMPARE(w.names(QAccessible::Button).size(), 2);
    QVERIFY(!s.Label(3).visible);
    QVERIFY(third->isValid());
    QVERIFY(third->state().invisible);
    QCOMPARE(w.sceneInterface()->indexOfChild(third), -1);
    QTRY_VERIFY(wasHeard(QAccessible::ObjectHide, QAccessible::Button));

    // A help screen is text alone.
    heard.clear();
    w.trigger(MenuId::Help);
    QVERIFY(w.children(QAccessible::Graphic).isEmpty());
    QVERIFY(w.children(QAccessible::Button).isEmpty());
    const QStringList help = w.names(QAccessible::StaticText);
    QVERIFY(!help.isEmpty());
    QVERIFY(!help.contains(QString()));
    QTRY_VERIFY(wasHeard(QAccessible::ObjectShow, QAccessible::StaticText, help.constFirst()));
    QVERIFY(wasHeard(QAccessible::ObjectHide, QAccessible::Graphic));
}

// Pressing a word is its double-click: a wrong one turns into the frowning face, a right one
// ends this game of one animal with the report. Nothing is pressed while an answer plays.
void TestAccessibility::pressingAWordAnswersWithIt()
{
    const Window w = openWindow();
    WindowState &s = w.state();
    for (int i = 1; i <= WindowState::AnimalCount; ++i)
        s.nameList.setChecked(i, i == 7);
    w.trigger(MenuId::Start);
    QCOMPARE(s.CurrentAnimal, qint16(7));
    const QString right = englishName(7);
    // The words are on screen, and a reader has heard of them, before anyone presses one.
    QTRY_VERIFY(wasHeard(QAccessible::ObjectShow, QAccessible::Button, right));

    QAccessibleInterface *wrong = w.wrongWord();
    QVERIFY(wrong);
    const QString wrongName = wrong->text(QAccessible::Name);
    QAccessibleActionInterface *action = wrong->actionInterface();
    QVERIFY(action);
    QCOMPARE(action->actionNames(), QStringList {QAccessibleActionInterface::pressAction()});
    QVERIFY(!w.children(QAccessible::Graphic).constFirst()->actionInterface());

    // The mouse drags the wrong word onto the photograph. While that answer plays, see what a
    // reader would, and press the right word: it must wait, as the mouse would.
    QStringList seen;
    bool pressedDuring = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        for (const QString &name : w.names(QAccessible::Button)) {
            if (!seen.contains(name))
                seen.append(name);
        }
        if (s.Shots == 1 && !pressedDuring) {
            pressedDuring = true;
            if (QAccessibleInterface *word = w.word(right))
                word->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
    });
    watch.start(30);
    const QTransform toWidget = w.scene()->twipsToWidget();
    int label = 1;
    while (s.Label(label).caption().trimmed() != wrongName)
        ++label;
    const QRect box = toWidget.mapRect(s.Label(label).rect()).toRect();
    QTest::mouseClick(w.scene(), Qt::LeftButton, {}, box.center());
    const QPoint grip(box.left() - 3, box.center().y());
    const QPoint onPhoto = toWidget.map(s.Image1(7).rect().center()).toPoint();
    QTest::mousePress(w.scene(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(w.scene(), onPhoto);
    QTest::mouseRelease(w.scene(), Qt::LeftButton, {}, onPhoto);
    QTest::qWait(100);
    watch.stop();
    QVERIFY(pressedDuring);
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 1);
    QVERIFY2(seen.contains(FrowningFace), qPrintable(seen.join(QLatin1Char('|'))));
    QVERIFY(wasHeard(QAccessible::NameChanged, QAccessible::Button, FrowningFace));
    QTRY_VERIFY(!w.names(QAccessible::Button).contains(FrowningFace));

    // Pressed, the wrong word is judged too; it waits for the event loop.
    action->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(s.Shots, 1);
    constexpr int Planned = Feedback::Steps * Feedback::StepPause + Feedback::Hold;
    QTRY_COMPARE_WITH_TIMEOUT(s.Mistakes, 2, 5 * Planned);
    QCOMPARE(s.Shots, 2);

    // The right word: the report, with no photograph and no words left to name.
    heard.clear();
    QAccessibleInterface *rightWord = w.word(right);
    QVERIFY(rightWord);
    rightWord->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE_WITH_TIMEOUT(s.Shots, 3, 5 * Planned);
    QCOMPARE(s.Mistakes, 2);
    QVERIFY(w.children(QAccessible::Graphic).isEmpty());
    QVERIFY(w.children(QAccessible::Button).isEmpty());
    QVERIFY(rightWord->state().invisible);
    const QStringList report = w.names(QAccessible::StaticText);
    QVERIFY2(report.contains(QStringLiteral("REPORT & STATS")), qPrintable(report.join(u'|')));
    QVERIFY(report.contains(QStringLiteral("Total shots :  3")));
    QVERIFY(report.contains(QStringLiteral("Mistakes :  2")));
    QTRY_VERIFY(wasHeard(QAccessible::ObjectHide, QAccessible::Button));

    // A hidden word presses nothing.
    rightWord->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::qWait(50);
    QCOMPARE(s.Shots, 3);
}

// The keys move the focus from word to word: a reader hears each word as it is picked up, and
// finds it focused; a pull picks a word up too.
void TestAccessibility::aReaderHearsWhichWordIsPicked()
{
    const Window w = openWindow();
    WindowState &s = w.state();
    w.trigger(MenuId::Start);
    const QList<QAccessibleInterface *> words = w.children(QAccessible::Button);
    QCOMPARE(words.size(), 2);
    for (QAccessibleInterface *word : words) {
        QVERIFY(word->state().focusable);
        QVERIFY(!word->state().focused);
    }

    // Read from the top down, as the keys go.
    for (QAccessibleInterface *word : words) {
        heard.clear();
        QTest::keyClick(w.scene(), Qt::Key_Tab);
        const QString name = word->text(QAccessible::Name);
        QTRY_VERIFY(wasHeard(QAccessible::Focus, QAccessible::Button, name));
        QVERIFY(word->state().focused);
        QCOMPARE(w.sceneInterface()->focusChild(), word);
    }
    QVERIFY(!words.constFirst()->state().focused);

    // Once an answer has hidden the frame, nothing is picked.
    QTest::keyClick(w.scene(), Qt::Key_Return);
    QCOMPARE(s.Shots, 1);
    QVERIFY(!s.HiLiteShape.visible);
    for (QAccessibleInterface *word : w.children(QAccessible::Button))
        QVERIFY(!word->state().focused);

    // A pull picks its word up as the keys do.
    heard.clear();
    QAccessibleInterface *top = w.children(QAccessible::Button).constFirst();
    const QPoint grab = w.scene()->mapFromGlobal(top->rect().center());
    QTest::mousePress(w.scene(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(w.scene(), grab + QPoint(0, 40));
    QTRY_VERIFY(wasHeard(QAccessible::Focus, QAccessible::Button, top->text(QAccessible::Name)));
    QTest::mouseRelease(w.scene(), Qt::LeftButton, {}, grab + QPoint(0, 40));
    QVERIFY(top->state().focused);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
