// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The parent's own pictures in the real window: the Pictures page with its slots and crop
// view, the photograph the game paints, and the name a screen reader hears for it.

#include "craftedpictures.h"
#include "fakes.h"
#include "parents/cropdialog.h"
#include "parents/cropview.h"
#include "parents/ownpicturestore.h"
#include "parents/parentswindow.h"
#include "parents/picturespage.h"
#include "pixels.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/scenewidget.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace CraftedPictures;

namespace {
constexpr quint32 Seed = 5;
constexpr int Cat = 5;

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Window
{
    Window() : window(std::make_unique<MainWindow>(Seed))
    {
        window->setParentalGate([](QWidget *) { return true; });
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            qWarning("the window was never exposed");
    }

    WindowState &state() const { return window->form().state(); }
    OwnPictureStore &store() const { return window->ownPictures(); }
    SceneWidget *scene() const { return window->scene(); }
    void trigger(MenuId id) const { window->menuAction(id)->trigger(); }

    PicturesPage *page() const
    {
        window->openParents();
        ParentsWindow *parents = window->parentsWindow();
        if (!parents || !parents->showPage(QStringLiteral("Pictures")))
            return nullptr;
        return qobject_cast<PicturesPage *>(parents->page(QStringLiteral("Pictures")));
    }

    // A game of this animal alone.
    void startWith(int animal) const
    {
        NameList &list = state().nameList;
        for (int row = 1; row < list.count(); ++row)
            list.setChecked(row, row == animal);
        trigger(MenuId::Start);
    }

    // The photograph as the window shows it once the repaints it has asked for are done:
    // read back from what reached the screen, not painted afresh for the test.
    QImage shownPhotograph() const
    {
        QTest::qWait(50);
        const QRect area = scene()->twipsToWidget()
                                   .mapRect(state().Image1(state().CurrentAnimal).rect())
                                   .toAlignedRect()
                                   .translated(scene()->mapTo(window.get(), QPoint()));
        return window->screen()->grabWindow(window->winId()).toImage().copy(area);
    }

    QString photographName() const
    {
        QAccessibleInterface *sceneInterface = QAccessible::queryAccessibleInterface(scene());
        for (int i = 0; i < sceneInterface->childCount(); ++i) {
            QAccessibleInterface *child = sceneInterface->child(i);
            if (child && child->role() == QAccessible::Graphic)
                return child->text(QAccessible::Name);
        }
        return {};
    }

    std::unique_ptr<MainWindow> window;
};

QColor iconCentre(const QListWidgetItem *item, QSize size)
{
    const QImage icon = item->icon().pixmap(size).toImage();
    return icon.pixelColor(icon.rect().center());
}

// Accepts the next modal box once it opens, and keeps what it said.
void acceptNextBox(QString *text)
{
    QTimer::singleShot(0, qApp, [text] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            *text = box->text();
            box->accept();
        } else {
            acceptNextBox(text);
        }
    });
}
} // namespace

class TestPicturesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Application::setUp(); }

    void pageShowsEverySlotAsItIsNow();
    void aPhotoIsFramedAndUsed();
    void photosThatCannotBeUsedChangeNothing_data();
    void photosThatCannotBeUsedChangeNothing();
    void theGameShowsTheOwnPictureNamedAsInTheList();
    void aPictureThatCannotBeReadLeavesTheBundledPhotograph_data();
    void aPictureThatCannotBeReadLeavesTheBundledPhotograph();
};

// The page comes last in the Parents window, with the twenty slots, each named as in the
// list and showing the photograph it shows in the game.
void TestPicturesPage::pageShowsEverySlotAsItIsNow()
{
    const Window w;
    PicturesPage *page = w.page();
    QVERIFY(page);
    QCOMPARE(w.window->parentsWindow()->pageTitles().constLast(), QStringLiteral("Pictures"));
    QListWidget *slots = page->slotList();
    QCOMPARE(slots->count(), 20);
    for (int animal = 1; animal <= 20; ++animal)
        QCOMPARE(slots->item(animal - 1)->text(), EnglishNames[animal - 1]);

    w.state().nameList.setText(Cat, QStringLiteral("Whiskers"));
    QCOMPARE(slots->item(Cat - 1)->text(), QStringLiteral("Whiskers"));

    const QSize icon = slots->iconSize();
    QVERIFY(!near(iconCentre(slots->item(Cat - 1), icon), Qt::magenta));
    page->setCurrentAnimal(Cat);
    QVERIFY(!page->restoreButton()->isEnabled());
    w.store().use(Cat, filledImage(QSize(300, 200), Qt::magenta));
    QVERIFY(near(iconCentre(slots->item(Cat - 1), icon), Qt::magenta));
    QCOMPARE(slots->item(Cat - 1)->text(), QStringLiteral("Whiskers\n(not saved yet)"));
    QVERIFY(page->restoreButton()->isEnabled());

    page->restoreButton()->click();
    QVERIFY(!w.store().isReplaced(Cat));
    QVERIFY(!near(iconCentre(slots->item(Cat - 1), icon), Qt::magenta));
    QVERIFY(!page->restoreButton()->isEnabled());

    // Changed while another page shows, the slot shows the change once the page comes back.
    ParentsWindow *parents = w.window->parentsWindow();
    const QStringList titles = parents->pageTitles();
    QVERIFY2(titles.size() > 1, qPrintable(titles.join(QLatin1Char(' '))));
    QVERIFY(parents->showPage(titles.constFirst()));
    QVERIFY(!page->isVisible());
    w.store().use(Cat, filledImage(QSize(300, 200), Qt::cyan));
    QCOMPARE(slots->item(Cat - 1)->text(), QStringLiteral("Whiskers\n(not saved yet)"));
    QVERIFY(parents->showPage(QStringLiteral("Pictures")));
    QVERIFY(near(iconCentre(slots->item(Cat - 1), icon), Qt::cyan));
}

