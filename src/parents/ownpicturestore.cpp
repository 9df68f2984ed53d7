// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ownpicturestore.h"

#include "form/windowstate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <utility>

namespace {
// JPEG and PNG only: the folder is outside input, and other decoders are not needed there.
const QList<QByteArray> FolderFormats = {QByteArrayLiteral("jpeg"), QByteArrayLiteral("png")};
constexpr int JpegQuality = 90;

// The folder's absolute path is worked out afresh on each call from the current directory.
QString inFolder(const QString &name)
{
    return OwnPictureStore::folderPath() + QLatin1Char('/') + name;
}

// Removes what the name stands for in the folder: a link itself, never where it points.
bool removeName(const QString &path, QString *error)
{
    const QFileInfo info(path);
    // exists() follows a link, so a dangling link reads as absent, but isSymLink() still catches
    // it. Only a name with nothing at all behind it counts as already removed.
    if (!info.exists() && !info.isSymLink())
        return true;
    QFile file(path);
    if (file.remove())
        return true;
    *error = file.errorString();
    return false;
}

bool writeJpeg(const QString &path, const QImage &picture, QString *error)
{
    // Written anew, so a link of that name is replaced rather than followed out of the folder.
    if (QFileInfo(path).isSymLink() && !removeName(path, error))
        return false;
    // QSaveFile writes beside the target and replaces it only on commit, so a failed write leaves
    // any earlier file of the slot as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(JpegQuality);
    if (!writer.write(picture)) {
        *error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    // flush() first: commit() alone can miss a write that failed on a full disk.
    if (!file.flush() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
} // namespace

OwnPictureStore::OwnPictureStore(const WindowState &state, QObject *parent)
    : QObject(parent), m_state(state)
{}

QSize OwnPictureStore::slotSize(int animal) const
{
    const Picture &picture = m_state.Image1(animal);
    return QSize(int(picture.width / WindowState::TwipsPerPixel),
                 int(picture.height / WindowState::TwipsPerPixel));
}

OwnPictureStore::Slot &OwnPictureStore::slot(int animal) const
{
    Q_ASSERT(animal >= 1 && animal <= WindowState::AnimalCount);
    // Index 0 is never used, so animals 1 to 20 index the array directly. The assert runs only in
    // debug builds, and at() still throws past the end.
    return m_slots.at(std::size_t(animal));
}

QImage OwnPictureStore::picture(int animal) const
{
    Slot &s = slot(animal);
    if (!s.file.isEmpty()) {
        // The name is cleared before decoding, so a file that fails is never tried again. filled()
        // of a null image is null, and from then on the bundled photograph shows.
        const QString file = std::exchange(s.file, QString());
        s.picture = PictureReader::filled(
                PictureReader::readFile(inFolder(file), FolderFormats, savedSize(animal)).image,
                savedSize(animal));
    }
    return s.picture;
}

bool OwnPictureStore::isUnsaved(int animal) const
{
    return slot(animal).change != Change::None;
}

void OwnPictureStore::use(int animal, const QImage &picture)
{
    const QImage kept = PictureReader::filled(picture, savedSize(animal));
    if (kept.isNull())
        return;
    // The file name is dropped too, so a folder picture that has not yet been decoded cannot later
    // replace the chosen one.
    slot(animal) = {kept, QString(), Change::Write};
    Q_EMIT changed(animal);
}

void OwnPictureStore::restore(int animal)
{
    // A null picture makes isReplaced() false at once; the files go only when the list is saved.
    slot(animal) = {QImage(), QString(), Change::Remove};
    Q_EMIT changed(animal);
}

QString OwnPictureStore::folderPath()
{
    return QDir::current().absoluteFilePath(QString::fromLatin1(OwnPictureFiles::FolderName));
}

QStringList OwnPictureStore::loadFolder()
{
    QStringList problems;
    for (int animal = 1; animal <= WindowState::AnimalCount; ++animal) {
        Slot &s = slot(animal);
        // Reloading throws away any unsaved choice for the slot.
        s = Slot();
        // Only the slot's own fixed names; the first one present is the slot's file.
        for (const QString &name : OwnPictureFiles::readNames(animal)) {
            const QFileInfo info(inFolder(name));
            if (!info.exists() && !info.isSymLink())
                continue;
            // Only the headers are checked here; the full decode waits until picture() is first
            // called.
            if (const QString why = PictureReader::check(info.filePath(), FolderFormats);
                !why.isEmpty())
                problems.append(name + QStringLiteral(": ") + why);
            else
                s.file = name;
            // The loop stops at the first name present, even when that file fails its check. A
            // later name of the slot is then not looked at, and the slot shows the bundled
            // photograph.
            break;
        }
    }
    Q_EMIT changed(0);
    return problems;
}

void OwnPictureStore::forget()
{
    m_slots.fill(Slot());
    Q_EMIT changed(0);
}

QString OwnPictureStore::saveFolder()
{
    bool any = false;
    for (int animal = 1; animal <= WindowState::AnimalCount; ++animal)
        any = any || isUnsaved(animal);
    // With nothing pending, no folder is made and no message is returned.
    if (!any)
        return {};

    const QString folder = folderPath();
    // mkdir makes only the last level of the path, and it fails when a file of that name is in the
    // way.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        return QStringLiteral("The folder for the pictures could not be made:\r\r%1")
                .arg(QDir::toNativeSeparators(folder));

    QStringList failed;
    for (int animal = 1; animal <= WindowState::AnimalCount; ++animal) {
        Slot &s = slot(animal);
        QString error;
        bool done = true;
        if (s.change == Change::Write) {
            // The new picture first; the old PNG of the slot goes only once it is written.
            done = writeJpeg(inFolder(OwnPictureFiles::savedName(animal)), s.picture, &error);
            for (const QString &name : OwnPictureFiles::readNames(animal).mid(1))
                done = done && removeName(inFolder(name), &error);
        } else if (s.change == Change::Remove) {
            // The first removal that fails stops the rest of the slot's names from being removed.
            for (const QString &name : OwnPictureFiles::readNames(animal))
                done = done && removeName(inFolder(name), &error);
        }
        // Only a slot whose work completed loses its pending change. A slot that failed stays
        // unsaved and is tried again at the next save.
        if (done)
            s.change = Change::None;
        else
            failed.append(QStringLiteral("%1 (%2): %3")
                                  .arg(m_state.nameList.text(animal).trimmed(),
                                       OwnPictureFiles::savedName(animal), error));
    }
    if (failed.isEmpty())
        return {};
    return QStringLiteral("The list was saved, but these pictures could not be saved in\r%1:\r\r")
                   .arg(QDir::toNativeSeparators(folder))
           + failed.join(QLatin1Char('\r'));
}
