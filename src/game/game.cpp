// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "game.h"

#include "form/form1.h"
#include "form/seams.h"

#include <QSet>

namespace {
// The animal index a deck row holds: leading spaces, then decimal digits. Anything else,
// a missing row included, reads as 0, the empty slot.
int rowValue(const QString &row)
{
    const QString digits = row.trimmed();
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok && value >= 0 && value <= WindowState::AnimalCount ? value : 0;
}
} // namespace

void Game::Load()
{
    WindowState &s = m_form.state();
    PickBackColor();
    s.LabelCount = 2;
    ParkPictures();
    m_form.languages.English();
    m_form.listEditor.Reset();
    s.nameList.top = 0;
    s.nameList.left = 0;
    s.nameList.width = WindowState::Width;
    s.nameList.height = WindowState::Height * 92 / 100;
}

void Game::Start()
{
    WindowState &s = m_form.state();
    PickBackColor();
    s.surface.clear();
    s.nameList.visible = false;
    s.Mistakes = 0;
    s.Shots = 0;
    MakeList();
    m_form.observers().gameStarted();
    ShowAnimal();
}

void Game::PickBackColor()
{
    m_form.state().BackColor = DarkColours[std::size_t(m_form.random().below(4))];
}

void Game::ParkPictures()
{
    for (int i = 1; i <= WindowState::AnimalCount; ++i) {
        Picture &picture = m_form.state().Image1(i);
        picture.left = 200;
        picture.top = 300;
    }
}

void Game::MakeList()
{
    WindowState &s = m_form.state();
    s.AnimalList.clear();
    // A list loaded short has no row for some animals: they do not take part.
    for (int i = 1; i <= WindowState::AnimalCount; ++i) {
        if (!s.nameList.isChecked(i))
            continue;
        const int p = m_form.random().below(int(s.AnimalList.size()));
        s.AnimalList.insert(p, QLatin1Char(' ') + QString::number(i));
    }
}

void Game::ShowAnimal()
{
    WindowState &s = m_form.state();
    s.Image1(s.CurrentAnimal).visible = false;
    s.HiLiteShape.visible = false;
    s.DeckPosition = qint16(m_form.random().below(int(s.AnimalList.size())));
    const int a = rowValue(s.AnimalList.value(s.DeckPosition));
    s.Image1(a).visible = true;
    s.bringToFront({ControlRef::Image, a});
    s.CurrentAnimal = qint16(a);
    s.Label(1).setCaption(s.AnimalNames[std::size_t(a)]);
    drawWrongNames();
    for (int i = 1; i <= WindowState::LabelSlots; ++i) {
        s.Label(i).backColor = Palette::Colours[std::size_t(m_form.random().below(6) + 1)];
        PlaceLabels();
    }
    QStringList words;
    for (int i = 1; i <= WindowState::LabelSlots; ++i) {
        if (s.Label(i).visible)
            words.append(s.Label(i).caption());
    }
    m_form.observers().turnShown(a, s.Label(1).caption(), words);
}

// Wrong names come from entries 1..19 only, and only from animals with a row in the list: a
// hand-written list shorter than the animals leaves the others with the names of the language
// before, which would stand out beside the list's own. A full list draws exactly as before.
// When the names in play cannot give enough distinct wrong names (a list renamed to all the
// same word), fewer words are shown rather than drawing for ever.
void Game::drawWrongNames()
{
    WindowState &s = m_form.state();
    RandomSource &random = m_form.random();
    const int rows = s.nameList.count();
    const auto hasRow = [rows](int k) { return k < rows; };
    const auto drawEntry = [&] { return random.below(19) + 1; };
    const auto name = [&](int k) -> const QString & { return s.AnimalNames[std::size_t(k)]; };

    const QString &right = s.Label(1).caption();
    QSet<QString> candidates;
    for (int k = 1; k <= 19; ++k) {
        if (hasRow(k) && name(k) != right)
            candidates.insert(name(k));
    }
    const qsizetype available = candidates.size();

    if (s.LabelCount == 3 && available >= 2) {
        int k2 = 0;
        int k3 = 0;
        do {
            k2 = drawEntry();
            s.Label(2).setCaption(name(k2));
            k3 = drawEntry();
            s.Label(3).setCaption(name(k3));
        } while (!hasRow(k2) || !hasRow(k3) || s.Label(1).caption() == s.Label(3).caption()
                 || s.Label(1).caption() == s.Label(2).caption()
                 || s.Label(3).caption() == s.Label(2).caption());
        for (int i = 1; i <= 3; ++i)
            s.Label(i).visible = true;
        return;
    }

    s.Label(1).visible = true;
    s.Label(3).visible = false;
    if (available >= 1) {
        int k = 0;
        do {
            k = drawEntry();
            s.Label(2).setCaption(name(k));
        } while (!hasRow(k) || s.Label(2).caption() == s.Label(1).caption());
        s.Label(2).visible = true;
    } else {
        s.Label(2).visible = false;
    }
}

double Game::slotTop(int slot)
{
    switch (slot) {
    case 2:
        return WindowState::Height / 3;
    case 3:
        return (WindowState::Height / 3) * 2;
    default:
        return 200;
    }
}

void Game::PlaceLabels()
{
    WindowState &s = m_form.state();
    const Picture &picture = s.Image1(s.CurrentAnimal);
    for (int i = 1; i <= WindowState::LabelSlots; ++i) {
        s.Label(i).left = picture.left + picture.width + 100;
        s.Label(i).top = slotTop(i);
    }
    const int slot = m_form.random().below(3) + 1;
    if (slot == 2) {
        s.Label(2).top = slotTop(1);
        s.Label(1).top = slotTop(2);
    } else if (slot == 3) {
        s.Label(3).top = slotTop(1);
        s.Label(1).top = slotTop(3);
    }
}
