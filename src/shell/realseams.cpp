// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "realseams.h"

#include "fontmap.h"
#include "form/menus.h"
#include "widgettext.h"

#include <QCursor>
#include <QDateTime>
#include <QEventLoop>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

SystemRandom::SystemRandom(std::optional<quint32> seed)
    : m_generator(seed.value_or(quint32(QDateTime::currentMSecsSinceEpoch())))
{}

// The painter works in twips, and so does the measure: the two always agree, whatever
// the scale of the window. Lines are as tall as the faces the window was designed with,
// not as the roomier bundled ones, so the layout keeps its proportions.
QSizeF FontTextMeasure::textSize(const QString &text, const FontSpec &font) const
{
    return FontMap::textBox(font, text).size;
}

double FontTextMeasure::lineHeight(const FontSpec &font) const
{
    return FontMap::lineHeight(font);
}

void EventLoopPause::pause(int milliseconds)
{
    if (m_stopped)
        return;
    ++m_depth;
    // The steps of an animation keep their beat: a pause ends its length after the one
    // before it was due to end, so the time a step takes to draw comes out of its pause
    // instead of adding to it, and the word grows every 20 ms as seen on the screen. After a
    // longer gap (a new animation, or a machine that stalled) the beat starts afresh.
    constexpr qint64 SameAnimation = 10'000'000; // ns since the last pause was due
    if (!m_clock.isValid())
        m_clock.start();
    const qint64 now = m_clock.nsecsElapsed();
    const qint64 from = m_due >= 0 && now - m_due < SameAnimation ? m_due : now;
    m_due = from + qint64(milliseconds) * 1'000'000;
    if (m_scene)
        m_scene->repaint();
    const qint64 left = (m_due - m_clock.nsecsElapsed() + 500'000) / 1'000'000;
    QEventLoop loop;
    QTimer::singleShot(int(std::max<qint64>(0, left)), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    --m_depth;
}

void WidgetDialogs::messageBox(const QString &prompt, const QString &title)
{
    QMessageBox box(QMessageBox::Warning, title, widgetText(prompt), QMessageBox::Ok, m_parent);
    box.exec();
}

std::optional<QString> WidgetDialogs::inputBox(const QString &prompt, const QString &title)
{
    if (!m_parent || !m_parent->isVisible())
        return std::nullopt;
    QInputDialog dialog(m_parent);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(title);
    dialog.setLabelText(widgetText(prompt));
    dialog.setTextValue(QString());
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

std::optional<MenuId> WidgetDialogs::popupMenu(MenuId menu)
{
    if (!m_menus)
        return std::nullopt;
    QMenu popup(m_parent);
    for (const MenuId id : m_menus->children(menu)) {
        QAction *action = popup.addAction(menuText((*m_menus)[id].caption));
        action->setData(int(id));
    }
    const QAction *chosen = popup.exec(QCursor::pos());
    if (!chosen)
        return std::nullopt;
    return MenuId(chosen->data().toInt());
}
