// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The built program in a real window on a private X server, played only with real input:
// menu clicks, a click, a drag, a double-click, right-button presses, a word pulled by
// itself and keys. The screen is read
// back after every step and must show what the game's own code, replaying the same events
// with the same seed, paints.

#include "gamedriver.h"
#include "shell/application.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {
// Seeds of the two runs. The second must show the renamed animal first; the test says so
// if a change in the game's draws ever makes it show the other one.
constexpr quint32 FirstSeed = 20260;
constexpr quint32 SecondSeed = 13;

// The two animals of the game, and the new name of the first one.
constexpr int FirstAnimal = 2;  // Cow
constexpr int SecondAnimal = 5; // Cat
const QString NewName = QStringLiteral("Moocow");

QColor colour(Colour c)
{
    return QColor(Palette::red(c), Palette::green(c), Palette::blue(c));
}

bool near(QRgb pixel, const QColor &c, int tolerance = 8)
{
    return std::abs(qRed(pixel) - c.red()) <= tolerance
           && std::abs(qGreen(pixel) - c.green()) <= tolerance
           && std::abs(qBlue(pixel) - c.blue()) <= tolerance;
}

// How many pixels of the rectangle have this colour.
int count(const QImage &image, const QRect &rect, const QColor &c)
{
    int n = 0;
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            n += near(image.pixel(x, y), c) ? 1 : 0;
    }
    return n;
}

// Whether the pixel lies between the background and one of the text colours, as an
// anti-aliased letter's edge does; a photograph's pixels mostly do not.
bool isTextOrBackground(QRgb pixel, const QColor &background, const QList<QColor> &inks)
{
    for (const QColor &ink : inks) {
        const double dr = ink.red() - background.red();
        const double dg = ink.green() - background.green();
        const double db = ink.blue() - background.blue();
        const double length = dr * dr + dg * dg + db * db;
        const double pr = qRed(pixel) - background.red();
        const double pg = qGreen(pixel) - background.green();
        const double pb = qBlue(pixel) - background.blue();
        const double t = std::clamp((pr * dr + pg * dg + pb * db) / length, 0.0, 1.0);
        const double er = pr - t * dr, eg = pg - t * dg, eb = pb - t * db;
        if (er * er + eg * eg + eb * eb <= 16 * 16)
            return true;
    }
    return false;
}
} // namespace

class TestE2eGame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void startScreen();
    void twoAnimalGame();
    void renameAndSaveExtra();
    void loadExtraAfterRestart();
    void keysAndAPullAnswer();
    void ownPictureWithTheList();
    void cleanupTestCase();

private:
    // Each step plays on from where the one before left the window.
    bool ready(int step) const { return m_stepsDone >= step; }
    QString clientShot() const;

    // The built program, or another one to check, such as an installed copy.
    const QString m_program =
            qEnvironmentVariable("BARNYVALE_PROGRAM", QStringLiteral(BARNYVALE_PROGRAM));
    // Pictures of a failed step go where the test was started.
    const QString m_evidenceDir = QDir::currentPath();
    XSession m_session;
    QTemporaryDir m_gameDir;  // the program's working directory
    QTemporaryDir m_modelDir; // the prediction's, for its own list file
    GameDriver m_driver {m_session, m_evidenceDir};
    int m_stepsDone = 0;
};

void TestE2eGame::initTestCase()
{
    QVERIFY2(m_gameDir.isValid(), qPrintable(m_gameDir.errorString()));
    QVERIFY2(m_modelDir.isValid(), qPrintable(m_modelDir.errorString()));
    // The prediction reads and writes its list file where the game would: the current
    // directory.
    QVERIFY(QDir::setCurrent(m_modelDir.path()));
    QVERIFY2(m_session.startServer(), qPrintable(m_session.error()));
    QVERIFY2(m_driver.start(m_program, m_gameDir.path(), FirstSeed), qPrintable(m_driver.error()));
    m_stepsDone = 1;
}

