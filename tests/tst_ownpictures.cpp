// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A parent's own pictures: the frame that cuts a photograph to a slot, the limits on what a
// picture from outside may cost, the folder beside the Extra list with its twenty fixed
// names, and the list commands that load, drop and save the pictures with the names.

#include "craftedpictures.h"
#include "fakes.h"
#include "parents/ownpicturestore.h"
#include "parents/picturereader.h"
#include "pixels.h"
#include "vocabulary/cropframe.h"
#include "vocabulary/ownpictures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace CraftedPictures;

namespace {
// The folder's name is relative, so every test that touches it first enters its own working
// directory through WorkDir, and all folder paths below resolve inside that directory.
const QString Folder = QStringLiteral("BarnyvaleExtra");
constexpr qint64 MiB = 1024 * 1024;

// Succeeds only when the file opens and every byte is written. WriteOnly empties an existing file
// first. An empty array counts as success, because zero bytes written equals its size.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives an empty array when the file cannot be opened. A comparison against expected contents
// therefore fails unless those contents are empty as well.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Uses a forward slash, which Qt's file classes accept on every platform.
QString inFolder(const QString &name)
{
    return Folder + QLatin1Char('/') + name;
}

// The largest resident size the process has had, in bytes.
qint64 peakMemory()
{
#ifdef Q_OS_UNIX
    // The mark only ever rises. A difference of two readings therefore shows how far a call pushed
    // the peak above every earlier moment of the run, not everything it allocated.
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // The count is treated as kilobytes and turned into bytes.
    return qint64(usage.ru_maxrss) * 1024;
#else
    // Without getrusage both readings are zero, so the memory bound in decodeLimits holds
    // trivially and only the time bound checks anything.
    return 0;
#endif
}

// A window with scripted seams and a store of pictures wired to it, as the shell wires them.
struct PicturesFixture
{
    // The form must be declared before the store, because members are built in declaration order
    // and the store takes the form's state. In reverse order the store would be built from a form
    // that does not exist yet.
    std::unique_ptr<FormFixture> f = loadedForm();
    OwnPictureStore store {f->state()};
    // The form gets only a pointer. Keeping the store and the form in one object makes them live
    // and die together.
    PicturesFixture() { f->form.setOwnPictures(&store); }
};

// How folderPictures puts its name into the folder: written bytes, a directory, a named pipe, or a
// file grown past the size limit without writing data.
enum class Placed { File, Directory, Fifo, Sparse };
} // namespace

// Needed before Placed can be a column type in QTest::addColumn and be fetched with QFETCH.
Q_DECLARE_METATYPE(Placed)

class TestOwnPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs each function ending in _data first, then calls the function of the same name
    // once for each row it added.
    void cropFrame_data();
    void cropFrame();
    void decodeLimits_data();
    void decodeLimits();
    void folderPictures_data();
    void folderPictures();
    void savedFilesAreJpegsAtTwiceTheSlot_data();
    void savedFilesAreJpegsAtTwiceTheSlot();
    void savingTouchesOnlyTheChangedSlotsNames();
    void savingReplacesALinkInsteadOfFollowingIt();
    void aFailedSaveKeepsTheChanges();
    void picturesGoWithTheExtraList();
    void aBrokenPictureIsReportedAndTheListStillLoads();
    void refusedOrFailedCommandsLeaveThePictures();
};

