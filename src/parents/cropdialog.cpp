// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cropdialog.h"

#include "cropview.h"
#include "picturereader.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The slider runs from 0 to 100. 0 means a zoom of 1 and 100 means the frame's greatest zoom, as
// the valueChanged handler maps it.
constexpr int SliderSteps = 100;
// The picture is kept at twice the slot's size; the preview shows it at half the slot's.
constexpr int KeptScale = 2;
// A kept size of 400 by 300 gives a preview of 100 by 75.
constexpr int PreviewScale = 4;
} // namespace

CropDialog::CropDialog(const QImage &photo, QSize size, const QString &slotName, QWidget *parent)
    : QDialog(parent), m_size(size),
      // Zoomed in all the way, the frame keeps as many pixels as the slot shows at its designed
      // size.
      m_view(new CropView(photo, size, double(size.width()) / KeptScale, this)),
      m_zoom(new QSlider(Qt::Horizontal, this)), m_preview(new QLabel(this)),
      m_use(new QPushButton(QStringLiteral("Use"), this))
{
    setWindowTitle(QStringLiteral("Choose photo – %1").arg(slotName));
    auto *hint = new QLabel(QStringLiteral("Drag the frame to the part of the photo to show. "
                                           "Zoom with the slider or the mouse wheel."),
                            this);
    hint->setWordWrap(true);

    auto *zoomLabel = new QLabel(QStringLiteral("Zoom"), this);
    zoomLabel->setBuddy(m_zoom);
    m_zoom->setRange(0, SliderSteps);
    m_zoom->setAccessibleName(QStringLiteral("Zoom"));
    // The slider is disabled when the frame cannot zoom beyond 1. showZoom also returns early in
    // that case, so it never divides by log(1), which is zero.
    m_zoom->setEnabled(m_view->frame().maxZoom() > 1);
    auto *zoomRow = new QHBoxLayout;
    zoomRow->addWidget(zoomLabel);
    zoomRow->addWidget(m_zoom, 1);

    m_preview->setFixedSize(size / PreviewScale);
    m_preview->setAccessibleName(QStringLiteral("The picture in the game"));
    auto *previewTitle = new QLabel(QStringLiteral("In the game:"), this);
    auto *side = new QVBoxLayout;
    side->addWidget(previewTitle);
    side->addWidget(m_preview);
    side->addStretch(1);

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_view, 1);
    middle->addLayout(side);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_use, QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    // As the default button, Use is the one that Enter presses.
    m_use->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(middle, 1);
    layout->addLayout(zoomRow);
    layout->addWidget(buttons);

    // The slider runs evenly in the logarithm of the zoom, so each step looks alike.
    connect(m_zoom, &QSlider::valueChanged, this, [this](int value) {
        const double most = m_view->frame().maxZoom();
        // With a greatest zoom of 4, value 0 gives 4^0 = 1, value 50 gives 4^0.5 = 2, and value
        // 100 gives 4.
        m_view->setZoom(std::pow(most, double(value) / SliderSteps));
    });
    // frameChanged fires for every change, including changes the slider itself caused; showZoom
    // writes the slider back under a blocker, so this does not loop.
    connect(m_view, &CropView::frameChanged, this, [this] {
        showZoom();
        showPreview();
    });
    // Shown once here because no frameChanged has fired yet.
    showPreview();
    // Focus starts on the view, so the arrow keys and plus and minus act on the frame at once.
    m_view->setFocus();
}

QImage CropDialog::result() const
{
    // Cut from the same frame rectangle as the preview, but at the full kept size rather than a
    // quarter of it.
    return PictureReader::cut(m_view->photo(), m_view->frame().pixelRect(), m_size);
}

void CropDialog::showZoom()
{
    const double most = m_view->frame().maxZoom();
    if (most <= 1)
        return;
    // Without the blocker, setValue would emit valueChanged, and the handler would set the zoom
    // again from the rounded slider position, moving the frame away from what the wheel or keys
    // chose.
    const QSignalBlocker blocker(m_zoom);
    // The inverse of the slider handler: a zoom of 2 with a greatest zoom of 4 gives log 2 / log 4
    // * 100 = 50.
    m_zoom->setValue(
            int(std::lround(std::log(m_view->frame().zoom()) / std::log(most) * SliderSteps)));
}

void CropDialog::showPreview()
{
    m_preview->setPixmap(QPixmap::fromImage(PictureReader::cut(
            m_view->photo(), m_view->frame().pixelRect(), m_size / PreviewScale)));
}
