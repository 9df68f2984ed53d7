// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picturereader.h"
#include "vocabulary/ownpictures.h"

#include <QImage>
#include <QObject>

#include <array>

class WindowState;

// The parent's own pictures in memory: the ones the game shows in place of the bundled
// photographs, and the changes the next save of the Extra list writes to the folder beside
// it. Each picture is kept filled to twice its slot's size, the size it is saved at.
class OwnPictureStore : public QObject, public OwnPictures
{
    Q_OBJECT

public:
    explicit OwnPictureStore(const WindowState &state, QObject *parent = nullptr);

    // In pixels; 1 <= animal <= 20 for these and all below.
    QSize slotSize(int animal) const;
    QSize savedSize(int animal) const { return slotSize(animal) * 2; }

    // The picture shown instead of the bundled photograph; null where that one shows. A
    // picture of the folder is decoded the first time it is asked for, so a list of large
    // photographs loads at once; one that turns out damaged then leaves the bundled one.
    QImage picture(int animal) const;
    bool isReplaced(int animal) const { return !picture(animal).isNull(); }
    // Chosen or restored since the list was last loaded or saved.
    bool isUnsaved(int animal) const;

    // Shows at once, and is written with the next save of the list. A picture of any size
    // fills the slot about its centre; a null one changes nothing.
    void use(int animal, const QImage &picture);
    // The bundled photograph shows again; the next save removes the file.
    void restore(int animal);

    QStringList loadFolder() override;
    void forget() override;
    QString saveFolder() override;

    // The folder in the current directory.
    static QString folderPath();

Q_SIGNALS:
    // A picture that shows changed; 0 for any of them.
    void changed(int animal);

private:
    enum class Change { None, Write, Remove };
    struct Slot
    {
        QImage picture;
        QString file; // of the folder, passed its checks and not yet decoded
        Change change = Change::None;
    };
    Slot &slot(int animal) const;

    const WindowState &m_state;
    mutable std::array<Slot, 21> m_slots; // index 0 unused
};