// The frame keeps the slot's proportions, starts as large as fits and centred, and never
// leaves the photograph, however far it is moved or zoomed.
void TestOwnPictures::cropFrame_data()
{
    QTest::addColumn<QSizeF>("image");
    QTest::addColumn<QSizeF>("proportions");
    QTest::addColumn<double>("smallest");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("move");
    QTest::addColumn<double>("zoomAfter"); // 0: none
    QTest::addColumn<QRectF>("frame");
    QTest::addColumn<QRect>("pixels");

    const QSizeF fourByThree(4, 3);
    const QPointF still;
    // Worked: the frame is limited by the 600 height, so its width is 600 × 4/3 = 800. It is
    // centred at (1000 − 800) / 2 = 100.
    QTest::newRow("wider photo: full height, centred")
            << QSizeF(1000, 600) << fourByThree << 1.0 << 1.0 << still << 0.0
            << QRectF(100, 0, 800, 600) << QRect(100, 0, 800, 600);
    // Here the width limits: 600 × 3/4 = 450 high, centred at (1000 − 450) / 2 = 275.
    QTest::newRow("taller photo: full width, centred")
            << QSizeF(600, 1000) << fourByThree << 1.0 << 1.0 << still << 0.0
            << QRectF(0, 275, 600, 450) << QRect(0, 275, 600, 450);
    QTest::newRow("same proportions: the whole photo")
            << QSizeF(800, 600) << fourByThree << 1.0 << 1.0 << still << 0.0
            << QRectF(0, 0, 800, 600) << QRect(0, 0, 800, 600);
    // The smallest size of 200 and a zoom of 3 cannot shrink the frame below the whole 40×30
    // photo. The photograph's bounds win over the smallest frame.
    QTest::newRow("a photo smaller than the slot still fills it")
            << QSizeF(40, 30) << QSizeF(400, 300) << 200.0 << 3.0 << still << 0.0
            << QRectF(0, 0, 40, 30) << QRect(0, 0, 40, 30);
    // The height limits, so the width is 1200 × 417 / 332 ≈ 1507.2289 and the left edge is (1600 −
    // 1507.2289) / 2 ≈ 46.3855. The expected pixel rect 46,0,1507,1200 ends at 1553, inside the
    // 1600-wide photo.
    QTest::newRow("the cat's slot over a camera's 4:3 photo")
            << QSizeF(1600, 1200) << QSizeF(417, 332) << 1.0 << 1.0 << still << 0.0
            << QRectF(46.3855, 0, 1507.2289, 1200) << QRect(46, 0, 1507, 1200);
    // Height 601, width 601 × 4/3 ≈ 801.3333, left (1001 − 801.3333) / 2 ≈ 99.8333. The expected
    // whole-pixel rect 100,0,801,601 ends at 901, inside both the frame and the 1001-wide photo.
    QTest::newRow("fractions round to whole pixels inside")
            << QSizeF(1001, 601) << fourByThree << 1.0 << 1.0 << still << 0.0
            << QRectF(99.8333, 0, 801.3333, 601) << QRect(100, 0, 801, 601);
    // Zoom 2 halves the largest 800×600 frame to 400×300. The centre stays at (500, 300), giving
    // 300,150.
    QTest::newRow("zoom 2 about the centre")
            << QSizeF(1000, 600) << fourByThree << 1.0 << 2.0 << still << 0.0
            << QRectF(300, 150, 400, 300) << QRect(300, 150, 400, 300);
    // Zoom 10 would give 80×60, but the smallest value of 200 holds the frame at 200×150. Centred,
    // that is (1000 − 200) / 2 = 400 and (600 − 150) / 2 = 225.
    QTest::newRow("zoom stops at the smallest frame")
            << QSizeF(1000, 600) << fourByThree << 200.0 << 10.0 << still << 0.0
            << QRectF(400, 225, 200, 150) << QRect(400, 225, 200, 150);
    // A zoom under 1 would ask for a frame larger than fits, so it acts as zoom 1.
    QTest::newRow("zoom below 1 is the largest frame")
            << QSizeF(1000, 600) << fourByThree << 1.0 << 0.25 << still << 0.0
            << QRectF(100, 0, 800, 600) << QRect(100, 0, 800, 600);
    // Moving 500 right from x = 100 would reach 600, but the largest left edge is 1000 − 800 =
    // 200. The 40 downwards is lost, because the frame already spans the full height.
    QTest::newRow("moved past the right edge stops at it")
            << QSizeF(1000, 600) << fourByThree << 1.0 << 1.0 << QPointF(500, 40) << 0.0
            << QRectF(200, 0, 800, 600) << QRect(200, 0, 800, 600);
    // Zoom 2 gives 400×300 at 300,150. A move of −1000 in both directions is clamped to the corner
    // at 0,0.
    QTest::newRow("zoomed and moved into the top-left corner")
            << QSizeF(1000, 600) << fourByThree << 1.0 << 2.0 << QPointF(-1000, -1000) << 0.0
            << QRectF(0, 0, 400, 300) << QRect(0, 0, 400, 300);
    // Zooming to 1.25 grows the frame to 800 / 1.25 = 640 by 480. About its old centre (200, 150)
    // that frame would start at (−120, −90), so it is pulled back inside to 0,0.
    QTest::newRow("zooming out in a corner pulls the frame inside")
            << QSizeF(1000, 600) << fourByThree << 1.0 << 2.0 << QPointF(-1000, -1000) << 1.25
            << QRectF(0, 0, 640, 480) << QRect(0, 0, 640, 480);
}

void TestOwnPictures::cropFrame()
{
    QFETCH(QSizeF, image);
    QFETCH(QSizeF, proportions);
    QFETCH(double, smallest);
    QFETCH(double, zoom);
    QFETCH(QPointF, move);
    QFETCH(double, zoomAfter);
    QFETCH(QRectF, frame);
    QFETCH(QRect, pixels);

    // Steps run in a fixed order: zoom, then move, then the optional second zoom. The corner rows
    // depend on that order.
    CropFrame crop(image, proportions, smallest);
    crop.setZoom(zoom);
    crop.moveBy(move);
    if (zoomAfter > 0)
        crop.setZoom(zoomAfter);

    const QRectF got = crop.rect();
    // The expected values carry four decimals, so a tolerance of 1e-3 accepts them without
    // demanding exact floating-point equality.
    const auto same = [](double a, double b) { return std::abs(a - b) < 1e-3; };
    QVERIFY2(same(got.left(), frame.left()) && same(got.top(), frame.top())
                     && same(got.width(), frame.width()) && same(got.height(), frame.height()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(got.left())
                                .arg(got.top())
                                .arg(got.width())
                                .arg(got.height())));
    QCOMPARE(crop.pixelRect(), pixels);
    // These three checks hold for every row: the frame and its pixel rect stay inside the photo,
    // and the frame keeps the slot's proportions.
    QVERIFY(QRectF(QPointF(), image).contains(got));
    QVERIFY(QRect(QPoint(), image.toSize()).contains(crop.pixelRect()));
    QVERIFY(same(got.width() / got.height(), proportions.width() / proportions.height()));
}