// Before any game: the menu bar and the background colour Load drew, nothing else.
void TestE2eGame::startScreen()
{
    if (!ready(1))
        QSKIP("an earlier step failed");
    const WindowState &s = m_driver.predicted().state();
    const QImage shot = m_driver.lastWindowShot();
    const QRect client(0, shot.height() - PredictedWindow::ClientHeight,
                       PredictedWindow::ClientWidth, PredictedWindow::ClientHeight);
    QCOMPARE(count(shot, client, colour(s.BackColor)), client.width() * client.height());
    m_stepsDone = 2;
}

// Two animals: a wrong drop, a right drop, a right double-click, then the report.
void TestE2eGame::twoAnimalGame()
{
    if (!ready(2))
        QSKIP("an earlier step failed");
    GameDriver &d = m_driver;
    const WindowState &s = d.predicted().state();

    // Only two animals take part: invert the checks, then check two rows.
    QVERIFY2(d.chooseMenuItem(MenuId::Edit), qPrintable(d.error()));
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("list of animals")), qPrintable(d.error()));
    QVERIFY2(d.chooseFromRowMenu(3, MenuId::Invert), qPrintable(d.error()));
    QVERIFY2(d.clickCheckBox(FirstAnimal), qPrintable(d.error()));
    QVERIFY2(d.clickCheckBox(SecondAnimal), qPrintable(d.error()));
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("two animals checked")),
             qPrintable(d.error()));
    QCOMPARE(s.nameList.checkedCount(), 2);

    QVERIFY2(d.clickMenu(MenuId::Start), qPrintable(d.error()));
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("first animal")), qPrintable(d.error()));
    QCOMPARE(s.AnimalList.size(), 2);
    const int first = s.CurrentAnimal;
    {
        // Each word stands where the twips say, in its colour: just inside its corner.
        const QImage shot = d.lastWindowShot();
        const int top = shot.height() - PredictedWindow::ClientHeight;
        for (int i = 1; i <= 2; ++i) {
            const QRect word = PredictedWindow::toPixels(s.Label(i).rect()).translated(0, top);
            QVERIFY2(near(shot.pixel(word.topLeft() + QPoint(2, 2)), colour(s.Label(i).backColor)),
                     qPrintable(s.Label(i).caption() + QLatin1Char(' ') + clientShot()));
            QVERIFY(!near(shot.pixel(word.topLeft() - QPoint(2, 2)), colour(s.Label(i).backColor)));
        }
    }

    // A wrong word dropped on the picture turns into a frowning face for a moment.
    QVERIFY2(d.clickLabel(2), qPrintable(d.error()));
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("wrong word picked up")),
             qPrintable(d.error()));
    QVERIFY(s.HiLiteShape.visible);
    const Colour wordColour = s.Label(2).backColor;
    QVERIFY2(d.dropLabelOnPicture(2), qPrintable(d.error()));
    const PredictedWindow::Held frown = d.predicted().held();
    QCOMPARE(frown.text, QString(QChar(0x2639)));
    QVERIFY2(d.waitForScene(frown.scene, QStringLiteral("frowning face"), 2500),
             qPrintable(d.error()));
    {
        // On the word's colour, a white face over the photograph, where the word was let go.
        const QImage shot = d.lastWindowShot();
        const QRect face = frown.label.translated(0, shot.height() - PredictedWindow::ClientHeight);
        QCOMPARE(frown.backColor, wordColour);
        QVERIFY(near(shot.pixel(face.topLeft() + QPoint(1, 1)), colour(wordColour)));
        QVERIFY(near(shot.pixel(face.bottomRight() - QPoint(1, 1)), colour(wordColour)));
        const int area = face.width() * face.height();
        QVERIFY2(count(shot, face, colour(wordColour)) > area / 3, qPrintable(clientShot()));
        QVERIFY2(count(shot, face, Qt::white) > area / 20, qPrintable(clientShot()));
    }
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("after the mistake"), 4000),
             qPrintable(d.error()));
    QCOMPARE(s.Mistakes, 1);
    QCOMPARE(s.CurrentAnimal, first);

    // The right word dropped on the picture: the next animal.
    QVERIFY2(d.clickLabel(1), qPrintable(d.error()));
    QVERIFY2(d.dropLabelOnPicture(1), qPrintable(d.error()));
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("second animal"), 5000),
             qPrintable(d.error()));
    QCOMPARE(s.AnimalList.size(), 1);
    QVERIFY(s.CurrentAnimal != first);

    // The right word double-clicked ends the game.
    QVERIFY2(d.doubleClickLabel(1), qPrintable(d.error()));
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("report"), 5000), qPrintable(d.error()));
    QCOMPARE(s.Shots, 3);
    QCOMPARE(s.Mistakes, 1);
    QVERIFY(s.AnimalList.isEmpty());
    {
        // Bright words on the background, each line in its colour, and no photograph.
        const QImage shot = d.lastWindowShot();
        const int top = shot.height() - PredictedWindow::ClientHeight;
        const QImage client =
                shot.copy(0, top, PredictedWindow::ClientWidth, PredictedWindow::ClientHeight);
        const FontTextMeasure measure;
        QList<QColor> inks;
        int printed = 0;
        for (const PrintedLine &line : s.surface.lines()) {
            if (line.text.trimmed().isEmpty())
                continue;
            ++printed;
            inks.append(colour(line.color));
            const QRect band = PredictedWindow::toPixels(
                    QRectF(0, line.top, WindowState::ClientWidth, measure.lineHeight(line.font)));
            QVERIFY2(count(client, band, colour(line.color)) > 300,
                     qPrintable(line.text + QLatin1Char(' ') + clientShot()));
        }
        QCOMPARE(printed, 4);
        const QColor background = colour(s.BackColor);
        int stray = 0;
        for (int y = 0; y < client.height(); ++y) {
            for (int x = 0; x < client.width(); ++x)
                stray += isTextOrBackground(client.pixel(x, y), background, inks) ? 0 : 1;
        }
        QVERIFY2(stray < 20, qPrintable(QString::number(stray) + QStringLiteral(" stray pixels ")
                                        + clientShot()));
    }
    m_stepsDone = 3;
}

