// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamedriver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cstdlib>

namespace {
// Channels may differ by this much (rounding in a scaler or a blend); more is a difference.
constexpr int ChannelTolerance = 8;
// How many pixels may differ before two pictures count as different: fewer than a word
// moved by one pixel would give.
constexpr int PixelTolerance = 24;

// Formats a rectangle as width x height + x + y, so QRect(10, 20, 640, 480) reads "640x480+10+20".
QString describe(QRect r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Every run of characters other than ASCII letters and digits becomes one hyphen, so the step
// "after the mistake" names the files "after-the-mistake". The step is taken by value, so only the
// copy is changed.
QString fileSafe(QString step)
{
    return step.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
}
} // namespace

GameDriver::GameDriver(XSession &session, QString evidenceDir)
    : m_session(session), m_evidenceDir(std::move(evidenceDir))
{}

// Keeps the message for error() and returns false, so that callers can end with return fail(...).
bool GameDriver::fail(const QString &message)
{
    m_error = message;
    return false;
}

// When the program has ended, what it printed is appended to the session's error, since that
// output usually tells why.
bool GameDriver::sessionFailed()
{
    QString message = m_session.error();
    if (!m_session.programRunning())
        message += QStringLiteral("\nThe game is no longer running. It printed:\n")
                   + m_session.programOutput();
    return fail(message);
}

// The prediction is made only once the real program runs, with the same seed, so both draw the
// same animals. predicted() and every gesture below dereference m_predicted, so start() must come
// first.
bool GameDriver::start(const QString &program, const QString &workDir, quint32 seed)
{
    if (!m_session.startProgram(program, workDir, seed))
        return sessionFailed();
    m_predicted = std::make_unique<PredictedWindow>(seed);
    m_menuBarHeight = m_predicted->menuBarHeight();
    // No window manager: the window stands at the top-left corner at its designed size, the
    // scene under the menu bar.
    const QRect window = m_session.windowGeometry();
    // The geometry must match exactly; a window placed or sized differently would shift every
    // click and every compared pixel.
    const QRect expected(0, 0, PredictedWindow::ClientWidth,
                         m_menuBarHeight + PredictedWindow::ClientHeight);
    if (window != expected)
        return fail(QStringLiteral("the window is %1, not %2 (a menu bar %3 pixels high over a "
                                   "scene of %4x%5)")
                            .arg(describe(window), describe(expected))
                            .arg(m_menuBarHeight)
                            .arg(PredictedWindow::ClientWidth)
                            .arg(PredictedWindow::ClientHeight));
    // Start-up ends only when the first frame matches the prediction, or fails with pictures
    // saved.
    return waitForPredictedWindow(QStringLiteral("start-up"));
}

// Client points are scene coordinates, which begin under the menu bar, hence the menu bar height.
QPoint GameDriver::onScreen(QPoint client) const
{
    return m_session.windowGeometry().topLeft() + QPoint(0, m_menuBarHeight) + client;
}

// Parks 30 pixels left of the window's right edge, at half the menu bar height. On a failed move,
// sessionFailed() records the error and yields false.
bool GameDriver::parkPointer()
{
    // On the menu bar right of its last menu: nothing there lights up under the pointer,
    // and the window keeps the keyboard.
    const QRect window = m_session.windowGeometry();
    return m_session.moveTo(window.topLeft() + QPoint(window.width() - 30, m_menuBarHeight / 2))
           || sessionFailed();
}

// Menu bar item rectangles are relative to the window, with no menu bar offset. The prediction
// follows only after the real click has succeeded, so the two stay in step even on failure.
bool GameDriver::clickMenu(MenuId menu)
{
    const QRect item = m_predicted->menuBarItem(menu);
    if (!item.isValid())
        return fail(QStringLiteral("the menu bar has no item %1").arg(int(menu)));
    if (!m_session.click(m_session.windowGeometry().topLeft() + item.center()))
        return sessionFailed();
    m_predicted->choose(menu);
    return parkPointer();
}

bool GameDriver::clickPopupItem(MenuId item, MenuId menu, QPoint opener)
{
    // A popup is taken to be the first window of the game other than the main one.
    const std::optional<QRect> popup = waitForOtherWindow();
    if (!popup)
        return fail(
                QStringLiteral("no popup menu opened at %1,%2").arg(opener.x()).arg(opener.y()));
    // Only the list's popup has its size and items in the prediction's last popup; the other menus
    // use fixed sizes from the prediction.
    const std::optional<PredictedWindow::Popup> predicted =
            menu == MenuId::POPnamelist ? m_predicted->lastPopup()
                                        : std::optional<PredictedWindow::Popup>();
    const QSize size = predicted ? predicted->size : m_predicted->popupSize(menu);
    // A missing item gives a default QRect, which is invalid and is caught by the check below.
    const QRect itemRect = predicted ? predicted->items.value(item) : m_predicted->popupItem(item);
    // Its size follows its captions.
    if (popup->topLeft() != opener || popup->size() != size)
        return fail(QStringLiteral("the popup menu is %1, not %2")
                            .arg(describe(*popup), describe(QRect(opener, size))));
    if (!itemRect.isValid())
        return fail(QStringLiteral("the popup menu has no item %1").arg(int(item)));
    if (!m_session.click(popup->topLeft() + itemRect.center()))
        return sessionFailed();
    return true;
}

// An item with no parent menu gives nullopt and fails here before anything is clicked.
bool GameDriver::chooseMenuItem(MenuId item)
{
    const std::optional<MenuId> menu = m_predicted->state().menus[item].parent;
    if (!menu)
        return fail(QStringLiteral("item %1 is on no menu").arg(int(item)));
    const QRect title = m_predicted->menuBarItem(*menu);
    const QPoint window = m_session.windowGeometry().topLeft();
    if (!m_session.click(window + title.center()))
        return sessionFailed();
    // The order mirrors the real one: the title is clicked, the menu opens in the prediction, the
    // item is clicked, and only then is it chosen in the prediction.
    m_predicted->openMenu(*menu);
    // The menu drops down from the left of its title, under the menu bar.
    if (!clickPopupItem(item, *menu, window + QPoint(title.left(), m_menuBarHeight)))
        return false;
    // Returns only after the menu has closed, so the next screen comparison sees no popup.
    m_predicted->choose(item);
    return waitForNoOtherWindow() && parkPointer();
}

QPoint GameDriver::labelCentre(int label) const
{
    // toPixels turns the label's rectangle into client pixels; its centre is where every label
    // gesture aims.
    return PredictedWindow::toPixels(m_predicted->state().Label(label).rect()).center();
}

bool GameDriver::clickLabel(int label)
{
    // If the prediction says another control is on top at the centre, the click would not reach
    // the label, so it fails without clicking.
    const QPoint at = labelCentre(label);
    const std::optional<ControlRef> control = m_predicted->controlAt(at);
    if (!control || *control != ControlRef {ControlRef::Label, label})
        return fail(
                QStringLiteral("label %1 is covered at %2,%3").arg(label).arg(at.x()).arg(at.y()));
    if (!m_session.click(onScreen(at)))
        return sessionFailed();
    m_predicted->click(at);
    return true;
}

bool GameDriver::dropLabelOnPicture(int label)
{
    const WindowState &s = m_predicted->state();
    if (s.DraggedLabel != label || !s.HiLiteShape.visible)
        return fail(QStringLiteral("label %1 has not been picked up").arg(label));
    // Inside the green frame, just left of the word: the window surface.
    const QRect word = PredictedWindow::toPixels(s.Label(label).rect());
    // Three pixels left of the word must hit no control at all, so the press lands on the window
    // surface inside the frame.
    const QPoint press(word.left() - 3, word.center().y());
    if (m_predicted->controlAt(press))
        return fail(QStringLiteral("the frame left of label %1 is covered").arg(label));
    const QPoint target = PredictedWindow::toPixels(s.Image1(s.CurrentAnimal).rect()).center();
    // The halfway step makes the drag a real motion. The prediction gets only the press and the
    // end point.
    const QPoint halfway = (press + target) / 2;
    if (!m_session.mouseDown(onScreen(press)) || !m_session.moveTo(onScreen(halfway))
        || !m_session.moveTo(onScreen(target)) || !m_session.mouseUp())
        return sessionFailed();
    // Only the last move decides where the word is let go.
    m_predicted->drag(press, target);
    return true;
}

// Unlike clickLabel, nothing checks here whether the label is covered.
bool GameDriver::doubleClickLabel(int label)
{
    const QPoint at = labelCentre(label);
    if (!m_session.doubleClick(onScreen(at)))
        return sessionFailed();
    m_predicted->doubleClick(at);
    return true;
}

// m_pointer remembers the client point, because the release later happens where the pointer last
// went.
bool GameDriver::pressOnLabel(int label)
{
    const QPoint at = labelCentre(label);
    const std::optional<ControlRef> control = m_predicted->controlAt(at);
    if (!control || *control != ControlRef {ControlRef::Label, label})
        return fail(
                QStringLiteral("label %1 is covered at %2,%3").arg(label).arg(at.x()).arg(at.y()));
    if (!m_session.mouseDown(onScreen(at)))
        return sessionFailed();
    m_predicted->press(at);
    m_pointer = at;
    return true;
}

// Keeps m_pointer current so letGo() can tell the prediction where the button was let go.
bool GameDriver::moveHeld(QPoint client)
{
    if (!m_session.moveTo(onScreen(client)))
        return sessionFailed();
    m_predicted->moveHeld(client);
    m_pointer = client;
    return true;
}

// mouseUp takes no position, so the prediction is released at m_pointer.
bool GameDriver::letGo()
{
    if (!m_session.mouseUp())
        return sessionFailed();
    m_predicted->release(m_pointer);
    return parkPointer();
}

// The same key goes to xdotool by its name and to the prediction as the game's key.
bool GameDriver::pressKey(const QString &name, InputRouter::Key key)
{
    if (!m_session.key(name))
        return sessionFailed();
    m_predicted->key(key);
    return true;
}

// The whole box must lie inside the list's viewport, not just its centre. Like the menu bar items,
// it is added to the window corner with no menu bar offset.
bool GameDriver::clickCheckBox(int row)
{
    const QRect box = m_predicted->checkBoxRect(row);
    if (!m_predicted->listViewport().contains(box))
        return fail(QStringLiteral("row %1 of the list is scrolled out of sight").arg(row));
    if (!m_session.click(m_session.windowGeometry().topLeft() + box.center()))
        return sessionFailed();
    m_predicted->clickCheckBox(row);
    return parkPointer();
}

// The press goes halfway across the row, at its vertical centre, with button 3, which X gives to
// the right button.
bool GameDriver::chooseFromRowMenu(int row, MenuId item, std::optional<QString> typed)
{
    // Well right of the check box and the name.
    const QRect rowRect = m_predicted->rowRect(row);
    if (!m_predicted->listViewport().contains(rowRect.center()))
        return fail(QStringLiteral("row %1 of the list is scrolled out of sight").arg(row));
    const QPoint at = m_session.windowGeometry().topLeft()
                      + QPoint(rowRect.left() + rowRect.width() / 2, rowRect.center().y());
    if (!m_session.click(at, 3))
        return sessionFailed();
    // The prediction is given the item and the typed answer before the real popup is clicked, and
    // it must have opened the list's popup.
    m_predicted->pressRow(row, 2, item, typed);
    if (!m_predicted->lastPopup() || m_predicted->lastPopup()->menu != MenuId::POPnamelist)
        return fail(QStringLiteral("the prediction showed no popup menu"));
    // The popup opens with its corner at the pointer.
    if (!clickPopupItem(item, MenuId::POPnamelist, at))
        return false;
    if (typed && !answerInputBox(*typed))
        return false;
    // Every scripted answer given to pressRow must have been used by the prediction, or the two
    // would drift apart.
    if (!m_predicted->dialogsDone())
        return fail(QStringLiteral("the prediction did not use every scripted answer"));
    return waitForNoOtherWindow() && parkPointer();
}

bool GameDriver::answerInputBox(const QString &text)
{
    // Titled with the name it changes.
    const QString title = m_predicted->lastInputBoxTitle();
    // The title is escaped and anchored, so only a window with exactly that title counts.
    const QString pattern = QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$');
    const QDeadlineTimer deadline(5000);
    // Polls every 50 ms for up to 5 s; on timeout the message lists the other windows that were
    // shown.
    while (m_session.windowsNamed(pattern).isEmpty()) {
        if (deadline.hasExpired()) {
            QStringList shown;
            for (const QRect &window : m_session.otherWindows())
                shown.append(describe(window));
            return fail(QStringLiteral("no input box titled \"%1\" appeared; other windows: %2")
                                .arg(title, shown.join(QStringLiteral(", "))));
        }
        QThread::msleep(50);
    }
    if (!m_session.type(text) || !m_session.key(QStringLiteral("Return")))
        return sessionFailed();
    return true;
}

std::optional<QRect> GameDriver::waitForOtherWindow(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // The do-while looks at least once, so even a timeout of 0 finds a window that is already
    // open.
    do {
        const QList<QRect> others = m_session.otherWindows();
        if (!others.isEmpty())
            return others.constFirst();
        QThread::msleep(30);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

bool GameDriver::waitForNoOtherWindow(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Checks before the deadline, so a window that is already gone returns true at once.
    while (!m_session.otherWindows().isEmpty()) {
        if (deadline.hasExpired())
            return fail(QStringLiteral("a popup or a dialog is still open"));
        QThread::msleep(30);
    }
    return true;
}

QString GameDriver::differences(const QImage &actual, const QImage &expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("the pictures differ in size: %1x%2 against %3x%4")
                .arg(actual.width())
                .arg(actual.height())
                .arg(expected.width())
                .arg(expected.height());
    // count holds the pixels beyond the channel tolerance, and where is their bounding rectangle.
    int count = 0;
    QRect where;
    for (int y = 0; y < actual.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        const auto *e = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            // Only the largest channel difference counts, and alpha is ignored: red 200 against
            // 207 gives 7, within tolerance; 200 against 209 gives 9 and counts.
            const int d = std::max({std::abs(qRed(a[x]) - qRed(e[x])),
                                    std::abs(qGreen(a[x]) - qGreen(e[x])),
                                    std::abs(qBlue(a[x]) - qBlue(e[x]))});
            if (d > ChannelTolerance) {
                ++count;
                where |= QRect(x, y, 1, 1);
            }
        }
    }
    // Up to 24 differing pixels pass as equal; the 25th gives a message.
    if (count <= PixelTolerance)
        return {};
    return QStringLiteral("%1 pixels differ, within %2").arg(count).arg(describe(where));
}

bool GameDriver::waitFor(const std::function<QString(const QImage &)> &check, const QString &step,
                         const QImage &expected, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QString why;
    do {
        // The whole screen is grabbed, then cut to the window; the cut is kept as
        // lastWindowShot().
        const QImage screen = m_session.grabScreen();
        if (screen.isNull())
            return sessionFailed();
        m_lastShot = screen.copy(m_session.windowGeometry());
        why = check(m_lastShot);
        if (why.isEmpty())
            return true;
        // If the program has ended, it fails at once instead of waiting out the deadline.
        if (!m_session.programRunning())
            return sessionFailed();
    } while (!deadline.hasExpired());

    QString message =
            QStringLiteral("%1: the window does not show what was predicted: %2").arg(step, why);
    // The last shot and the expected picture are saved under the step's name, with -actual.png and
    // -expected.png after it.
    if (!m_evidenceDir.isEmpty() && QDir().mkpath(m_evidenceDir)) {
        const QString base = QDir(m_evidenceDir).filePath(fileSafe(step));
        m_lastShot.save(base + QStringLiteral("-actual.png"));
        expected.save(base + QStringLiteral("-expected.png"));
        message += QStringLiteral(" (see %1-actual.png and -expected.png)").arg(base);
    }
    return fail(message);
}

bool GameDriver::waitForPredictedWindow(const QString &step, int timeoutMs)
{
    QImage expected;
    // With the name list shown, the prediction paints the whole window itself; otherwise the menu
    // bar is put over the scene in one picture of the window's size.
    if (m_predicted->state().nameList.visible) {
        expected = m_predicted->window();
    } else {
        expected = QImage(PredictedWindow::ClientWidth,
                          m_menuBarHeight + PredictedWindow::ClientHeight, QImage::Format_RGB32);
        QPainter painter(&expected);
        painter.drawImage(0, 0, m_predicted->menuBar());
        painter.drawImage(0, m_menuBarHeight, m_predicted->scene());
    }
    return waitFor([&expected](const QImage &window) { return differences(window, expected); },
                   step, expected, timeoutMs);
}

bool GameDriver::waitForScene(const QImage &scene, const QString &step, int timeoutMs)
{
    // Only the client area below the menu bar is compared, and the evidence saved is the scene
    // alone. The lambda holds references, which waitFor uses only before it returns.
    const QRect client(0, m_menuBarHeight, scene.width(), scene.height());
    return waitFor([&](const QImage &window) { return differences(window.copy(client), scene); },
                   step, scene, timeoutMs);
}
