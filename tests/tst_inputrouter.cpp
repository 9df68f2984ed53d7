// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fakes.h"
#include "form/gameobserver.h"
#include "form/inputrouter.h"
#include "form/windowevents.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTest>

namespace {

// Button bits with the values of Qt's left, right and middle mouse buttons, so held buttons
// combine with |: Left | Right is 3, the number the recorder prints as "MouseMove 3".
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Middle = 4;

// Writes down every event that reaches a handler, and hands it on to the real window when
// there is one.
class RecordingEvents : public WindowEvents
{
public:
    // Each override appends one line of text in the form the test rows expect, then calls the same
    // handler on forward; with forward null the event is only recorded.
    void LabelClick(int index) override
    {
        events.append(QStringLiteral("Click %1").arg(index));
        if (forward)
            forward->LabelClick(index);
    }
    void LabelDblClick(int index) override
    {
        events.append(QStringLiteral("DblClick %1").arg(index));
        if (forward)
            forward->LabelDblClick(index);
    }
    void ImageDblClick(int index) override
    {
        events.append(QStringLiteral("ImageDblClick %1").arg(index));
        if (forward)
            forward->ImageDblClick(index);
    }
    void FormMouseMove(int buttons, double x, double y) override
    {
        // With arg's default 'g' format a whole double such as 6915.0 prints as "6915", which is
        // how the expected lists write corners and points.
        events.append(QStringLiteral("MouseMove %1 %2,%3").arg(buttons).arg(x).arg(y));
        if (forward)
            forward->FormMouseMove(buttons, x, y);
    }
    void FormMouseUp() override
    {
        events.append(QStringLiteral("MouseUp"));
        if (forward)
            forward->FormMouseUp();
    }
    void PulledLabelDrop(double x, double y) override
    {
        events.append(QStringLiteral("Drop %1,%2").arg(x).arg(y));
        if (forward)
            forward->PulledLabelDrop(x, y);
    }
    void LabelKeyAnswer(int index) override
    {
        events.append(QStringLiteral("KeyAnswer %1").arg(index));
        if (forward)
            forward->LabelKeyAnswer(index);
    }

    // One entry per handler call in call order, compared as a whole against each row's expected
    // list.
    QStringList events;
    // Not owned; keySequences points it at the real form so the form's handlers change the state
    // the router reads next.
    WindowEvents *forward = nullptr;
};

// Writes down the gesture of every judged answer.
class GestureLog : public GameObserver
{
public:
    // Right and wrong answers both append, so a list of one element shows that exactly one answer
    // was judged, and with which gesture.
    void answeredRight(int, const QString &, Gesture how) override { gestures.append(how); }
    void answeredWrong(int, const QString &, Gesture how) override { gestures.append(how); }
    QList<Gesture> gestures;
};

// One pointer event or key. buttons: all held after it.
struct Step
{
    // kind picks which router call play makes; key is read only for Key steps.
    enum Kind { Press, DoubleClick, Move, Release, Key } kind = Move;
    int button = 0;
    // The mask held after the step: a press includes its own button, a release leaves it out.
    int buttons = 0;
    QPointF at;
    InputRouter::Key key = InputRouter::Key::Next;
};

// alsoHeld names buttons already down, so press(Right, p, Left) reports buttons 3.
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
// stillHeld excludes the released button, so release(Right, p, Left) reports buttons 1.
Step release(int button, QPointF at, int stillHeld = 0)
{
    return {Step::Release, button, stillHeld, at};
}
Step key(InputRouter::Key key)
{
    // Key steps carry no position and no buttons.
    return {Step::Key, 0, 0, {}, key};
}
QList<Step> keySteps(std::initializer_list<InputRouter::Key> list)
{
    QList<Step> steps;
    for (const InputRouter::Key k : list)
        steps.append(key(k));
    return steps;
}
QList<Step> click(int button, QPointF at)
{
    return {press(button, at), release(button, at)};
}
// The order in which Qt delivers a double-click: a full press and release, then the second press
// as a double-click event, then its release.
QList<Step> doubleClickGesture(int button, QPointF at)
{
    return click(button, at) + QList<Step> {doubleClick(button, at), release(button, at)};
}

// Feeds the steps to one router in order; what the router keeps between steps, such as who holds
// the pointer or a pull under way, is what most rows test.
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
        case Step::Key:
            router.key(step.key);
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
    // Only the picture and then Label(1) are brought forward, so Label(1) lies above the picture
    // and Label(2) stays behind it; controlAtFollowsZOrder relies on that.
    s.bringToFront({ControlRef::Image, 1});
    const QList<double> tops {200, 2975, 5950};
    const QStringList captions {QStringLiteral("Cow"), QStringLiteral("Bull"),
                                QStringLiteral("Duck")};
    // Label(3) gets a place at y 5950 but stays hidden, so points over it must count as window
    // surface.
    for (int i = 1; i <= 3; ++i) {
        WordLabel &label = s.Label(i);
        label.setCaption(captions[i - 1]);
        label.left = 6840;
        label.top = tops[i - 1];
        label.visible = i != 3;
    }
    // The frame reaches 100 twips past Label(1) on each side: corner 6840 - 100, 200 - 100 = 6740,
    // 100, size grown by 200.
    s.HiLiteShape = Shape {6740, 100, s.Label(1).width() + 200, s.Label(1).height() + 200, true};
    s.bringToFront({ControlRef::Label, 1});
}