// The list editor: rename an animal in the input box, then save the list as the Extra
// language next to the program.
void TestE2eGame::renameAndSaveExtra()
{
    if (!ready(3))
        QSKIP("an earlier step failed");
    GameDriver &d = m_driver;
    const WindowState &s = d.predicted().state();
    const QString oldName = s.nameList.text(FirstAnimal);

    QVERIFY2(d.chooseMenuItem(MenuId::Edit), qPrintable(d.error()));
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("list again")), qPrintable(d.error()));
    QVERIFY2(d.chooseFromRowMenu(FirstAnimal, MenuId::EditName, NewName), qPrintable(d.error()));
    QCOMPARE(d.predicted().lastInputBoxTitle(), oldName);
    QCOMPARE(s.nameList.text(FirstAnimal), NewName);
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("renamed")), qPrintable(d.error()));

    const QString saved = QDir(m_gameDir.path()).filePath(QStringLiteral("BarnyvaleExtra.txt"));
    QVERIFY(!QFile::exists(saved));
    QVERIFY2(d.chooseFromRowMenu(FirstAnimal, MenuId::SaveExtra), qPrintable(d.error()));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(saved), 5000);
    // The prediction saved its own copy in its directory: the bytes must agree.
    QFile real(saved);
    QFile predicted(QDir(m_modelDir.path()).filePath(QStringLiteral("BarnyvaleExtra.txt")));
    QVERIFY(real.open(QIODevice::ReadOnly));
    QVERIFY(predicted.open(QIODevice::ReadOnly));
    const QByteArray bytes = real.readAll();
    QVERIFY2(bytes.contains(NewName.toLatin1()), bytes.constData());
    QVERIFY(!bytes.contains(oldName.toLatin1() + "\r\n"));
    QCOMPARE(bytes, predicted.readAll());
    m_stepsDone = 4;
}