// Outside input is refused before it is decoded when it says it is too large, and the decoder
// may allocate no more than a picture of 100 megapixels needs: a file of a few bytes that
// declares huge dimensions costs neither time nor memory.
void TestOwnPictures::decodeLimits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("onlyJpegAndPng");
    QTest::addColumn<QSize>("size"); // invalid: refused
    QTest::addColumn<QString>("error");

    const QImage small = bands(QSize(60, 40), Qt::red, Qt::green, Qt::blue);
    QTest::newRow("a small PNG") << encoded(small, "png") << true << QSize(60, 40) << QString();
    QTest::newRow("a small JPEG") << encoded(small, "jpeg") << true << QSize(60, 40) << QString();
    // With JPEG and PNG as the only formats, BMP bytes are refused even though the image decoder
    // could read them. The next row passes an empty list, which accepts any format.
    QTest::newRow("a BMP where only JPEG and PNG are read")
            << encoded(small, "bmp") << true << QSize() << QStringLiteral("not a picture");
    QTest::newRow("a BMP from the file dialog")
            << encoded(small, "bmp") << false << QSize(60, 40) << QString();
    // 100000 × 100000 is 10 000 000 000 pixels, far past the limit.
    QTest::newRow("PNG declaring 100000 x 100000")
            << pngDeclaring(100000, 100000) << true << QSize()
            << QStringLiteral("larger than 100 megapixels (100000 × 100000 pixels)");
    // 10001 × 10000 = 100 010 000 pixels, just over 100 000 000. The limit is exceeded by a single
    // column.
    QTest::newRow("PNG declaring a row over 100 megapixels")
            << pngDeclaring(10001, 10000) << true << QSize()
            << QStringLiteral("larger than 100 megapixels (10001 × 10000 pixels)");
    // 10000 × 10000 is exactly 100 000 000 pixels, so the limit is inclusive. The file holds no
    // image data, so the decode reports it as damaged.
    QTest::newRow("PNG of exactly 100 megapixels passes the limits, and is found short")
            << pngDeclaring(10000, 10000) << true << QSize() << QStringLiteral("damaged");
    QTest::newRow("JPEG declaring 60000 x 60000")
            << jpegDeclaring(60000, 60000) << true << QSize()
            << QStringLiteral("larger than 100 megapixels (60000 × 60000 pixels)");
    // The dimensions pass the pixel limit, yet the refusal comes from the size of the buffer the
    // decoder would need.
    QTest::newRow("progressive JPEG of 100 megapixels: the decoder's buffer over the limit")
            << progressiveJpegDeclaring(10000, 10000) << true << QSize()
            << QStringLiteral("too large to open (10000 × 10000 pixels)");
    // Sixteen bits per channel with PNG colour type 6 (RGBA) means 8 bytes per pixel. That is 800
    // 000 000 bytes for the whole picture, which the allocation limit refuses.
    QTest::newRow("16-bit PNG of 100 megapixels: over the allocation limit")
            << pngDeclaring(10000, 10000, 16, 6) << true << QSize()
            << QStringLiteral("too large to open");
    QTest::newRow("PNG cut short after its header")
            << pngDeclaring(64, 64) << true << QSize() << QStringLiteral("damaged");
    // Only the first 120 bytes of a valid JPEG are kept, so its header ends early.
    QTest::newRow("JPEG cut short in its header")
            << encoded(small, "jpeg").left(120) << true << QSize() << QStringLiteral("damaged");
    QTest::newRow("text") << QByteArray("1 Bull\r\n0 Cow\r\n") << true << QSize()
                          << QStringLiteral("not a picture");
    QTest::newRow("nothing") << QByteArray() << true << QSize() << QStringLiteral("not a picture");
}

