// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"
#include "form/inputrouter.h"
#include "form/windowevents.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTest>

namespace {

constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Middle = 4;

// Writes down every event that reaches a handler.
class RecordingEvents : public WindowEvents
{
public:
    void LabelClick(int index) override { events.append(QStringLiteral("Click %1").arg(index)); }
    void LabelDblClick(int index) override
    {
        events.append(QStringLiteral("DblClick %1").arg(index));
    }
    void ImageDblClick(int index) override
    {
        events.append(QStringLiteral("ImageDblClick %1").arg(index));
    }
    void FormMouseMove(int buttons, double x, double y) override
    {
        events.append(QStringLiteral("MouseMove %1 %2,%3").arg(buttons).arg(x).arg(y));
    }
    void FormMouseUp() override { events.append(QStringLiteral("MouseUp")); }

    QStringList events;
};

// One pointer event. buttons: all held after it.
struct Step
{
    enum Kind { Press, DoubleClick, Move, Release } kind = Move;
    int button = 0;
    int buttons = 0;
    QPointF at;
};

Step press(int button, QPointF at, int alsoHeld = 0)
{
    return {Step::Press, button, button | alsoHeld, at};
}
Step doubleClick(int button, QPointF at)
{
    return {Step::DoubleClick, button, button, at};
}
Step move(int buttons, QPointF at)
{
    return {Step::Move, 0, buttons, at};
}
Step release(int button, QPointF at, int stillHeld = 0)
{
    return {Step::Release, button, stillHeld, at};
}
QList<Step> click(int button, QPointF at)
{
    return {press(button, at), release(button, at)};
}
QList<Step> doubleClickGesture(int button, QPointF at)
{
    return click(button, at) + QList<Step> {doubleClick(button, at), release(button, at)};
}

void play(InputRouter &router, const QList<Step> &gesture)
{
    for (const Step &step : gesture) {
        switch (step.kind) {
        case Step::Press:
            router.press(step.button, step.buttons, step.at);
            break;
        case Step::DoubleClick:
            router.doubleClick(step.button, step.buttons, step.at);
            break;
        case Step::Move:
            router.move(step.buttons, step.at);
            break;
        case Step::Release:
            router.release(step.button, step.buttons, step.at);
            break;
        }
    }
}

// A turn of Bull on screen: the picture at 200, 300 (6540 x 3870); Label(1) "Cow" from
// x 6840 to 9000 and y 200 to 1870.4 with the highlight around it; Label(2) "Bull" from
// y 2975; Label(3) hidden below them.
void setUpTurn(WindowState &s)
{
    Picture &bull = s.Image1(1);
    bull.left = 200;
    bull.top = 300;
    bull.visible = true;
    s.bringToFront({ControlRef::Image, 1});
    const QList<double> tops {200, 2975, 5950};
    const QStringList captions {QStringLiteral("Cow"), QStringLiteral("Bull"),
                                QStringLiteral("Duck")};
    for (int i = 1; i <= 3; ++i) {
        WordLabel &label = s.Label(i);
        label.setCaption(captions[i - 1]);
        label.left = 6840;
        label.top = tops[i - 1];
        label.visible = i != 3;
    }
    s.HiLiteShape = Shape {6740, 100, s.Label(1).width() + 200, s.Label(1).height() + 200, true};
    s.bringToFront({ControlRef::Label, 1});
}

const QPointF Word1 {7000, 500};
const QPointF Word2 {7000, 3200};
const QPointF HiddenWord3 {7000, 6200};
const QPointF Picture1 {1000, 1000};
const QPointF Surface {10500, 7500};
const QPointF HiLiteMargin {6790, 150}; // inside the green frame, outside the word

} // namespace

class TestInputRouter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gestures_data();
    void gestures();
    void controlAtFollowsZOrder();
    void childAnswersWithRealWindow();
    void releaseOfAnyButtonJudges_data();
    void releaseOfAnyButtonJudges();
};