// Word1 lies 160, 300 inside Label(1) from its corner 6840, 200, and Word2 lies 160, 225 inside
// Label(2); these grab offsets give the corners in the expected move events.
const QPointF Word1 {7000, 500};
const QPointF Word2 {7000, 3200};
const QPointF HiddenWord3 {7000, 6200};
const QPointF Picture1 {1000, 1000};
const QPointF Surface {10500, 7500};
const QPointF HiLiteMargin {6790, 150}; // inside the green frame, outside the word
// Ten pixels at the designed size, as Qt's drag distance usually is.
constexpr double DragDistance = 150;

// Short names for the keys used in the data rows.
constexpr InputRouter::Key Next = InputRouter::Key::Next;
constexpr InputRouter::Key Previous = InputRouter::Key::Previous;
constexpr InputRouter::Key Answer = InputRouter::Key::Answer;

QStringList eventList(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *e : list)
        out.append(QString::fromUtf8(e));
    return out;
}

// A real game under way, its first animal on screen.
void startGame(FormFixture &f)
{
    // Scripts the fixture's random source with 0.0 before loading and starting, so each test that
    // starts a game sees the same first turn.
    f.random.script({0.0});
    f.form.Load();
    f.form.MenuClick(MenuId::Start);
}

QPointF middleOf(const WordLabel &label)
{
    // The label's middle, so a pull grabs the word at half its width and height from its corner.
    return label.rect().center();
}

// Presses on the word and pulls it in four steps to the point, where it lets go.
QList<Step> pull(QPointF from, QPointF to)
{
    // Each of the four moves covers a quarter of the way, and the last lands exactly on to: from
    // Word1 to Picture1 a step is -1500, 125, so the first move is at 5500, 625.
    QList<Step> steps {press(Left, from)};
    for (int i = 1; i <= 4; ++i)
        steps.append(move(Left, from + (to - from) * i / 4));
    steps.append(release(Left, to));
    return steps;
}

} // namespace