// A new run of the program loads the saved list: the Language menu names it, and a game
// plays the renamed animal.
void TestE2eGame::loadExtraAfterRestart()
{
    if (!ready(4))
        QSKIP("an earlier step failed");
    GameDriver &d = m_driver;
    m_session.stopProgram();
    QVERIFY2(d.start(m_program, m_gameDir.path(), SecondSeed), qPrintable(d.error()));
    const WindowState &s = d.predicted().state();
    QCOMPARE(s.menus[MenuId::Language].caption, QStringLiteral("Language : English"));

    QVERIFY2(d.chooseMenuItem(MenuId::LoadExtra), qPrintable(d.error()));
    QCOMPARE(s.menus[MenuId::Language].caption, QStringLiteral("Language : Extra"));
    // The menu bar is compared pixel by pixel with one that reads "Language : Extra".
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("extra language loaded")),
             qPrintable(d.error()));

    QVERIFY2(d.clickMenu(MenuId::Start), qPrintable(d.error()));
    QCOMPARE(s.AnimalList.size(), 2);
    QVERIFY2(s.CurrentAnimal == FirstAnimal,
             "this seed no longer shows the renamed animal first; choose another SecondSeed");
    QCOMPARE(s.Label(1).caption(), NewName);
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("game in the extra language")),
             qPrintable(d.error()));
    m_stepsDone = 5;
}

// The game in the Extra language: the first turn answered from the keyboard, the second by
// pulling the right word itself onto the photograph.
void TestE2eGame::keysAndAPullAnswer()
{
    if (!ready(5))
        QSKIP("an earlier step failed");
    GameDriver &d = m_driver;
    const WindowState &s = d.predicted().state();
    QCOMPARE(s.Shots, 0);

    // Tab round to the right word, which stands in its green frame.
    for (int i = 0; i < WindowState::LabelSlots && d.predicted().pickedWord() != 1; ++i)
        QVERIFY2(d.pressKey(QStringLiteral("Tab"), InputRouter::Key::Next), qPrintable(d.error()));
    QCOMPARE(d.predicted().pickedWord(), 1);
    QVERIFY(s.HiLiteShape.visible);
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("right word picked from the keyboard")),
             qPrintable(d.error()));
    // Return answers; a Tab pressed while the word grows waits until the next turn shows,
    // then picks up its top word.
    const int first = s.CurrentAnimal;
    QVERIFY2(d.pressKey(QStringLiteral("Return"), InputRouter::Key::Answer), qPrintable(d.error()));
    QVERIFY2(d.pressKey(QStringLiteral("Tab"), InputRouter::Key::Next), qPrintable(d.error()));
    QCOMPARE(s.Shots, 1);
    QCOMPARE(s.Mistakes, 0);
    QVERIFY(s.CurrentAnimal != first);
    QVERIFY(d.predicted().pickedWord() > 0);
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("next turn, a word picked by the waiting Tab"),
                                      5000),
             qPrintable(d.error()));

    // Pressed on the right word and pulled in steps: halfway it follows the pointer, held
    // where it was grabbed.
    const QPoint from = PredictedWindow::toPixels(s.Label(1).rect()).center();
    const QPoint to = PredictedWindow::toPixels(s.Image1(s.CurrentAnimal).rect()).center();
    QVERIFY2(d.pressOnLabel(1), qPrintable(d.error()));
    for (int i = 1; i <= 3; ++i)
        QVERIFY2(d.moveHeld(from + (to - from) * i / 4), qPrintable(d.error()));
    QCOMPARE(s.DraggedLabel, qint16(1));
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("word pulled three quarters of the way")),
             qPrintable(d.error()));
    QVERIFY2(d.moveHeld(to), qPrintable(d.error()));
    QVERIFY2(d.letGo(), qPrintable(d.error()));
    QCOMPARE(s.Shots, 2);
    QCOMPARE(s.Mistakes, 0);
    QVERIFY(s.AnimalList.isEmpty());
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("report after the pull"), 5000),
             qPrintable(d.error()));
    m_stepsDone = 6;
}