void TestOwnPictures::decodeLimits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, onlyJpegAndPng);
    QFETCH(QSize, size);
    QFETCH(QString, error);

    const qint64 memoryBefore = peakMemory();
    QElapsedTimer clock;
    clock.start();
    // An empty list places no restriction on formats.
    const QList<QByteArray> formats =
            onlyJpegAndPng ? QList<QByteArray> {"jpeg", "png"} : QList<QByteArray> {};
    const PictureReader::Result read = PictureReader::decode(bytes, formats);

    // A null image and an invalid expected size must go together: each row either yields a picture
    // or is refused.
    QCOMPARE(read.image.isNull(), !size.isValid());
    if (size.isValid())
        QCOMPARE(read.image.size(), size);
    if (error.isEmpty()) {
        QCOMPARE(read.error, QString());
        // A successful decode must produce an opaque image, even from PNG.
        QVERIFY(!read.image.hasAlphaChannel());
    } else {
        // The check is containment, not equality, so the message may carry more text around the
        // expected phrase.
        QVERIFY2(read.error.contains(error), qPrintable(read.error));
    }
    // Nothing near the declared size was decoded or even allocated.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    // 64 MiB is far below what any picture near the declared sizes would take.
    QVERIFY2(peakMemory() - memoryBefore < 64 * MiB,
             qPrintable(QString::number((peakMemory() - memoryBefore) / MiB)));
}

// Only the twenty fixed names are read; any JPEG or PNG of any size fills its slot, cut about
// its centre. What its headers show cannot be shown is named in a problem at once; a picture
// found damaged only when decoded leaves the bundled photograph. Either way, never an empty
// slot.
void TestOwnPictures::folderPictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Placed>("placed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("animal");
    QTest::addColumn<QColor>("shown"); // invalid: the bundled photograph
    QTest::addColumn<QString>("problem");

    // Wide bands: only the middle one is left in the goose's tall slot, about the centre.
    const QImage wide = bands(QSize(3000, 1000), Qt::red, Qt::green, Qt::blue);
    // Tall bands turned on their side: the bull's wide slot keeps the middle band.
    QImage tall(400, 1500, QImage::Format_RGB32);
    {
        // The painter lives in its own block so it has finished with the image before the image is
        // encoded below.
        QPainter painter(&tall);
        // Three bands of 500 rows each. The middle one, yellow, is the colour the bull's slot must
        // show.
        painter.fillRect(0, 0, 400, 500, Qt::red);
        painter.fillRect(0, 500, 400, 500, Qt::yellow);
        painter.fillRect(0, 1000, 400, 500, Qt::blue);
    }
    const QColor green(Qt::green);
    const QColor none;
    QTest::newRow("7.png, wide, cut about its centre")
            << QStringLiteral("7.png") << Placed::File << encoded(wide, "png") << 7 << green
            << QString();
    QTest::newRow("1.jpg, tall, cut about its centre")
            << QStringLiteral("1.jpg") << Placed::File << encoded(tall, "jpeg") << 1
            << QColor(Qt::yellow) << QString();
    // EXIF orientation 6 asks for a quarter turn. The 600×300 stored picture is shown tall, and
    // the bull's wide slot keeps the middle yellow band.
    QTest::newRow("1.jpg from a phone held upright, turned as its tag says")
            << QStringLiteral("1.jpg") << Placed::File
            << withOrientation(
                       encoded(bands(QSize(600, 300), Qt::red, Qt::yellow, Qt::blue), "jpeg"), 6)
            << 1 << QColor(Qt::yellow) << QString();
    // A 7×5 picture must be scaled up to fill its slot, not shown small.
    QTest::newRow("20.jpg, far smaller than its slot")
            << QStringLiteral("20.jpg") << Placed::File
            << encoded(filledImage(QSize(7, 5), Qt::magenta), "jpeg") << 20 << QColor(Qt::magenta)
            << QString();
    // The content decides the format, not the extension, so JPEG bytes under a .png name are
    // shown.
    QTest::newRow("5.png holding a JPEG") << QStringLiteral("5.png") << Placed::File
                                          << encoded(filledImage(QSize(80, 60), Qt::cyan), "jpeg")
                                          << 5 << QColor(Qt::cyan) << QString();
    // The fixed names are exact: lower-case, no leading zero, and only .jpg or .png. Each of these
    // three rows leaves slot 5 alone and reports nothing.
    QTest::newRow("5.jpeg is not one of the names")
            << QStringLiteral("5.jpeg") << Placed::File << encoded(wide, "jpeg") << 5 << none
            << QString();
    QTest::newRow("05.jpg is not one of the names")
            << QStringLiteral("05.jpg") << Placed::File << encoded(wide, "jpeg") << 5 << none
            << QString();
    QTest::newRow("5.JPG is not one of the names")
            << QStringLiteral("5.JPG") << Placed::File << encoded(wide, "jpeg") << 5 << none
            << QString();
    // The bytes begin like a JPEG but the rest is not a valid header. The fault is named while the
    // folder is read.
    QTest::newRow("a corrupt 3.jpg")
            << QStringLiteral("3.jpg") << Placed::File << QByteArray("\xFF\xD8\xFF garbage", 12)
            << 3 << none << QStringLiteral("3.jpg: the picture is damaged");
    // The header passes every check, so no problem is listed. The later decode fails, and the slot
    // keeps the bundled photograph.
    QTest::newRow("a PNG cut short after its header: damaged only when decoded")
            << QStringLiteral("2.png") << Placed::File << pngDeclaring(64, 64) << 2 << none
            << QString();
    QTest::newRow("a BMP named 4.png")
            << QStringLiteral("4.png") << Placed::File << encoded(wide, "bmp") << 4 << none
            << QStringLiteral("4.png: it is not a picture this program can read");
    QTest::newRow("8.jpg declaring 60000 x 60000")
            << QStringLiteral("8.jpg") << Placed::File << jpegDeclaring(60000, 60000) << 8 << none
            << QStringLiteral("8.jpg: the picture is larger than 100 megapixels");
    QTest::newRow("9.jpg is a folder")
            << QStringLiteral("9.jpg") << Placed::Directory << QByteArray() << 9 << none
            << QStringLiteral("9.jpg: it is not a file");
    // The file is grown to one byte past OwnPictureFiles::MaxFileSize without data, so only its
    // size can cause the refusal.
    QTest::newRow("11.jpg over 50 MiB")
            << QStringLiteral("11.jpg") << Placed::Sparse << QByteArray() << 11 << none
            << QStringLiteral("11.jpg: the file is larger than 50 MiB");
#ifdef Q_OS_UNIX
    // Opening a pipe for reading would wait for a writer. This row expects a problem instead of a
    // hang, so the kind of file must be checked before any open.
    QTest::newRow("10.png is a pipe, never waited on")
            << QStringLiteral("10.png") << Placed::Fifo << QByteArray() << 10 << none
            << QStringLiteral("10.png: it is not a file");
#endif
}

