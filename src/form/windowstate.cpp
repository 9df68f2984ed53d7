// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowstate.h"

#include <QtGlobal>

namespace {
struct Photograph
{
    const char *file;
    int width; // pixels
    int height;
};

// Picture i shows animal i.
constexpr std::array<Photograph, WindowState::AnimalCount> Photographs = {{
        {"bull", 436, 258},    {"cow", 375, 263},   {"duck", 250, 296},  {"egg", 227, 196},
        {"cat", 417, 332},     {"goat", 325, 327},  {"goose", 245, 308}, {"hen", 289, 303},
        {"horse", 403, 278},   {"lamb", 305, 308},  {"mouse", 300, 254}, {"pig", 350, 332},
        {"chick", 224, 265},   {"colt", 320, 298},  {"dog", 408, 404},   {"rabbit", 300, 297},
        {"rooster", 272, 331}, {"sheep", 330, 350}, {"swan", 389, 215},  {"calf", 350, 272},
}};
} // namespace

WindowState::WindowState(const TextMeasure &measure) : surface(&measure)
{
    for (std::size_t i = 1; i < m_labels.size(); ++i)
        m_labels[i] = WordLabel(&measure);

    // The empty slot that stands for no animal.
    m_images[0] = Picture {QString(), 0, 0, 375, 495, false};
    for (int i = 1; i <= AnimalCount; ++i) {
        const Photograph &photo = Photographs[std::size_t(i - 1)];
        Picture &picture = m_images[std::size_t(i)];
        picture.photograph = QStringLiteral(":/pictures/%1.jpg").arg(QLatin1String(photo.file));
        picture.width = photo.width * TwipsPerPixel;
        picture.height = photo.height * TwipsPerPixel;
    }

    // Stacking as the controls were created: the highlight at the bottom, then the labels
    // from 3 to 1, then the pictures from 20 down to the empty slot on top.
    m_zOrder.append({ControlRef::HiLite, 0});
    for (int i = LabelSlots; i >= 1; --i)
        m_zOrder.append({ControlRef::Label, i});
    for (int i = AnimalCount; i >= 0; --i)
        m_zOrder.append({ControlRef::Image, i});
}

WordLabel &WindowState::Label(int i)
{
    Q_ASSERT(i >= 1 && i <= LabelSlots);
    return m_labels.at(std::size_t(i));
}

const WordLabel &WindowState::Label(int i) const
{
    Q_ASSERT(i >= 1 && i <= LabelSlots);
    return m_labels.at(std::size_t(i));
}

Picture &WindowState::Image1(int i)
{
    Q_ASSERT(i >= 0 && i <= AnimalCount);
    return m_images.at(std::size_t(i));
}

const Picture &WindowState::Image1(int i) const
{
    Q_ASSERT(i >= 0 && i <= AnimalCount);
    return m_images.at(std::size_t(i));
}

void WindowState::bringToFront(ControlRef control)
{
    m_zOrder.removeOne(control);
    m_zOrder.append(control);
}