// Each _data slot supplies rows that the slot of the same name reads with QFETCH.
class TestInputRouter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gestures_data();
    void gestures();
    void keySequences_data();
    void keySequences();
    void pullIsJudgedWhereThePointerIs_data();
    void pullIsJudgedWhereThePointerIs();
    void eachAnswerTellsItsGesture_data();
    void eachAnswerTellsItsGesture();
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

    // Words: a click picks up on release over the word, also after a slip shorter than the drag
    // distance.
    QTest::newRow("left click on word") << click(Left, Word1) << events({"Click 1"});
    // A word click is sent on the release over the word, with the index of the label pressed.
    QTest::newRow("left click on the second word") << click(Left, Word2) << events({"Click 2"});
    // The slip of 75, 74 sums to 149, under DragDistance 150, so it stays a click; the next pull
    // row moves 75, 75, which sums to exactly 150 and starts a pull, so the rows put the threshold
    // on the sum of the two offsets, reached at equality.
    QTest::newRow("click with a slip under the drag distance")
            << QList<Step> {press(Left, Word1), move(Left, Word1 + QPointF(75, 74)),
                            release(Left, Word1 + QPointF(75, 74))}
            << events({"Click 1"});
    // Right and middle clicks on a word reach no handler.
    QTest::newRow("right click on word") << click(Right, Word1) << events({});
    QTest::newRow("middle click on word") << click(Middle, Word1) << events({});
    // The gesture's first press and release give the click, then the double-click event gives
    // DblClick.
    QTest::newRow("left double-click on word")
            << doubleClickGesture(Left, Word1) << events({"Click 1", "DblClick 1"});
    QTest::newRow("left double-click on the second word")
            << doubleClickGesture(Left, Word2) << events({"Click 2", "DblClick 2"});
    QTest::newRow("right double-click on word") << doubleClickGesture(Right, Word1) << events({});
    // The second press falls on the picture, so neither control gets a double-click; only the
    // first click on the word is sent.
    QTest::newRow("double-click whose second press is on the picture")
            << click(Left, Word1)
                       + QList<Step> {doubleClick(Left, Picture1), release(Left, Picture1)}
            << events({"Click 1"});
    // The first click is on the surface and ends in MouseUp; the double-click event over the word
    // then works as a fresh press on it, clicked on its release.
    QTest::newRow("double-click whose first press was on the surface")
            << click(Left, Surface) + QList<Step> {doubleClick(Left, Word1), release(Left, Word1)}
            << events({"MouseUp", "Click 1"});

    // A left press on a word that moves the drag distance pulls it: picked up by its click,
    // its corner kept where it was grabbed (160, 300 from Word1), let go where the pointer is.
    QTest::newRow("pull: a move of the drag distance")
            << QList<Step> {press(Left, Word1), move(Left, Word1 + QPointF(75, 75)),
                            release(Left, Word1 + QPointF(75, 75))}
            << events({"Click 1", "MouseMove 1 6915,275", "Drop 7075,575"});
    // Each move reports the label's corner, the pointer less the grab offset 160, 300: the first
    // step at 5500, 625 gives 5340, 325. The drop reports the pointer itself.
    QTest::newRow("pull: in steps onto the picture")
            << pull(Word1, Picture1)
            << events({"Click 1", "MouseMove 1 5340,325", "MouseMove 1 3840,450",
                       "MouseMove 1 2340,575", "MouseMove 1 840,700", "Drop 1000,1000"});
    // Label(2)'s grab offset from Word2 is 160, 225, so the pointer at 1000, 1000 puts its corner
    // at 840, 775.
    QTest::newRow("pull: the second word")
            << QList<Step> {press(Left, Word2), move(Left, Picture1), release(Left, Picture1)}
            << events({"Click 2", "MouseMove 1 840,775", "Drop 1000,1000"});
    // The drop is sent wherever the pointer lets go, here on no control at 10500, 7500.
    QTest::newRow("pull: let go off the word")
            << QList<Step> {press(Left, Word1), move(Left, Surface), release(Left, Surface)}
            << events({"Click 1", "MouseMove 1 10340,7200", "Drop 10500,7500"});
    // The drop is reported at the release point, not the last move: the move over Word2 gives
    // corner 6840, 2900, the release over Word1 drops at 7000, 500.
    QTest::newRow("pull: over the picture and back onto the word")
            << QList<Step> {press(Left, Word1), move(Left, Picture1), move(Left, Word2),
                            release(Left, Word1)}
            << events({"Click 1", "MouseMove 1 840,700", "MouseMove 1 6840,2900", "Drop 7000,500"});
    // While Right is also held the move reports buttons 3; releasing Right sends no drop, and the
    // pull goes on with Left until its own release drops at 3000, 2000.
    QTest::newRow("pull: a second button held stops the word, its release drops nothing")
            << QList<Step> {press(Left, Word1),
                            move(Left, Picture1),
                            press(Right, Picture1, Left),
                            move(Left | Right, {2000, 2000}),
                            release(Right, {2000, 2000}, Left),
                            move(Left, {3000, 2000}),
                            release(Left, {3000, 2000})}
            << events({"Click 1", "MouseMove 1 840,700", "MouseMove 3 1840,1700",
                       "MouseMove 1 2840,1700", "Drop 3000,2000"});
    // The reported corner keeps the grabbed point inside: 13000, -400 gives corner 11720, -300,
    // grab point at 11880, 0; -300, 9000 gives -160, 7860, grab point at 0, 8160. The drop still
    // reports the raw pointer.
    QTest::newRow("pull: past the window's edges the grabbed point stays inside")
            << QList<Step> {press(Left, Word1), move(Left, {13000, -400}), move(Left, {-300, 9000}),
                            release(Left, {-300, 9000})}
            << events({"Click 1", "MouseMove 1 11720,-300", "MouseMove 1 -160,7860",
                       "Drop -300,9000"});
    // Only the left button pulls a word.
    QTest::newRow("no pull with the right button")
            << QList<Step> {press(Right, Word1), move(Right, Picture1), release(Right, Picture1)}
            << events({});
    // After the double-click the move and release start no pull and send nothing more.
    QTest::newRow("no pull after a double-click")
            << click(Left, Word1)
                       + QList<Step> {doubleClick(Left, Word1), move(Left, Picture1),
                                      release(Left, Picture1)}
            << events({"Click 1", "DblClick 1"});
    // A press on the picture captures nothing: the move onto the word and the release there reach
    // no handler.
    QTest::newRow("no pull from the picture")
            << QList<Step> {press(Left, Picture1), move(Left, Word1), release(Left, Word1)}
            << events({});

    // The picture: only its double-click has a handler.
    QTest::newRow("left click on picture") << click(Left, Picture1) << events({});
    // Only a left double-click on the picture reaches a handler; the gesture's first click does
    // not.
    QTest::newRow("left double-click on picture")
            << doubleClickGesture(Left, Picture1) << events({"ImageDblClick 1"});
    QTest::newRow("right double-click on picture")
            << doubleClickGesture(Right, Picture1) << events({});
    // A press that starts on the picture sends nothing on moves or release, even over the surface.
    QTest::newRow("press on picture, drag to the surface")
            << QList<Step> {press(Left, Picture1), move(Left, Surface), release(Left, Surface)}
            << events({});

    // The surface captures the pointer: every move and the release, wherever they are.
    QTest::newRow("drag from the surface over the words and picture")
            << QList<Step> {press(Left, Surface), move(Left, Word1), move(Left, Picture1),
                            release(Left, Word2)}
            << events({"MouseMove 1 7000,500", "MouseMove 1 1000,1000", "MouseUp"});
    // The highlight takes no events, so a press at HiLiteMargin is a surface press that captures
    // the pointer and sends each move.
    QTest::newRow("drag from inside the green frame")
            << QList<Step> {press(Left, HiLiteMargin), move(Left, {3000, 2000}),
                            release(Left, {3000, 2000})}
            << events({"MouseMove 1 3000,2000", "MouseUp"});
    // The surface gets even a 10-twip move, far under the drag distance that a word needs.
    QTest::newRow("drag from the frame: moves under the drag distance count too")
            << QList<Step> {press(Left, HiLiteMargin), move(Left, HiLiteMargin + QPointF(10, 0)),
                            release(Left, HiLiteMargin + QPointF(10, 0))}
            << events({"MouseMove 1 6800,150", "MouseUp"});
    // Label(3) is hidden, so the press falls to the surface and its release is a MouseUp.
    QTest::newRow("press where the hidden word stands")
            << QList<Step> {press(Left, HiddenWord3), release(Left, HiddenWord3)}
            << events({"MouseUp"});
    // Any button captures on the surface: the move reports buttons 2, and the release over Word1
    // is still a MouseUp.
    QTest::newRow("right button on the surface")
            << QList<Step> {press(Right, Surface), move(Right, Picture1), release(Right, Word1)}
            << events({"MouseMove 2 1000,1000", "MouseUp"});
    QTest::newRow("middle button on the surface")
            << QList<Step> {press(Middle, Surface), release(Middle, Surface)}
            << events({"MouseUp"});
    // Each button's release on the surface sends its own MouseUp; with Left still down the capture
    // holds, so the move over Word1 still goes to the surface.
    QTest::newRow("left and right on the surface")
            << QList<Step> {press(Left, Surface),
                            press(Right, Surface, Left),
                            move(Left | Right, Picture1),
                            release(Right, Picture1, Left),
                            move(Left, Word1),
                            release(Left, Word1)}
            << events({"MouseMove 3 1000,1000", "MouseUp", "MouseMove 1 7000,500", "MouseUp"});
    // Both releases of the double-click send MouseUp; the surface has no double-click handler.
    QTest::newRow("left double-click on the surface")
            << doubleClickGesture(Left, Surface) << events({"MouseUp", "MouseUp"});
    // While the surface holds the pointer, a second button pressed over a word is no word press;
    // each release sends MouseUp.
    QTest::newRow("second button pressed over a word while the surface holds the pointer")
            << QList<Step> {press(Left, Surface), move(Left, Word1), press(Right, Word1, Left),
                            release(Right, Word1, Left), release(Left, Word1)}
            << events({"MouseMove 1 7000,500", "MouseUp", "MouseUp"});

    // With no button held a move goes to whatever lies under the pointer.
    QTest::newRow("moves with no button")
            << QList<Step> {move(0, Word1), move(0, Picture1), move(0, HiLiteMargin),
                            move(0, Surface)}
            << events({"MouseMove 0 6790,150", "MouseMove 0 10500,7500"});
    // With no button held, moves over Word1 and Picture1 reach no handler and moves over the frame
    // margin or the surface go to the form; a finished word click leaves no capture behind.
    QTest::newRow("after a word click, moves go where the pointer is")
            << click(Left, Word1) + QList<Step> {move(0, Word1), move(0, Surface)}
            << events({"Click 1", "MouseMove 0 10500,7500"});
}