void TestOwnPictures::folderPictures()
{
    QFETCH(QString, name);
    QFETCH(Placed, placed);
    QFETCH(QByteArray, bytes);
    QFETCH(int, animal);
    QFETCH(QColor, shown);
    QFETCH(QString, problem);

    const WorkDir dir;
    QVERIFY(dir.entered());
    // The folder must not exist yet. A leftover from another row would make mkdir fail here.
    QVERIFY(QDir().mkdir(Folder));
    const QString path = inFolder(name);
    switch (placed) {
    case Placed::File:
        QVERIFY(writeFile(path, bytes));
        break;
    case Placed::Directory:
        QVERIFY(QDir().mkdir(path));
        break;
    case Placed::Sparse: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize extends the file without writing, so a file over 50 MiB costs almost no time to
        // make.
        QVERIFY(file.resize(OwnPictureFiles::MaxFileSize + 1));
        break;
    }
    case Placed::Fifo:
#ifdef Q_OS_UNIX
        // Named pipes exist only on Unix. Elsewhere the Fifo row is never added, so this case does
        // nothing.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
        break;
    }

    // The store is made only after the folder is prepared, and loadFolder reads it explicitly.
    PicturesFixture p;
    const QStringList problems = p.store.loadFolder();
    // Each row expects at most one problem, matched by its start so the message may continue with
    // detail.
    QCOMPARE(problems.size(), problem.isEmpty() ? 0 : 1);
    QVERIFY2(problems.isEmpty() || problems.first().startsWith(problem),
             qPrintable(problems.join(QLatin1Char('\n'))));
    // Slots run from 1 to WindowState::AnimalCount. Every slot but the row's own must stay at its
    // bundled photograph.
    for (int other = 1; other <= WindowState::AnimalCount; ++other) {
        if (other != animal)
            QVERIFY2(!p.store.isReplaced(other), qPrintable(QString::number(other)));
    }
    QCOMPARE(p.store.isReplaced(animal), shown.isValid());
    // A picture read from the folder already matches the folder, so it is never unsaved.
    QVERIFY(!p.store.isUnsaved(animal));
    if (shown.isValid()) {
        const QImage picture = p.store.picture(animal);
        // The kept picture is twice the slot's size whatever the source size, so a 7×5 source is
        // scaled up too.
        QCOMPARE(picture.size(), p.store.slotSize(animal) * 2);
        // Filled to every corner with the colour of the middle.
        const QRect r = picture.rect().adjusted(2, 2, -2, -2);
        for (const QPoint at :
             {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight(), r.center()})
            QVERIFY2(near(picture.pixelColor(at), shown),
                     qPrintable(picture.pixelColor(at).name() + QLatin1Char(' ') + shown.name()));
    }
    // Reading changes nothing in the folder.
    if (placed == Placed::File)
        QCOMPARE(readFile(path), bytes);
}

// The file written for a slot is a JPEG of twice the slot's size, whatever the photo's.
void TestOwnPictures::savedFilesAreJpegsAtTwiceTheSlot_data()
{
    QTest::addColumn<int>("animal");
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QSize>("saved");
    // The saved size is twice the slot: the bull's slot is 436×258, the duck's 250×296, the cat's
    // 417×332 (the proportions used in cropFrame), and the dog's 408×404.
    QTest::newRow("bull, wide slot, from a camera photo")
            << 1 << QSize(4000, 3000) << QSize(872, 516);
    QTest::newRow("duck, tall slot, from a wide photo") << 3 << QSize(1200, 500) << QSize(500, 592);
    QTest::newRow("cat, from a small photo") << 5 << QSize(200, 150) << QSize(834, 664);
    QTest::newRow("dog, almost square") << 15 << QSize(900, 900) << QSize(816, 808);
}

