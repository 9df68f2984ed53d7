// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "menus.h"
#include "vocabulary/namelist.h"

#include <QStringList>

#include <array>

// Everything the window holds: its controls as plain data and the fields of the game.
// Positions and sizes are in twips; nothing here knows of widgets.
class WindowState
{
public:
    explicit WindowState(const TextMeasure &measure);
    WindowState(const WindowState &) = delete;
    WindowState &operator=(const WindowState &) = delete;

    // The client area as designed, and the window's outer size: the client area plus a
    // typical frame, title bar and menu bar. The layout reads these, never the real window.
    static constexpr double ClientWidth = 11880;
    static constexpr double ClientHeight = 8160;
    static constexpr double Width = 12000;
    static constexpr double Height = 8925;
    static constexpr double TwipsPerPixel = 15;
    static constexpr int AnimalCount = 20;
    static constexpr int LabelSlots = 3;

    // 1 <= i <= 3
    WordLabel &Label(int i);
    const WordLabel &Label(int i) const;
    // 0 <= i <= 20
    Picture &Image1(int i);
    const Picture &Image1(int i) const;

    void bringToFront(ControlRef control);
    // Bottom first.
    const QList<ControlRef> &zOrder() const { return m_zOrder; }

    const QString Caption = QStringLiteral("Barnyvale");
    Colour BackColor = Palette::DarkRed;
    TextSurface surface;
    NameList nameList;
    QStringList AnimalList; // the deck: one row " <index>" per animal still to be named
    Shape HiLiteShape;
    Menus menus;

    // The game.
    qint16 CurrentAnimal = 0;
    qint16 DeckPosition = 0;
    qint16 DraggedLabel = 0;
    qint16 LabelCount = 0;
    std::array<QString, AnimalCount + 1> AnimalNames;
    qint32 Mistakes = 0;
    qint32 Shots = 0;

private:
    std::array<WordLabel, LabelSlots + 1> m_labels; // index 0 unused
    std::array<Picture, AnimalCount + 1> m_images;
    QList<ControlRef> m_zOrder;
};