// Each row runs on a fresh state laid out by setUpTurn and a recorder with no real form, so only
// the router's routing is checked.
void TestInputRouter::gestures()
{
    QFETCH(QList<Step>, gesture);
    QFETCH(QStringList, expected);
    FixedTextMeasure measure;
    WindowState state(measure);
    setUpTurn(state);
    RecordingEvents events;
    InputRouter router(state, events);
    // A fixed threshold of 150 keeps the rows independent of the platform's drag distance.
    router.setDragDistance(DragDistance);

    play(router, gesture);
    QCOMPARE(events.events, expected);
}

void TestInputRouter::keySequences_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("picked");    // clicked before the keys; 0 for none
    QTest::addColumn<QString>("twist"); // what happened since
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QStringList>("expected");
    // A null string marks rows with no twist; keySequences checks that any unknown twist is empty.
    const QString none;

    // The words stand from the top down: Label(1), Label(2), Label(3).
    QTest::newRow("next takes the top word")
            << 2 << 0 << none << keySteps({Next}) << eventList({"Click 1"});
    // Previous with nothing picked starts from the bottom visible word.
    QTest::newRow("previous takes the bottom word")
            << 2 << 0 << none << keySteps({Previous}) << eventList({"Click 2"});
    QTest::newRow("next goes round") << 2 << 0 << none << keySteps({Next, Next, Next})
                                     << eventList({"Click 1", "Click 2", "Click 1"});
    // With three words shown the cycle runs 3, 2, 1 and wraps back to 3.
    QTest::newRow("previous goes round three words")
            << 3 << 0 << none << keySteps({Previous, Previous, Previous, Previous})
            << eventList({"Click 3", "Click 2", "Click 1", "Click 3"});
    // Next goes on after the word the click before the keys picked.
    QTest::newRow("next goes on from the word a click picked")
            << 3 << 2 << none << keySteps({Next}) << eventList({"Click 3"});
    // Answer with nothing picked sends no event.
    QTest::newRow("answer with nothing picked")
            << 2 << 0 << none << keySteps({Answer}) << eventList({});
    QTest::newRow("answer with the word a click picked")
            << 2 << 2 << none << keySteps({Answer}) << eventList({"KeyAnswer 2"});
    QTest::newRow("next, next, answer") << 3 << 0 << none << keySteps({Next, Next, Answer})
                                        << eventList({"Click 1", "Click 2", "KeyAnswer 2"});
    // Word 2 is picked, then the frame hidden: Answer sends nothing, and Next starts again at the
    // top.
    QTest::newRow("the frame gone after an answer: nothing is picked")
            << 2 << 2 << QStringLiteral("frame hidden") << keySteps({Answer, Next})
            << eventList({"Click 1"});
    // Word 3 is picked, then hidden: Answer sends nothing and Previous skips it, giving 2, then 1.
    QTest::newRow("a hidden word is passed over")
            << 3 << 3 << QStringLiteral("third hidden") << keySteps({Answer, Previous, Previous})
            << eventList({"Click 2", "Click 1"});
    // Label(2) is moved just past the client width, so Next finds only Label(1), both times.
    QTest::newRow("a word moved out of the window is passed over")
            << 2 << 0 << QStringLiteral("second out") << keySteps({Next, Next})
            << eventList({"Click 1", "Click 1"});
    // With the animal list visible, neither Next nor Answer sends anything, though word 1 is
    // picked.
    QTest::newRow("no keys while the list of animals covers the words")
            << 2 << 1 << QStringLiteral("list shown") << keySteps({Next, Answer}) << eventList({});
    // The first Next comes while the surface holds the pointer and is dropped; after the release
    // the second Next picks Label(1).
    QTest::newRow("no keys while a button is down on the surface")
            << 2 << 0 << none
            << QList<Step> {press(Left, Surface), key(Next), release(Left, Surface), key(Next)}
            << eventList({"MouseUp", "Click 1"});
    // Both keys during the pull are dropped; only the pull's click, move and drop are recorded,
    // the corner 10340, 7275 coming from Label(2)'s grab offset 160, 225.
    QTest::newRow("no keys while a word is pulled")
            << 2 << 0 << none
            << QList<Step> {press(Left, Word2), move(Left, Surface), key(Next), key(Answer),
                            release(Left, Surface)}
            << eventList({"Click 2", "MouseMove 1 10340,7275", "Drop 10500,7500"});
}

