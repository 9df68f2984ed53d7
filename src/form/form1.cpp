// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "seams.h"

// The handlers are declared before m_random, m_state and the other private members, so they are
// built first: their constructors may keep the form but must not reach its state or seams yet.
Form1::Form1(RandomSource &random, Pause &pause, const TextMeasure &measure, Dialogs &dialogs)
    : game(*this), answers(*this), feedback(*this), report(*this), languages(*this),
      listEditor(*this), extraLanguage(*this), labelOptions(*this), infoScreens(*this),
      m_random(random), m_pause(pause), m_dialogs(dialogs), m_state(measure)
{}

void Form1::Load()
{
    game.Load();
}

void Form1::MenuClick(MenuId item)
{
    // Each item that acts goes to the handler of its subsystem; the items that are menus only open
    // their own items.
    switch (item) {
    case MenuId::Start:
        return game.Start();
    case MenuId::Two:
        return labelOptions.Two();
    case MenuId::Tre:
        return labelOptions.Tre();
    case MenuId::Uppercase:
        return labelOptions.Uppercase();
    case MenuId::Lowercase:
        return labelOptions.Lowercase();
    case MenuId::Capitals:
        return labelOptions.Capitals();
    case MenuId::Cursive:
        return labelOptions.Cursive();
    case MenuId::English:
        return languages.English();
    case MenuId::RiverPlatan:
        return languages.RiverPlatan();
    case MenuId::Italian:
        return languages.Italian();
    case MenuId::LoadExtra:
        return extraLanguage.LoadExtra();
    case MenuId::Animals:
        return listEditor.AnimalsClick();
    case MenuId::Edit:
        return listEditor.Edit();
    case MenuId::Reset:
        return listEditor.Reset();
    case MenuId::Help:
        return infoScreens.Help();
    case MenuId::Credits:
        return infoScreens.Credits();
    case MenuId::EditName:
        return listEditor.EditName();
    case MenuId::Hide:
        return listEditor.Hide();
    case MenuId::Invert:
        return listEditor.Invert();
    case MenuId::SaveExtra:
        return extraLanguage.SaveExtra();
    case MenuId::Labels:
    case MenuId::FontCase:
    case MenuId::Fonts:
    case MenuId::Language:
    case MenuId::POPnamelist:
        return; // these only open their items
    case MenuId::Parents:
        return; // the shell opens the door for adults: nothing of the game changes
    }
}

void Form1::NameListMouseDown(int button)
{
    // The button code passes through unchanged: 1 left, 2 right, 4 middle.
    listEditor.NameListMouseDown(button);
}

void Form1::LabelClick(int index)
{
    answers.LabelClick(index);
}

void Form1::LabelDblClick(int)
{
    // The label judged is the one picked up last, which the click before set.
    answers.LabelDblClick();
}

void Form1::ImageDblClick(int)
{
    // The index is not used: a double-click on any picture shows the animal the game holds.
    game.ShowAnimal();
}

void Form1::FormMouseMove(int buttons, double x, double y)
{
    // Positions arrive in twips; during a pull they are where the picked-up word's corner goes.
    answers.FormMouseMove(buttons, x, y);
}

void Form1::FormMouseUp()
{
    answers.FormMouseUp();
}

void Form1::PulledLabelDrop(double x, double y)
{
    // A pulled word's release is judged with the pointer where a frame drop has the word's corner.
    answers.PulledLabelDrop(x, y);
}

void Form1::LabelKeyAnswer(int index)
{
    // Set before the double-click's handler runs, so takeGesture there gives Keyboard once instead
    // of that handler's own gesture, then clears it.
    setNextGesture(Gesture::Keyboard);
    LabelDblClick(index);
}