void TestOwnPictures::savedFilesAreJpegsAtTwiceTheSlot()
{
    QFETCH(int, animal);
    QFETCH(QSize, photo);
    QFETCH(QSize, saved);

    const WorkDir dir;
    QVERIFY(dir.entered());
    PicturesFixture p;
    // Choosing a photo marks the slot unsaved until saveFolder succeeds.
    p.store.use(animal, bands(photo, Qt::red, Qt::darkGreen, Qt::blue));
    QVERIFY(p.store.isUnsaved(animal));
    // An empty string means the save succeeded; any text is the failure message.
    QCOMPARE(p.store.saveFolder(), QString());
    QVERIFY(!p.store.isUnsaved(animal));

    // The saved name is always .jpg, whatever the source.
    const QString path = inFolder(QString::number(animal) + QStringLiteral(".jpg"));
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), saved);
    const qint64 bytes = QFileInfo(path).size();
    // The bounds show a real JPEG encode: neither an empty file nor an oversized one.
    QVERIFY2(bytes > 1000 && bytes < 400 * 1024, qPrintable(QString::number(bytes)));
    // Only the one changed slot is written, so the folder holds exactly that file.
    QCOMPARE(QDir(Folder).entryList(QDir::Files), QStringList {QFileInfo(path).fileName()});

    // Loaded back, it is the picture that was shown.
    const QImage kept = p.store.picture(animal);
    // Loading back must report no problems and replace the shown picture with what was written.
    QVERIFY(p.store.loadFolder().isEmpty());
    const QImage loaded = p.store.picture(animal);
    QCOMPARE(loaded.size(), saved);
    // The samples are four pixels in from two corners, plus the centre. They are compared within
    // tolerance, because JPEG changes colours slightly.
    for (const QPoint at : {QPoint(4, 4), loaded.rect().center(), QPoint(saved.width() - 5, 4)})
        QVERIFY(near(loaded.pixelColor(at), kept.pixelColor(at)));
}

// Saving writes the chosen slots and removes the restored ones, each under its fixed names
// only; files it has no business with stay, and with nothing changed nothing is written.
void TestOwnPictures::savingTouchesOnlyTheChangedSlotsNames()
{
    const WorkDir dir;
    QVERIFY(dir.entered());
    {
        PicturesFixture p;
        // With nothing changed, the save must not even make the folder.
        QCOMPARE(p.store.saveFolder(), QString());
        QVERIFY(!QFileInfo::exists(Folder));
    }

    QVERIFY(QDir().mkdir(Folder));
    const QByteArray png = encoded(filledImage(QSize(50, 50), Qt::yellow), "png");
    const QByteArray jpeg = encoded(filledImage(QSize(50, 50), Qt::yellow), "jpeg");
    // Slot 3 has both a .jpg and a .png, so restoring it must remove both names. 5.jpeg is no
    // fixed name and must survive.
    for (const char *name : {"7.png", "3.jpg", "3.png", "5.jpeg"})
        QVERIFY(writeFile(inFolder(QString::fromLatin1(name)), png));
    // Slot 12 is loaded but never changed, so its file must stay byte for byte as written.
    QVERIFY(writeFile(inFolder(QStringLiteral("12.jpg")), jpeg));
    QVERIFY(writeFile(inFolder(QStringLiteral("notes.txt")), "x"));

    PicturesFixture p;
    QVERIFY(p.store.loadFolder().isEmpty());
    // Slot 3 counts as replaced even with two files present; slot 5 is not, because 5.jpeg is
    // ignored.
    QVERIFY(p.store.isReplaced(3) && p.store.isReplaced(7) && p.store.isReplaced(12));
    QVERIFY(!p.store.isReplaced(5));
    p.store.use(7, filledImage(QSize(100, 100), Qt::blue));
    // Restoring returns the slot to its bundled photograph and marks its files for removal at the
    // next save.
    p.store.restore(3);
    QVERIFY(!p.store.isReplaced(3));
    QCOMPARE(p.store.saveFolder(), QString());

    QStringList left = QDir(Folder).entryList(QDir::Files);
    left.sort();
    // 3.jpg and 3.png are gone, 7.png became 7.jpg, and the files the store has no name for stay.
    QCOMPARE(left, (QStringList {QStringLiteral("12.jpg"), QStringLiteral("5.jpeg"),
                                 QStringLiteral("7.jpg"), QStringLiteral("notes.txt")}));
    QCOMPARE(readFile(inFolder(QStringLiteral("12.jpg"))), jpeg); // untouched, not re-encoded
    QCOMPARE(readFile(inFolder(QStringLiteral("notes.txt"))), QByteArray("x"));
    QVERIFY(p.store.loadFolder().isEmpty());
    // The reloaded slot 7 shows the blue chosen before saving, not the yellow it had.
    QVERIFY(near(p.store.picture(7).pixelColor(10, 10), Qt::blue));
}