// Keys through the real window's handlers, which pick the words up as the keys go.
void TestInputRouter::keySequences()
{
    QFETCH(int, words);
    QFETCH(int, picked);
    QFETCH(QString, twist);
    QFETCH(QList<Step>, steps);
    QFETCH(QStringList, expected);
    FormFixture f;
    f.form.Load();
    WindowState &s = f.state();
    setUpTurn(s);
    // setUpTurn shows the frame around Label(1); hiding it leaves no word picked until the row's
    // optional click.
    s.HiLiteShape.visible = false;
    // Overrides setUpTurn's hidden third label, so a row chooses two or three words.
    s.Label(3).visible = words == 3;
    s.CurrentAnimal = 1;
    s.AnimalList = deckOf({1, 2});
    // The pick goes straight to the form, past the recorder, so it is not in the expected list.
    if (picked > 0)
        f.form.LabelClick(picked);
    // Twists are applied after the pick and before the keys.
    if (twist == QStringLiteral("frame hidden"))
        s.HiLiteShape.visible = false;
    else if (twist == QStringLiteral("third hidden"))
        s.Label(3).visible = false;
    else if (twist == QStringLiteral("second out"))
        s.Label(2).left = WindowState::ClientWidth + 1;
    else if (twist == QStringLiteral("list shown"))
        s.nameList.visible = true;
    else
        QVERIFY(twist.isEmpty());

    RecordingEvents events;
    events.forward = &f.form;
    InputRouter router(s, events);
    router.setDragDistance(DragDistance);
    play(router, steps);
    QCOMPARE(events.events, expected);
}

