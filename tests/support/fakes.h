// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/form1.h"
#include "form/seams.h"

#include <QDir>
#include <QList>
#include <QPair>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <memory>
#include <random>

// Scripted and recording stand-ins for the seams, so every game is reproducible and an
// animation takes no time.

// Gives the scripted numbers in order, then numbers from a seeded generator; overrun()
// tells whether the script ran out.
class ScriptedRandom : public RandomSource
{
public:
    explicit ScriptedRandom(QList<double> script = {}, quint32 seed = 1);

    // The number that makes "a random whole number below n" come out as k. 0 <= k < n
    static double pick(int k, int n) { return (k + 0.5) / n; }

    void script(const QList<double> &numbers) { m_script.append(numbers); }
    double next() override;
    qsizetype remaining() const { return m_script.size(); }
    bool overrun() const { return m_overrun; }
    int draws() const { return m_draws; }

private:
    QQueue<double> m_script;
    std::mt19937 m_fallback;
    bool m_overrun = false;
    int m_draws = 0;
};

// Records every pause instead of waiting; onPause sees the state at each one.
class RecordingPause : public Pause
{
public:
    void pause(int milliseconds) override;
    QList<int> pauses;
    std::function<void(int)> onPause;
};

// Every character is half an em wide; a line is 1.16 em high. Sizes in twips.
class FixedTextMeasure : public TextMeasure
{
public:
    QSizeF textSize(const QString &text, const FontSpec &font) const override;
    double lineHeight(const FontSpec &font) const override;
};

// Answers the boxes from scripts and records what they showed.
class ScriptedDialogs : public Dialogs
{
public:
    void messageBox(const QString &prompt, const QString &title) override;
    // Gives the scripted answers in order; once they run out, no box can be shown (nullopt).
    std::optional<QString> inputBox(const QString &prompt, const QString &title) override;
    std::optional<MenuId> popupMenu(MenuId menu) override;

    struct Shown
    {
        QString prompt;
        QString title;
    };
    QList<Shown> messages;
    QList<Shown> inputBoxes;
    QList<MenuId> popups;
    QQueue<std::optional<QString>> inputAnswers;
    QQueue<std::optional<MenuId>> popupAnswers;
};

// A window with scripted seams. Load() is not run, so a test can script start-up's draws.
struct FormFixture
{
    ScriptedRandom random;
    RecordingPause pause;
    FixedTextMeasure measure;
    ScriptedDialogs dialogs;
    Form1 form {random, pause, measure, dialogs};

    WindowState &state() { return form.state(); }
};

// Expected values, written out here rather than taken from the game's own tables.
inline QString str(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Deck rows as the game writes them: one space, then the animal's number.
inline QStringList deckOf(std::initializer_list<int> animals)
{
    QStringList rows;
    for (int a : animals)
        rows.append(QLatin1Char(' ') + QString::number(a));
    return rows;
}

inline const QString ExtraFileName = QStringLiteral("BarnyvaleExtra.txt");

// The English names as the player sees them, animal 1 first.
inline const QStringList EnglishNames = {
        QStringLiteral("Bull"),   QStringLiteral("Cow"),     QStringLiteral("Duck"),
        QStringLiteral("Egg"),    QStringLiteral("Cat"),     QStringLiteral("Goat"),
        QStringLiteral("Goose"),  QStringLiteral("Hen"),     QStringLiteral("Horse"),
        QStringLiteral("Lamb"),   QStringLiteral("Mouse"),   QStringLiteral("Pig"),
        QStringLiteral("Chick"),  QStringLiteral("Colt"),    QStringLiteral("Dog"),
        QStringLiteral("Rabbit"), QStringLiteral("Rooster"), QStringLiteral("Sheep"),
        QStringLiteral("Swan"),   QStringLiteral("Calf"),
};

inline std::unique_ptr<FormFixture> loadedForm()
{
    auto fixture = std::make_unique<FormFixture>();
    fixture->form.Load();
    return fixture;
}

// The list editor's rename, answered with this name.
inline void renameRow(FormFixture &f, int row, const QString &name)
{
    f.state().nameList.setCurrentRow(row);
    f.dialogs.inputAnswers.enqueue(name);
    f.form.MenuClick(MenuId::EditName);
}

// A fresh, empty current directory for one test; the old one comes back afterwards.
class WorkDir
{
public:
    WorkDir() : m_previous(QDir::currentPath())
    {
        m_entered = m_dir.isValid() && QDir::setCurrent(m_dir.path());
    }
    ~WorkDir() { QDir::setCurrent(m_previous); }
    WorkDir(const WorkDir &) = delete;
    WorkDir &operator=(const WorkDir &) = delete;

    bool entered() const { return m_entered; }
    QString path() const { return m_dir.path(); }

private:
    QString m_previous;
    QTemporaryDir m_dir;
    bool m_entered = false;
};
