// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QImage>

class CropView;
class QLabel;
class QPushButton;
class QSlider;

// Where the parent chooses the part of a photograph that a picture slot shows: a frame of
// the slot's proportions over the photograph, a zoom, and the result as the game will show it.
class CropDialog : public QDialog
{
    Q_OBJECT

public:
    // photo not null; size: the picture's size as it is kept, in the slot's proportions.
    CropDialog(const QImage &photo, QSize size, const QString &slotName, QWidget *parent = nullptr);

    CropView *view() const { return m_view; }
    QSlider *zoomSlider() const { return m_zoom; }
    QPushButton *useButton() const { return m_use; }
    // The part inside the frame at the picture's size.
    QImage result() const;

private:
    void showZoom();
    void showPreview();

    QSize m_size;
    CropView *m_view;
    QSlider *m_zoom;
    QLabel *m_preview;
    QPushButton *m_use;
};