void TestInputRouter::pullIsJudgedWhereThePointerIs_data()
{
    // Where the pointer lets go: a share of the picture's width and height from its corner,
    // then a nudge in twips.
    QTest::addColumn<QPointF>("share");
    QTest::addColumn<QPointF>("nudge");
    QTest::addColumn<bool>("judged");
    QTest::newRow("middle") << QPointF(0.5, 0.5) << QPointF() << true;
    QTest::newRow("top-left corner") << QPointF(0, 0) << QPointF() << true;
    QTest::newRow("bottom-right corner") << QPointF(1, 1) << QPointF() << true;
    QTest::newRow("left edge") << QPointF(0, 0.5) << QPointF() << true;
    QTest::newRow("right edge") << QPointF(1, 0.5) << QPointF() << true;
    QTest::newRow("top edge") << QPointF(0.5, 0) << QPointF() << true;
    QTest::newRow("bottom edge") << QPointF(0.5, 1) << QPointF() << true;
    // Edges count as on the picture; a single twip past any edge does not.
    QTest::newRow("a twip left of it") << QPointF(0, 0.5) << QPointF(-1, 0) << false;
    QTest::newRow("a twip right of it") << QPointF(1, 0.5) << QPointF(1, 0) << false;
    QTest::newRow("a twip above it") << QPointF(0.5, 0) << QPointF(0, -1) << false;
    QTest::newRow("a twip below it") << QPointF(0.5, 1) << QPointF(0, 1) << false;
    // With DragDistance 150 being ten pixels, 15 twips is one pixel.
    QTest::newRow("a pixel below it") << QPointF(0.5, 1) << QPointF(0, 15) << false;
}

// The right word pulled by its middle: judged when the pointer is on the photograph, edges
// included, wherever the word's corner is; the word never jumps to the pointer.
void TestInputRouter::pullIsJudgedWhereThePointerIs()
{
    QFETCH(QPointF, share);
    QFETCH(QPointF, nudge);
    QFETCH(bool, judged);
    FormFixture f;
    startGame(f);
    WindowState &s = f.state();
    GestureLog log;
    f.form.observers().add(&log);
    // The router drives the real form; its judgement is read from the counters and the gesture
    // log.
    InputRouter router(s, f.form);
    router.setDragDistance(DragDistance);

    const Picture &picture = s.Image1(s.CurrentAnimal);
    // Share 1, 0.5 with nudge 1, 0, for one, puts the pointer one twip right of the picture's
    // right edge at half its height.
    const QPointF to = QPointF(picture.left + picture.width * share.x(),
                               picture.top + picture.height * share.y())
                       + nudge;
    const WordLabel &right = s.Label(1);
    // Offset of the label's middle from its corner; a pull keeps it fixed as the pointer moves.
    const QPointF grab = middleOf(right) - QPointF(right.left, right.top);
    QPointF cornerWhenJudged;
    // Keeps the label's corner from the first pause call only, while the point is still null, so
    // later moves of the label do not overwrite it.
    f.pause.onPause = [&](int) {
        if (cornerWhenJudged.isNull())
            cornerWhenJudged = QPointF(right.left, right.top);
    };
    // Deck size before the pull, so a judged answer must leave one entry fewer.
    const qsizetype deck = s.AnimalList.size();
    play(router, pull(middleOf(right), to));

    if (judged) {
        QCOMPARE(s.Shots, 1);
        QCOMPARE(s.Mistakes, 0);
        QCOMPARE(s.AnimalList.size(), deck - 1);
        QCOMPARE(log.gestures, QList<Gesture> {Gesture::Pull});
        // The corner at judgement equals the pointer less the grab offset, so the word was not
        // snapped to the pointer.
        QCOMPARE(cornerWhenJudged, to - grab);
    } else {
        // Left where it was let go, picked up, in its frame.
        QCOMPARE(s.Shots, 0);
        QVERIFY(log.gestures.isEmpty());
        QCOMPARE(QPointF(right.left, right.top), to - grab);
        QCOMPARE(s.DraggedLabel, 1);
        QVERIFY(s.HiLiteShape.visible);
        // The frame stays 100 twips around the label's corner at its new place.
        QCOMPARE(QPointF(s.HiLiteShape.left, s.HiLiteShape.top), to - grab - QPointF(100, 100));
    }
}