// A parent's own photograph put by hand in the folder beside the list, as a PNG of its own
// size: after a restart, loading the list shows it in its animal's slot, filled about its
// centre, where the bundled photograph was.
void TestE2eGame::ownPictureWithTheList()
{
    if (!ready(6))
        QSKIP("an earlier step failed");
    GameDriver &d = m_driver;
    m_session.stopProgram();

    // Colour changes across and down, so a frame cut in the wrong place shows.
    const QSize photoSize(900, 500);
    QImage photo(photoSize, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixelColor(x, y,
                                QColor(255 * x / photo.width(), 255 * y / photo.height(),
                                       ((x / 150 + y / 125) % 2) ? 220 : 40));
    }
    const QString name = QStringLiteral("BarnyvaleExtra/%1.png").arg(FirstAnimal);
    for (const QTemporaryDir *dir : {&m_gameDir, &m_modelDir}) {
        QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("BarnyvaleExtra")));
        QVERIFY(photo.save(QDir(dir->path()).filePath(name), "PNG"));
    }

    QVERIFY2(d.start(m_program, m_gameDir.path(), SecondSeed), qPrintable(d.error()));
    const WindowState &s = d.predicted().state();
    QVERIFY2(d.chooseMenuItem(MenuId::LoadExtra), qPrintable(d.error()));
    QVERIFY2(d.clickMenu(MenuId::Start), qPrintable(d.error()));
    QCOMPARE(s.CurrentAnimal, FirstAnimal);
    // The whole window as the game's own code paints it with the picture...
    QVERIFY2(d.waitForPredictedWindow(QStringLiteral("own picture in the game")),
             qPrintable(d.error()));

    // ...and the photograph's place on screen as the picture itself, cut about its centre to
    // the slot's proportions (375 x 263: the middle 713 x 500) and scaled to the slot.
    const QImage shot = d.lastWindowShot();
    // The photograph is drawn from the whole pixel nearest its corner.
    const Picture &picture = s.Image1(FirstAnimal);
    const QRect slot(qRound(picture.left / WindowState::TwipsPerPixel),
                     qRound(picture.top / WindowState::TwipsPerPixel) + shot.height()
                             - PredictedWindow::ClientHeight,
                     375, 263);
    const QImage shown = shot.copy(slot).convertToFormat(QImage::Format_RGB32);
    const QImage expected =
            photo.copy(94, 0, 713, 500)
                    .scaled(slot.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage bundled =
            QImage(s.Image1(FirstAnimal).photograph).convertToFormat(QImage::Format_RGB32);
    const auto meanDifference = [](const QImage &a, const QImage &b) {
        double sum = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                       + std::abs(qBlue(p) - qBlue(q));
            }
        }
        return sum / (3.0 * a.width() * a.height());
    };
    QCOMPARE(bundled.size(), shown.size());
    const double fromPicture = meanDifference(shown, expected);
    const double fromBundled = meanDifference(shown, bundled);
    QVERIFY2(fromPicture < 4 && fromBundled > 40,
             qPrintable(QStringLiteral("mean difference %1 from the picture, %2 from the bundled "
                                       "photograph %3")
                                .arg(fromPicture)
                                .arg(fromBundled)
                                .arg(clientShot())));
    m_stepsDone = 7;
}

void TestE2eGame::cleanupTestCase()
{
    const bool running = m_session.programRunning();
    m_session.stopProgram();
    const QString output = m_session.programOutput().trimmed();
    if (!output.isEmpty())
        qInfo().noquote() << "The game printed:\n" << output;
    QVERIFY2(!m_stepsDone || running, "the game was no longer running at the end");
}

QString TestE2eGame::clientShot() const
{
    const QString path = QDir(m_evidenceDir).filePath(QStringLiteral("failed-step.png"));
    m_driver.lastWindowShot().save(path);
    return QStringLiteral("(the window: %1)").arg(path);
}

int main(int argc, char *argv[])
{
    const QStringList missing = XSession::missingTools();
    if (!missing.isEmpty()) {
        std::fprintf(stderr,
                     "SKIP: the end-to-end test needs %s (Debian: apt-get install xvfb xdotool "
                     "imagemagick xauth)\n",
                     qPrintable(missing.join(QStringLiteral(", "))));
        return 77;
    }
    // The prediction paints off screen; only the real program uses the X server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Application::setUp();
    TestE2eGame test;
    return QTest::qExec(&test, argc, argv);
}

#include "e2e_game.moc"
