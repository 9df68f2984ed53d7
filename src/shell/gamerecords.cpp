// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamerecords.h"

#include "plugins.h"

#include "form/form1.h"
#include "parents/progress/recordsinterface.h"

#include <QLabel>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
// The same name both loads the plugin and looks up why it did not load.
const QString PluginName = QStringLiteral("barnyvale_records");
}

// m_clock is declared before m_recorder, so it is built first. The recorder passes each game it
// finishes to keep().
GameRecords::GameRecords(Form1 &form, QObject *parent)
    : QObject(parent), m_form(form),
      m_recorder(form, m_clock, [this](const GameRecord &game) { keep(game); })
{}

// The window's state may be gone by now: only the plugin is touched.
GameRecords::~GameRecords()
{
    // If closeEvent already called end(), m_ended makes this call do nothing.
    end();
}

QString GameRecords::databasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/games.sqlite");
}

void GameRecords::load()
{
    // m_tried is set before the load is attempted, so a plugin that fails is not tried again by
    // the timer, the Progress page or end().
    if (m_tried)
        return;
    m_tried = true;
    QObject *root = Plugins::load(PluginName);
    m_plugin = qobject_cast<RecordsInterface *>(root);
    if (!m_plugin)
        return;
    m_plugin->open(databasePath());
    // Games kept before the plugin arrived are passed on after open(), in the order they were
    // kept.
    for (const GameRecord &game : std::as_const(m_waiting))
        m_plugin->save(game);
    m_waiting.clear();
}

void GameRecords::keep(const GameRecord &game)
{
    // Once a load has failed, games are dropped instead of piling up in memory.
    if (m_plugin)
        m_plugin->save(game);
    else if (!m_tried)
        m_waiting.append(game);
}

void GameRecords::end()
{
    if (m_ended)
        return;
    // abandon() runs first so that any game it passes to keep() is already in m_waiting when the
    // check below reads it.
    m_recorder.abandon();
    // A game played before the plugin came is still kept.
    if (!m_waiting.isEmpty())
        load();
    m_ended = true;
    if (m_plugin)
        m_plugin->finish();
}

QWidget *GameRecords::createProgressPage(QWidget *parent)
{
    load();
    // After end() the record is finished, so no page is built and the explanation below is shown
    // instead.
    if (m_plugin && !m_ended) {
        QStringList photographs;
        // The loop is inclusive, giving AnimalCount + 1 entries; index 0 is the empty slot.
        for (int i = 0; i <= WindowState::AnimalCount; ++i)
            photographs.append(m_form.state().Image1(i).photograph);
        return m_plugin->createProgressPage(photographs, parent);
    }
    auto *page = new QWidget(parent);
    QString why = Plugins::whyNotLoaded(PluginName);
    if (why.isEmpty()) // loaded, but not the records plugin, or already closed
        why = QStringLiteral("is not running");
    auto *line = new QLabel(QStringLiteral("Progress cannot be shown: the part of the game that "
                                           "keeps the record of games %1.")
                                    .arg(why),
                            page);
    line->setWordWrap(true);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(line);
    layout->addStretch(1);
    return page;
}