void TestInputRouter::eachAnswerTellsItsGesture_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<Gesture>("expected");
    QTest::newRow("frame drag") << QStringLiteral("frame drag") << Gesture::FrameDrag;
    QTest::newRow("pull") << QStringLiteral("pull") << Gesture::Pull;
    QTest::newRow("double-click") << QStringLiteral("double-click") << Gesture::DoubleClick;
    QTest::newRow("keys") << QStringLiteral("keys") << Gesture::Keyboard;
    // The pull lets go 100 twips left of the picture and is not judged, so the double-click gives
    // the only answer.
    QTest::newRow("a pull let go beside the picture, then a double-click")
            << QStringLiteral("pull beside, double-click") << Gesture::DoubleClick;
    // An answer key with nothing picked judges nothing, so the frame drag gives the only answer.
    QTest::newRow("an answer key with nothing picked, then a frame drag")
            << QStringLiteral("stray key, frame drag") << Gesture::FrameDrag;
}

// The record of games hears how each answer was given.
void TestInputRouter::eachAnswerTellsItsGesture()
{
    QFETCH(QString, how);
    QFETCH(Gesture, expected);
    FormFixture f;
    startGame(f);
    WindowState &s = f.state();
    GestureLog log;
    f.form.observers().add(&log);
    InputRouter router(s, f.form);
    router.setDragDistance(DragDistance);

    const WordLabel &right = s.Label(1);
    const Picture &picture = s.Image1(s.CurrentAnimal);
    const QPointF onPicture = picture.rect().center();
    // Picks the word with a click, then presses 50 twips above and left of its corner, inside the
    // 100-twip frame but off the word, and drags onto the picture's centre.
    const auto frameDrag = [&] {
        play(router, click(Left, middleOf(right)));
        play(router, {press(Left, QPointF(right.left - 50, right.top - 50)), move(Left, onPicture),
                      release(Left, onPicture)});
    };
    if (how == QStringLiteral("frame drag")) {
        frameDrag();
    } else if (how == QStringLiteral("pull")) {
        play(router, pull(middleOf(right), onPicture));
    } else if (how == QStringLiteral("double-click")) {
        play(router, doubleClickGesture(Left, middleOf(right)));
    } else if (how == QStringLiteral("keys")) {
        // Round the words until the right one is picked.
        for (int i = 0; i < WindowState::LabelSlots && router.pickedWord() != 1; ++i)
            router.key(Next);
        // The loop above stops after LabelSlots keys, so if word 1 is never picked this check
        // fails rather than the loop running on.
        QCOMPARE(router.pickedWord(), 1);
        router.key(Answer);
    } else if (how == QStringLiteral("pull beside, double-click")) {
        play(router, pull(middleOf(right), QPointF(picture.left - 100, onPicture.y())));
        QCOMPARE(s.Shots, 0);
        play(router, doubleClickGesture(Left, middleOf(right)));
    } else if (how == QStringLiteral("stray key, frame drag")) {
        // Called on the form directly, with no word picked, so Shots stays 0 and the later frame
        // drag is the only answer.
        f.form.LabelKeyAnswer(1); // nothing picked up yet
        QCOMPARE(s.Shots, 0);
        frameDrag();
    } else {
        QFAIL("unknown gesture");
    }
    // Every route must end in exactly one right answer, with only its gesture in the log.
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 0);
    QCOMPARE(log.gestures, QList<Gesture> {expected});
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
    // The hidden Label(3) is not hit.
    QCOMPARE(router.controlAt(HiddenWord3), std::nullopt);
    QCOMPARE(router.controlAt(Word1), (ControlRef {ControlRef::Label, 1}));

    // A word dragged onto the picture without a click lies behind it; a click brings it to
    // the front.
    state.Label(2).left = 900;
    state.Label(2).top = 900;
    const QPointF overlap {1000, 1000};
    QCOMPARE(router.controlAt(overlap), (ControlRef {ControlRef::Image, 1}));
    // The double-click there reaches the picture, not the word behind it.
    play(router, doubleClickGesture(Left, overlap));
    QCOMPARE(events.events, QStringList {QStringLiteral("ImageDblClick 1")});

    state.bringToFront({ControlRef::Label, 2});
    QCOMPARE(router.controlAt(overlap), (ControlRef {ControlRef::Label, 2}));
    // Cleared so only the click's event is compared.
    events.events.clear();
    play(router, click(Left, overlap));
    QCOMPARE(events.events, QStringList {QStringLiteral("Click 2")});

    // A hidden picture takes no events either.
    state.Image1(1).visible = false;
    // 500, 4000 lies within the picture's 200 to 6740 by 300 to 4170 and under no label, so with
    // the picture hidden nothing is hit.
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
    // A point 10 twips inside a label from its corner, on the word.
    const auto inside = [](const WordLabel &label) {
        return QPointF(label.left + 10, label.top + 10);
    };

    // Pick up the right word, then drag it by its green frame onto the picture.
    const int first = s.CurrentAnimal;
    play(router, click(Left, inside(s.Label(1))));
    QCOMPARE(s.DraggedLabel, 1);
    QVERIFY(s.HiLiteShape.visible);
    // 50 twips above and left of the corner: inside the 100-twip frame, off the word.
    const QPointF frame(s.Label(1).left - 50, s.Label(1).top - 50);
    const QPointF onPicture(s.Image1(first).left + 300, s.Image1(first).top + 300);
    play(router, {press(Left, frame), move(Left, onPicture)});
    // A frame drag puts the label's corner at the pointer itself, and the frame follows 100 twips
    // outside it.
    QCOMPARE(s.Label(1).left, onPicture.x());
    QCOMPARE(s.Label(1).top, onPicture.y());
    QCOMPARE(s.HiLiteShape.left, onPicture.x() - 100);
    play(router, {release(Left, onPicture)});
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 0);
    QCOMPARE(s.AnimalList.size(), 18);
    // Deck entries are checked as a space followed by the animal's number.
    QVERIFY(!s.AnimalList.contains(QLatin1Char(' ') + QString::number(first)));

    // A double-click on the wrong word judges it once; its second release is no click.
    play(router, doubleClickGesture(Left, inside(s.Label(2))));
    // The wrong word is judged once: Shots and Mistakes each rise by one, and the gesture's second
    // release adds no click.
    QCOMPARE(s.Shots, 2);
    QCOMPARE(s.Mistakes, 1);
    QCOMPARE(s.DraggedLabel, 2);
    // Label(2) stays the dragged label after the wrong answer, but its frame is hidden.
    QVERIFY(!s.HiLiteShape.visible);

    // A double-click on the picture skips to another animal; nothing is counted.
    const QStringList deck = s.AnimalList;
    const int second = s.CurrentAnimal;
    play(router,
         doubleClickGesture(Left, QPointF(s.Image1(second).left + 10, s.Image1(second).top + 10)));
    // The deck and Shots stay as they were, and the current animal's picture is shown.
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
    // Picks the wrong word with a left click 10 twips inside its corner.
    play(router, click(Left, QPointF(wrong.left + 10, wrong.top + 10)));
    const QPointF frame(wrong.left - 50, wrong.top - 50);
    const QPointF onPicture(s.Image1(s.CurrentAnimal).left + 300,
                            s.Image1(s.CurrentAnimal).top + 300);
    // Right or middle pressed while Left drags; the move to 9000, 7000 with both held must leave
    // the word where it stood.
    play(router, {press(Left, frame), move(Left, onPicture), press(second, onPicture, Left),
                  move(Left | second, QPointF(9000, 7000))});
    QCOMPARE(wrong.left, onPicture.x());
    QCOMPARE(s.Shots, 0);

    // Releasing the second button with Left still down judges the word where it stands, as a wrong
    // answer.
    play(router, {release(second, onPicture, Left)});
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 1);
    // Back in a slot, right of the picture: the left release judges nothing more.
    play(router, {release(Left, onPicture)});
    // The later left release judges nothing more: both counters stay at 1.
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 1);
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestInputRouter)
#include "tst_inputrouter.moc"
