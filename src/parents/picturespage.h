// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cropdialog.h"

#include <QHash>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class OwnPictureStore;
class QListWidget;
class QPushButton;
class WindowState;

// The Parents window's page of pictures: the twenty picture slots, each with the photograph
// it shows now and its name in the list. A slot takes a photograph of the parent's own, cut
// to the slot in a crop view, or goes back to the bundled one.
class PicturesPage : public QWidget
{
    Q_OBJECT

public:
    PicturesPage(OwnPictureStore &store, const WindowState &state, QWidget *parent = nullptr);

    QListWidget *slotList() const { return m_slots; }
    QPushButton *chooseButton() const { return m_choose; }
    QPushButton *restoreButton() const { return m_restore; }
    // 1..20, or 0 when no slot is chosen.
    int currentAnimal() const;
    void setCurrentAnimal(int animal);

    // The file dialog, then the crop view for the current slot.
    void choosePhoto();
    // The photograph in the crop view for the current slot; a message when it cannot be used.
    void openPhoto(const QString &path);
    void restore();

    // What is open now, if anything.
    CropDialog *cropDialog() const { return m_crop; }
    QMessageBox *messageBox() const { return m_message; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showSlot(int animal);
    void showAll();
    void showButtons();
    QPixmap thumbnail(int animal);
    void warn(const QString &text);

    OwnPictureStore &m_store;
    const WindowState &m_state;
    QListWidget *m_slots;
    QPushButton *m_choose;
    QPushButton *m_restore;
    QPointer<CropDialog> m_crop;
    QPointer<QMessageBox> m_message;
    QHash<int, QPixmap> m_bundled;
    struct OwnThumbnail
    {
        qint64 cacheKey = 0;
        QPixmap pixmap;
    };
    QHash<int, OwnThumbnail> m_own;
    QString m_lastFolder;
    bool m_stale = true;
};