// The crop view holds a frame of the slot's proportions that keys, the wheel, the slider and
// the mouse move and zoom; Use puts what is inside the frame on the slot, Cancel nothing.
void TestPicturesPage::aPhotoIsFramedAndUsed()
{
    const WorkDir dir;
    QVERIFY(dir.entered());
    const Window w;
    PicturesPage *page = w.page();
    QVERIFY(page);
    const QString photo = QStringLiteral("photo.png");
    QVERIFY(writeFile(photo,
                      encoded(bands(QSize(1200, 600), Qt::red, Qt::green, Qt::blue), "png")));

    page->setCurrentAnimal(Cat);
    page->openPhoto(photo);
    CropDialog *dialog = page->cropDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(!page->messageBox());
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Choose photo – Cat"));
    CropView *view = dialog->view();
    const QRectF start = view->frame().rect();
    QCOMPARE(start.height(), 600.0); // as large as fits, about the middle
    QCOMPARE(start.center(), QPointF(600, 300));
    QVERIFY(std::abs(start.width() / start.height() - 417.0 / 332.0) < 1e-9);

    QTest::keyClick(view, Qt::Key_Plus);
    QVERIFY(view->frame().zoom() > 1);
    QVERIFY(dialog->zoomSlider()->value() > 0);
    dialog->zoomSlider()->setValue(dialog->zoomSlider()->maximum());
    // Zoomed all the way, the frame is as wide as the slot: no fewer pixels than the game shows.
    QCOMPARE(view->frame().rect().width(), 417.0);
    const QPointF centre = view->frame().rect().center();
    QTest::keyClick(view, Qt::Key_Left);
    QVERIFY(view->frame().rect().center().x() < centre.x());

    // Dragged by the mouse into the red band at the left.
    const QPoint from = view->frameArea().center().toPoint();
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, from - QPoint(view->width(), 0));
    QTest::mouseRelease(view, Qt::LeftButton, {}, from - QPoint(view->width(), 0));
    QCOMPARE(view->frame().rect().left(), 0.0);
    const QImage chosen = dialog->result();
    QCOMPARE(chosen.size(), QSize(834, 664));
    QVERIFY(near(chosen.pixelColor(chosen.rect().center()), Qt::red));

    dialog->useButton()->click();
    QTRY_VERIFY(!page->cropDialog());
    QVERIFY(w.store().isReplaced(Cat));
    QCOMPARE(w.store().picture(Cat), chosen);

    // Another photo, cancelled: the slot keeps the one it has.
    page->openPhoto(photo);
    QVERIFY(page->cropDialog());
    page->cropDialog()->reject();
    QTRY_VERIFY(!page->cropDialog());
    QCOMPARE(w.store().picture(Cat), chosen);
}

// A file that is not a usable picture gets a message naming it and why, and the slot stays
// as it was.
void TestPicturesPage::photosThatCannotBeUsedChangeNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("corrupt") << QStringLiteral("corrupt") << QStringLiteral("damaged");
    QTest::newRow("huge dimensions in a few bytes")
            << QStringLiteral("huge") << QStringLiteral("larger than 100 megapixels");
    QTest::newRow("over 50 MiB") << QStringLiteral("large") << QStringLiteral("larger than 50 MiB");
    QTest::newRow("not a picture") << QStringLiteral("text") << QStringLiteral("not a picture");
    QTest::newRow("gone") << QStringLiteral("gone") << QStringLiteral("cannot be found");
}

