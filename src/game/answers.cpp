// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "answers.h"

#include "form/form1.h"

#include <limits>

namespace {
// Counts stop at the top of their range instead of wrapping round.
template<typename T>
void countOne(T &counter)
{
    if (counter < std::numeric_limits<T>::max())
        ++counter;
}

// All four edges of the picture count as on it.
bool onPicture(const Picture &picture, double x, double y)
{
    return picture.left <= x && x <= picture.left + picture.width && picture.top <= y
           && y <= picture.top + picture.height;
}
} // namespace

void Answers::LabelClick(int index)
{
    WindowState &s = m_form.state();
    if (index < 1 || index > WindowState::LabelSlots)
        return;
    s.DraggedLabel = qint16(index);
    s.bringToFront({ControlRef::Label, index});
    const WordLabel &label = s.Label(index);
    Shape &hiLite = s.HiLiteShape;
    hiLite.visible = true;
    hiLite.width = label.width() + 200;
    hiLite.height = label.height() + 200;
    hiLite.left = label.left - 100;
    hiLite.top = label.top - 100;
    m_form.observers().wordPicked(label.caption());
}

void Answers::FormMouseMove(int buttons, double x, double y)
{
    WindowState &s = m_form.state();
    if (buttons != 1 || s.DraggedLabel <= 0)
        return;
    WordLabel &label = s.Label(s.DraggedLabel);
    label.top = y;
    label.left = x;
    s.HiLiteShape.left = label.left - 100;
    s.HiLiteShape.top = label.top - 100;
}

void Answers::FormMouseUp()
{
    WindowState &s = m_form.state();
    if (!s.AnimalList.isEmpty() && s.DraggedLabel > 0) {
        const WordLabel &label = s.Label(s.DraggedLabel);
        if (onPicture(s.Image1(s.CurrentAnimal), label.left, label.top))
            judge(m_form.takeGesture(Gesture::FrameDrag));
    }
    testEndOfGame();
}

void Answers::LabelDblClick()
{
    // Taken first, so that a gesture told for this double-click never passes to a later one.
    const Gesture how = m_form.takeGesture(Gesture::DoubleClick);
    // A double-click always follows its own click, which picked the label up; without one
    // there is no label to judge.
    if (m_form.state().DraggedLabel <= 0)
        return;
    judge(how);
    testEndOfGame();
}

void Answers::PulledLabelDrop(double x, double y)
{
    WindowState &s = m_form.state();
    const Gesture how = m_form.takeGesture(Gesture::Pull);
    if (!s.AnimalList.isEmpty() && s.DraggedLabel > 0 && onPicture(s.Image1(s.CurrentAnimal), x, y))
        judge(how);
    testEndOfGame();
}

void Answers::judge(Gesture how)
{
    WindowState &s = m_form.state();
    countOne(s.Shots);
    const QString &caption = s.Label(s.DraggedLabel).caption();
    if (caption == s.AnimalNames[std::size_t(s.CurrentAnimal)]) {
        m_form.observers().answeredRight(s.CurrentAnimal, caption, how);
        m_form.feedback.GrowLabel();
        // The empty label of a game without animals is right too, with no row to remove.
        if (s.DeckPosition >= 0 && s.DeckPosition < s.AnimalList.size())
            s.AnimalList.removeAt(s.DeckPosition);
        m_form.game.ShowAnimal();
    } else {
        m_form.observers().answeredWrong(s.CurrentAnimal, caption, how);
        m_form.feedback.ShowMistake();
        m_form.game.PlaceLabels();
        countOne(s.Mistakes);
    }
}

void Answers::testEndOfGame()
{
    const WindowState &s = m_form.state();
    if (s.Shots > 0 && s.AnimalList.isEmpty())
        m_form.report.ShowReport();
}