void TestInputRouter::gestures_data()
{
    QTest::addColumn<QList<Step>>("gesture");
    QTest::addColumn<QStringList>("expected");

    const auto events = [](std::initializer_list<const char *> list) {
        QStringList out;
        for (const char *e : list)
            out.append(QString::fromUtf8(e));
        return out;
    };

    // Words: a click picks up on release over the word; a press on a word moves nothing.
    QTest::newRow("left click on word") << click(Left, Word1) << events({"Click 1"});
    QTest::newRow("left click on the second word") << click(Left, Word2) << events({"Click 2"});
    QTest::newRow("press on word, release off it")
            << QList<Step> {press(Left, Word1), move(Left, Surface), release(Left, Surface)}
            << events({});
    QTest::newRow("press on word, drag onto the picture")
            << QList<Step> {press(Left, Word1), move(Left, Picture1), move(Left, Word2),
                            release(Left, Word1)}
            << events({"Click 1"});
    QTest::newRow("right click on word") << click(Right, Word1) << events({});
    QTest::newRow("middle click on word") << click(Middle, Word1) << events({});
    QTest::newRow("left double-click on word")
            << doubleClickGesture(Left, Word1) << events({"Click 1", "DblClick 1"});
    QTest::newRow("left double-click on the second word")
            << doubleClickGesture(Left, Word2) << events({"Click 2", "DblClick 2"});
    QTest::newRow("right double-click on word") << doubleClickGesture(Right, Word1) << events({});
    QTest::newRow("double-click whose second press is on the picture")
            << click(Left, Word1)
                       + QList<Step> {doubleClick(Left, Picture1), release(Left, Picture1)}
            << events({"Click 1"});
    QTest::newRow("double-click whose first press was on the surface")
            << click(Left, Surface) + QList<Step> {doubleClick(Left, Word1), release(Left, Word1)}
            << events({"MouseUp", "Click 1"});

    // The picture: only its double-click has a handler.
    QTest::newRow("left click on picture") << click(Left, Picture1) << events({});
    QTest::newRow("left double-click on picture")
            << doubleClickGesture(Left, Picture1) << events({"ImageDblClick 1"});
    QTest::newRow("right double-click on picture")
            << doubleClickGesture(Right, Picture1) << events({});
    QTest::newRow("press on picture, drag to the surface")
            << QList<Step> {press(Left, Picture1), move(Left, Surface), release(Left, Surface)}
            << events({});

    // The surface captures the pointer: every move and the release, wherever they are.
    QTest::newRow("drag from the surface over the words and picture")
            << QList<Step> {press(Left, Surface), move(Left, Word1), move(Left, Picture1),
                            release(Left, Word2)}
            << events({"MouseMove 1 7000,500", "MouseMove 1 1000,1000", "MouseUp"});
    QTest::newRow("drag from inside the green frame")
            << QList<Step> {press(Left, HiLiteMargin), move(Left, {3000, 2000}),
                            release(Left, {3000, 2000})}
            << events({"MouseMove 1 3000,2000", "MouseUp"});
    QTest::newRow("press where the hidden word stands")
            << QList<Step> {press(Left, HiddenWord3), release(Left, HiddenWord3)}
            << events({"MouseUp"});
    QTest::newRow("right button on the surface")
            << QList<Step> {press(Right, Surface), move(Right, Picture1), release(Right, Word1)}
            << events({"MouseMove 2 1000,1000", "MouseUp"});
    QTest::newRow("middle button on the surface")
            << QList<Step> {press(Middle, Surface), release(Middle, Surface)}
            << events({"MouseUp"});
    QTest::newRow("left and right on the surface")
            << QList<Step> {press(Left, Surface),
                            press(Right, Surface, Left),
                            move(Left | Right, Picture1),
                            release(Right, Picture1, Left),
                            move(Left, Word1),
                            release(Left, Word1)}
            << events({"MouseMove 3 1000,1000", "MouseUp", "MouseMove 1 7000,500", "MouseUp"});
    QTest::newRow("left double-click on the surface")
            << doubleClickGesture(Left, Surface) << events({"MouseUp", "MouseUp"});
    QTest::newRow("second button pressed over a word while the surface holds the pointer")
            << QList<Step> {press(Left, Surface), move(Left, Word1), press(Right, Word1, Left),
                            release(Right, Word1, Left), release(Left, Word1)}
            << events({"MouseMove 1 7000,500", "MouseUp", "MouseUp"});

    // With no button held a move goes to whatever lies under the pointer.
    QTest::newRow("moves with no button")
            << QList<Step> {move(0, Word1), move(0, Picture1), move(0, HiLiteMargin),
                            move(0, Surface)}
            << events({"MouseMove 0 6790,150", "MouseMove 0 10500,7500"});
    QTest::newRow("after a word click, moves go where the pointer is")
            << click(Left, Word1) + QList<Step> {move(0, Word1), move(0, Surface)}
            << events({"Click 1", "MouseMove 0 10500,7500"});
}

void TestInputRouter::gestures()
{
    QFETCH(QList<Step>, gesture);
    QFETCH(QStringList, expected);
    FixedTextMeasure measure;
    WindowState state(measure);
    setUpTurn(state);
    RecordingEvents events;
    InputRouter router(state, events);

    play(router, gesture);
    QCOMPARE(events.events, expected);
}