void TestPicturesPage::photosThatCannotBeUsedChangeNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const WorkDir dir;
    QVERIFY(dir.entered());
    const QString photo = QStringLiteral("photo-%1.jpg").arg(kind);
    if (kind == QStringLiteral("corrupt"))
        QVERIFY(writeFile(photo, encoded(filledImage(QSize(64, 64), Qt::red), "jpeg").left(200)));
    else if (kind == QStringLiteral("huge"))
        QVERIFY(writeFile(photo, jpegDeclaring(50000, 40000)));
    else if (kind == QStringLiteral("text"))
        QVERIFY(writeFile(photo, "not a photo"));
    else if (kind == QStringLiteral("large")) {
        QFile file(photo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(50 * 1024 * 1024 + 1));
    }

    const Window w;
    PicturesPage *page = w.page();
    QVERIFY(page);
    const QImage before = filledImage(QSize(300, 200), Qt::magenta);
    w.store().use(Cat, before);
    const QImage kept = w.store().picture(Cat);
    page->setCurrentAnimal(Cat);
    page->openPhoto(photo);

    QVERIFY(!page->cropDialog());
    QMessageBox *box = page->messageBox();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY2(box->text().contains(photo) && box->text().contains(reason), qPrintable(box->text()));
    box->accept();
    QCOMPARE(w.store().picture(Cat), kept);
}

// The game paints the parent's picture in the slot, even when it changes while on screen;
// a screen reader names it as the slot is named in the list. Restored, the bundled
// photograph and its name come back.
void TestPicturesPage::theGameShowsTheOwnPictureNamedAsInTheList()
{
    const Window w;
    w.startWith(Cat);
    QCOMPARE(w.state().CurrentAnimal, Cat);
    const QImage bundled = w.shownPhotograph();
    QCOMPARE(w.photographName(), QStringLiteral("Cat"));

    // The names in the game are capitals now; the list keeps the name as written.
    w.trigger(MenuId::Uppercase);
    QCOMPARE(w.photographName(), QStringLiteral("CAT"));

    w.store().use(Cat, bands(QSize(900, 600), Qt::red, Qt::yellow, Qt::blue));
    const QImage shown = w.shownPhotograph();
    QCOMPARE(shown.size(), bundled.size());
    const QImage expected = w.store().picture(Cat).scaled(shown.size(), Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation);
    QVERIFY2(meanDifference(shown, expected) < 3,
             qPrintable(QString::number(meanDifference(shown, expected))));
    QVERIFY(near(shown.pixelColor(shown.rect().center()), Qt::yellow));
    QCOMPARE(w.photographName(), QStringLiteral("Cat"));

    w.store().restore(Cat);
    QVERIFY2(meanDifference(w.shownPhotograph(), bundled) < 1,
             qPrintable(QString::number(meanDifference(w.shownPhotograph(), bundled))));
    QCOMPARE(w.photographName(), QStringLiteral("CAT"));
}

// A picture in the folder that cannot be read never leaves an empty frame: the bundled
// photograph shows. When its headers already show it, loading the list says which file it was;
// when its data fails only as the game shows it, the game goes on with the bundled one.
void TestPicturesPage::aPictureThatCannotBeReadLeavesTheBundledPhotograph_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("told");
    QTest::newRow("damaged header") << QByteArray("\xFF\xD8\xFF\xE0 no", 8) << true;
    QTest::newRow("damaged data") << pngDeclaring(400, 300) << false;
}

void TestPicturesPage::aPictureThatCannotBeReadLeavesTheBundledPhotograph()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, told);
    const WorkDir dir;
    QVERIFY(dir.entered());
    const Window w;
    w.startWith(Cat);
    const QImage bundled = w.shownPhotograph();
    w.state().nameList.setChecked(1, true);
    w.window->form().MenuClick(MenuId::SaveExtra); // an item of the list's popup menu
    QVERIFY(QFile::exists(ExtraFileName));
    QVERIFY(QDir().mkdir(QStringLiteral("BarnyvaleExtra")));
    QVERIFY(writeFile(QStringLiteral("BarnyvaleExtra/5.jpg"), bytes));

    QString message;
    if (told)
        acceptNextBox(&message);
    w.trigger(MenuId::LoadExtra);
    QCOMPARE(message.contains(QStringLiteral("5.jpg")), told);
    w.startWith(Cat);
    QVERIFY(!w.store().isReplaced(Cat));
    QVERIFY2(meanDifference(w.shownPhotograph(), bundled) < 1,
             qPrintable(QString::number(meanDifference(w.shownPhotograph(), bundled))));
}

QTEST_MAIN(TestPicturesPage)
#include "tst_picturespage.moc"
