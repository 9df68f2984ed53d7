// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bytes as one picture in the folder beside the Extra list: loading the folder names it
// in one problem, or shows it filled to twice its slot's size (or, found damaged when decoded,
// the bundled photograph), and never writes anything. The first byte picks the slot (1..20), the
// name ("n.jpg", or "n.png" with its top bit set) and, with bit 6, whether the shown picture is
// then used on another slot and saved. Runs in a temporary directory of its own.

#include "form/seams.h"
#include "form/windowstate.h"
#include "parents/ownpicturestore.h"
#include "vocabulary/ownpictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
class FixedMeasure : public TextMeasure
{
public:
    QSizeF textSize(const QString &text, const FontSpec &font) const override
    {
        return {text.size() * font.size * 10, lineHeight(font)};
    }
    double lineHeight(const FontSpec &font) const override { return font.size * 20 * 1.16; }
};

const QString Folder = QString::fromLatin1(OwnPictureFiles::FolderName);

void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "pictures invariant broken: %s\n", what);
        std::abort();
    }
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void checkShown(const OwnPictureStore &store, int animal)
{
    const QImage picture = store.picture(animal);
    require(picture.size() == store.savedSize(animal), "a picture not at twice its slot's size");
    require(!picture.hasAlphaChannel(), "a picture with holes in it");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static QTemporaryDir directory;
    if (!directory.isValid() || !QDir::setCurrent(directory.path()) || !QDir().mkdir(Folder)) {
        std::fprintf(stderr, "no temporary directory to fuzz in\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int animal = data[0] % WindowState::AnimalCount + 1;
    const QString name = OwnPictureFiles::readNames(animal).value((data[0] & 0x80) ? 1 : 0);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QDir folder(Folder);
    for (const QString &left : folder.entryList(QDir::Files))
        folder.remove(left);
    const QString path = folder.filePath(name);
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(),
                "cannot write the picture");
    }

    const FixedMeasure measure;
    const WindowState state(measure);
    OwnPictureStore store(state);
    const QStringList problems = store.loadFolder();

    require(problems.size() <= 1, "more than one problem from one file");
    // A file passed at loading may still fail when decoded, and then shows nothing of its own.
    require(problems.isEmpty() || !store.isReplaced(animal), "a refused file is shown");
    require(problems.isEmpty() || problems.first().startsWith(name + QStringLiteral(": ")),
            "a problem that does not name its file");
    for (int other = 1; other <= WindowState::AnimalCount; ++other)
        require(other == animal || !store.isReplaced(other), "a slot shows a file it has not");
    require(readFile(path) == bytes, "loading changed the file");
    require(folder.entryList(QDir::Files) == QStringList {name}, "loading wrote to the folder");
    if (!store.isReplaced(animal))
        return 0;
    checkShown(store, animal);

    // Used on another slot of other proportions and saved, it is a JPEG of that slot's size.
    if (data[0] & 0x40) {
        const int other = animal % WindowState::AnimalCount + 1;
        store.use(other, store.picture(animal));
        checkShown(store, other);
        require(store.saveFolder().isEmpty(), "the save failed");
        QImageReader saved(folder.filePath(OwnPictureFiles::savedName(other)));
        require(saved.format() == "jpeg" && saved.size() == store.savedSize(other),
                "the saved file is not a JPEG of twice the slot's size");
    }
    return 0;
}