void TestInputRouter::controlAtFollowsZOrder()
{
    FixedTextMeasure measure;
    WindowState state(measure);
    setUpTurn(state);
    RecordingEvents events;
    InputRouter router(state, events);

    // The highlight has no events: inside the frame is window surface.
    QCOMPARE(router.controlAt(HiLiteMargin), std::nullopt);
    QCOMPARE(router.controlAt(HiddenWord3), std::nullopt);
    QCOMPARE(router.controlAt(Word1), (ControlRef {ControlRef::Label, 1}));

    // A word dragged onto the picture without a click lies behind it; a click brings it to
    // the front.
    state.Label(2).left = 900;
    state.Label(2).top = 900;
    const QPointF overlap {1000, 1000};
    QCOMPARE(router.controlAt(overlap), (ControlRef {ControlRef::Image, 1}));
    play(router, doubleClickGesture(Left, overlap));
    QCOMPARE(events.events, QStringList {QStringLiteral("ImageDblClick 1")});

    state.bringToFront({ControlRef::Label, 2});
    QCOMPARE(router.controlAt(overlap), (ControlRef {ControlRef::Label, 2}));
    events.events.clear();
    play(router, click(Left, overlap));
    QCOMPARE(events.events, QStringList {QStringLiteral("Click 2")});

    // A hidden picture takes no events either.
    state.Image1(1).visible = false;
    QCOMPARE(router.controlAt({500, 4000}), std::nullopt);
}

void TestInputRouter::childAnswersWithRealWindow()
{
    // The gestures of a child, through the window's own handlers.
    FormFixture f;
    f.random.script({0.0});
    f.form.Load();
    WindowState &s = f.state();
    s.nameList.setChecked(5, false);
    f.form.MenuClick(MenuId::Start);
    InputRouter router(s, f.form);
    const auto inside = [](const WordLabel &label) {
        return QPointF(label.left + 10, label.top + 10);
    };

    // Pick up the right word, then drag it by its green frame onto the picture.
    const int first = s.CurrentAnimal;
    play(router, click(Left, inside(s.Label(1))));
    QCOMPARE(s.DraggedLabel, 1);
    QVERIFY(s.HiLiteShape.visible);
    const QPointF frame(s.Label(1).left - 50, s.Label(1).top - 50);
    const QPointF onPicture(s.Image1(first).left + 300, s.Image1(first).top + 300);
    play(router, {press(Left, frame), move(Left, onPicture)});
    QCOMPARE(s.Label(1).left, onPicture.x());
    QCOMPARE(s.Label(1).top, onPicture.y());
    QCOMPARE(s.HiLiteShape.left, onPicture.x() - 100);
    play(router, {release(Left, onPicture)});
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 0);
    QCOMPARE(s.AnimalList.size(), 18);
    QVERIFY(!s.AnimalList.contains(QLatin1Char(' ') + QString::number(first)));

    // A double-click on the wrong word judges it once; its second release is no click.
    play(router, doubleClickGesture(Left, inside(s.Label(2))));
    QCOMPARE(s.Shots, 2);
    QCOMPARE(s.Mistakes, 1);
    QCOMPARE(s.DraggedLabel, 2);
    QVERIFY(!s.HiLiteShape.visible);

    // A double-click on the picture skips to another animal; nothing is counted.
    const QStringList deck = s.AnimalList;
    const int second = s.CurrentAnimal;
    play(router,
         doubleClickGesture(Left, QPointF(s.Image1(second).left + 10, s.Image1(second).top + 10)));
    QCOMPARE(s.AnimalList, deck);
    QCOMPARE(s.Shots, 2);
    QVERIFY(s.Image1(s.CurrentAnimal).visible);
}

void TestInputRouter::releaseOfAnyButtonJudges_data()
{
    QTest::addColumn<int>("second");
    QTest::newRow("right") << Right;
    QTest::newRow("middle") << Middle;
}

void TestInputRouter::releaseOfAnyButtonJudges()
{
    // A wrong word dragged onto the picture with the left button; a second button pressed
    // meanwhile stops the drag, and its release judges the word where it stands.
    QFETCH(int, second);
    FormFixture f;
    f.random.script({0.0});
    f.form.Load();
    WindowState &s = f.state();
    f.form.MenuClick(MenuId::Start);
    InputRouter router(s, f.form);

    const WordLabel &wrong = s.Label(2);
    play(router, click(Left, QPointF(wrong.left + 10, wrong.top + 10)));
    const QPointF frame(wrong.left - 50, wrong.top - 50);
    const QPointF onPicture(s.Image1(s.CurrentAnimal).left + 300,
                            s.Image1(s.CurrentAnimal).top + 300);
    play(router, {press(Left, frame), move(Left, onPicture), press(second, onPicture, Left),
                  move(Left | second, QPointF(9000, 7000))});
    QCOMPARE(wrong.left, onPicture.x());
    QCOMPARE(s.Shots, 0);

    play(router, {release(second, onPicture, Left)});
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 1);
    // Back in a slot, right of the picture: the left release judges nothing more.
    play(router, {release(Left, onPicture)});
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 1);
}

QTEST_GUILESS_MAIN(TestInputRouter)
#include "tst_inputrouter.moc"
