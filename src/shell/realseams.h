// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/seams.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRandomGenerator>

class QWidget;
class Menus;

// The seams as the real program uses them.

class SystemRandom : public RandomSource
{
public:
    // Seeded from the clock, or with a fixed seed so a run can be repeated.
    explicit SystemRandom(std::optional<quint32> seed = std::nullopt);
    double next() override { return m_generator.generateDouble(); }

private:
    QRandomGenerator m_generator;
};

class FontTextMeasure : public TextMeasure
{
public:
    QSizeF textSize(const QString &text, const FontSpec &font) const override;
    double lineHeight(const FontSpec &font) const override;
};

// Shows each step of an animation and waits in a local event loop that keeps painting but
// holds back input, which is handled afterwards, in order.
class EventLoopPause : public Pause
{
public:
    void setScene(QWidget *scene) { m_scene = scene; }
    void pause(int milliseconds) override;
    bool isPausing() const { return m_depth > 0; }
    // Once the window is closing, animations finish at once.
    void stop() { m_stopped = true; }

private:
    QPointer<QWidget> m_scene;
    int m_depth = 0;
    bool m_stopped = false;
    QElapsedTimer m_clock;
    qint64 m_due = -1; // when the last pause was due to end, on m_clock
};

class WidgetDialogs : public Dialogs
{
public:
    void setParent(QWidget *parent) { m_parent = parent; }
    void setMenus(const Menus *menus) { m_menus = menus; }

    void messageBox(const QString &prompt, const QString &title) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title) override;
    std::optional<MenuId> popupMenu(MenuId menu) override;

private:
    QPointer<QWidget> m_parent;
    const Menus *m_menus = nullptr;
};