// A name in the folder that is a link is replaced by the new file; what it pointed to, outside
// the folder, is never written.
void TestOwnPictures::savingReplacesALinkInsteadOfFollowingIt()
{
#ifndef Q_OS_UNIX
    QSKIP("links of this kind are a Unix matter");
#else
    const WorkDir dir;
    QVERIFY(dir.entered());
    QVERIFY(QDir().mkdir(Folder));
    // The target sits in the working directory, outside the folder.
    const QString outside = QDir(dir.path()).filePath(QStringLiteral("precious.txt"));
    QVERIFY(writeFile(outside, "keep me"));
    QVERIFY(QFile::link(outside, inFolder(QStringLiteral("5.jpg"))));
    // Slot 6 is never loaded or changed before it is restored, yet restoring it still removes its
    // link.
    QVERIFY(QFile::link(outside, inFolder(QStringLiteral("6.png"))));

    PicturesFixture p;
    p.store.use(5, filledImage(QSize(100, 100), Qt::blue));
    p.store.restore(6);
    QCOMPARE(p.store.saveFolder(), QString());

    // The link's target keeps its text, so neither the write nor the removal went through a link.
    QCOMPARE(readFile(outside), QByteArray("keep me"));
    const QFileInfo saved(inFolder(QStringLiteral("5.jpg")));
    QVERIFY(!saved.isSymLink());
    // 834×664 is twice the cat's 417×332 slot, proving a real picture now stands under the name.
    QCOMPARE(QImageReader(saved.filePath()).size(), QSize(834, 664));
    QVERIFY(!QFileInfo(inFolder(QStringLiteral("6.png"))).isSymLink());
    // The link itself is gone, not only its target left unchanged.
    QVERIFY(!QFileInfo::exists(inFolder(QStringLiteral("6.png"))));
#endif
}

// When the folder cannot be made, the save says so and keeps the changes for the next save.
void TestOwnPictures::aFailedSaveKeepsTheChanges()
{
    const WorkDir dir;
    QVERIFY(dir.entered());
    // A regular file at the folder's path makes creating the folder fail.
    QVERIFY(writeFile(Folder, "a file where the folder goes"));
    PicturesFixture p;
    p.store.use(5, filledImage(QSize(100, 100), Qt::blue));

    const QString failed = p.store.saveFolder();
    QVERIFY2(failed.contains(QStringLiteral("could not be made")), qPrintable(failed));
    // The message names the working directory in the platform's own separators.
    QVERIFY(failed.contains(QDir::toNativeSeparators(dir.path())));
    // Both marks survive the failure, so the next save still writes slot 5.
    QVERIFY(p.store.isUnsaved(5));
    QVERIFY(p.store.isReplaced(5));

    // With the blocking file gone, a second save succeeds from the kept changes.
    QVERIFY(QFile::remove(Folder));
    QCOMPARE(p.store.saveFolder(), QString());
    QVERIFY(!p.store.isUnsaved(5));
    QVERIFY(QFileInfo::exists(inFolder(QStringLiteral("5.jpg"))));
}

// The pictures travel with the names: saving the list writes them, loading it shows them, a
// built-in language shows the bundled photographs; a list without the folder loads as before.
void TestOwnPictures::picturesGoWithTheExtraList()
{
    const WorkDir dir;
    QVERIFY(dir.entered());
    PicturesFixture p;
    FormFixture &f = *p.f;
    renameRow(f, 5, QStringLiteral("Whiskers"));
    p.store.use(5, filledImage(QSize(600, 400), Qt::blue));
    QVERIFY(p.store.isReplaced(5)); // shown at once, as a rename is

    // The Extra list and the picture folder are saved by one command, with no message on success.
    f.form.MenuClick(MenuId::SaveExtra);
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(QFileInfo::exists(ExtraFileName));
    QVERIFY(QFileInfo::exists(inFolder(QStringLiteral("5.jpg"))));
    QVERIFY(!p.store.isUnsaved(5));

    // Choosing a built-in language shows the bundled photographs and that language's names.
    f.form.MenuClick(MenuId::English);
    QVERIFY(!p.store.isReplaced(5));
    QCOMPARE(f.state().AnimalNames[5], QStringLiteral("Cat"));

    // Loading the Extra list brings back both the name and the saved picture.
    f.form.MenuClick(MenuId::LoadExtra);
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.state().AnimalNames[5], QStringLiteral("Whiskers"));
    QVERIFY(p.store.isReplaced(5));
    QVERIFY(near(p.store.picture(5).pixelColor(20, 20), Qt::blue));

    f.form.MenuClick(MenuId::Italian);
    QVERIFY(!p.store.isReplaced(5));

    // The same list without its folder: names as before, no pictures, no message.
    QVERIFY(QDir(Folder).removeRecursively());
    // A list whose folder is missing still loads its names and keeps Extra as the language,
    // silently.
    f.form.MenuClick(MenuId::LoadExtra);
    QVERIFY(f.dialogs.messages.isEmpty());
    QCOMPARE(f.state().AnimalNames[5], QStringLiteral("Whiskers"));
    QCOMPARE(f.state().menus[MenuId::Language].caption, QStringLiteral("Language : Extra"));
    for (int animal = 1; animal <= WindowState::AnimalCount; ++animal)
        QVERIFY(!p.store.isReplaced(animal));
}

// One message names every picture that cannot be shown; the list itself loads, and the
// others show.
void TestOwnPictures::aBrokenPictureIsReportedAndTheListStillLoads()
{
    const WorkDir dir;
    QVERIFY(dir.entered());
    PicturesFixture p;
    FormFixture &f = *p.f;
    // No picture has changed, so this save writes only the list. The mkdir that follows succeeds
    // only because no folder was made.
    f.form.MenuClick(MenuId::SaveExtra);
    QVERIFY(QDir().mkdir(Folder));
    // Sixteen bytes: a PNG signature followed by text.
    const QByteArray broken("\x89PNG\r\n\x1a\n broken", 16);
    QVERIFY(writeFile(inFolder(QStringLiteral("2.png")), broken));
    // PNG content under a .jpg name, declaring a picture over the pixel limit.
    QVERIFY(writeFile(inFolder(QStringLiteral("6.jpg")), pngDeclaring(100000, 100000)));
    // A valid picture in slot 9, which must still show beside the broken ones.
    QVERIFY(writeFile(inFolder(QStringLiteral("9.jpg")),
                      encoded(filledImage(QSize(30, 30), Qt::red), "jpeg")));

    f.form.MenuClick(MenuId::LoadExtra);
    QCOMPARE(f.state().menus[MenuId::Language].caption, QStringLiteral("Language : Extra"));
    QCOMPARE(f.dialogs.messages.size(), 1);
    const ScriptedDialogs::Shown &message = f.dialogs.messages.constFirst();
    QCOMPARE(message.title, QStringLiteral("Extra language"));
    // The message's lines are separated by carriage returns.
    const QStringList lines = message.prompt.split(QLatin1Char('\r'));
    QVERIFY2(lines.first().contains(QStringLiteral("BarnyvaleExtra")), qPrintable(lines.first()));
    // Four lines: the first names the folder, and the last two name the broken pictures in slot
    // order, 2 before 6.
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[2].startsWith(QStringLiteral("2.png: ")), qPrintable(lines[2]));
    QVERIFY2(
            lines[3].startsWith(QStringLiteral("6.jpg: the picture is larger than 100 megapixels")),
            qPrintable(lines[3]));
    QVERIFY(!p.store.isReplaced(2));
    QVERIFY(!p.store.isReplaced(6));
    QVERIFY(p.store.isReplaced(9));
    // Reporting a broken picture leaves its file untouched.
    QCOMPARE(readFile(inFolder(QStringLiteral("2.png"))), broken);
}

// A save refused for too few checked animals writes no picture; a load that finds no list
// changes no picture.
void TestOwnPictures::refusedOrFailedCommandsLeaveThePictures()
{
    const WorkDir dir;
    QVERIFY(dir.entered());
    PicturesFixture p;
    FormFixture &f = *p.f;
    p.store.use(5, filledImage(QSize(600, 400), Qt::blue));
    // Inverting and then checking slot 5 leaves too few animals checked, so the save is refused.
    f.form.MenuClick(MenuId::Invert);
    f.state().nameList.setChecked(5, true);
    f.form.MenuClick(MenuId::SaveExtra);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QCOMPARE(f.dialogs.messages.constFirst().title, QStringLiteral("ATTENTION"));
    // The refused save made no folder and wrote no picture, so slot 5 keeps its unsaved change.
    QVERIFY(!QFileInfo::exists(Folder));
    QVERIFY(p.store.isUnsaved(5));

    // No list was ever saved, so the load finds nothing. Its message is the second one shown.
    f.form.MenuClick(MenuId::LoadExtra);
    QCOMPARE(f.dialogs.messages.size(), 2);
    QVERIFY(f.dialogs.messages.constLast().prompt.startsWith(QStringLiteral("File not found")));
    // The failed load keeps the chosen picture, and it is still unsaved.
    QVERIFY(p.store.isReplaced(5));
    QVERIFY(p.store.isUnsaved(5));
}

// Builds the application object that Qt Test needs and runs every private slot in declaration
// order.
QTEST_MAIN(TestOwnPictures)
#include "tst_ownpictures.moc"
