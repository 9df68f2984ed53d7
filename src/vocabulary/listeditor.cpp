// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "listeditor.h"

#include "form/form1.h"
#include "form/seams.h"

void ListEditor::AnimalsClick()
{
    // A click on the animals clears the state's surface and nothing else.
    m_form.state().surface.clear();
}

void ListEditor::Edit()
{
    m_form.state().nameList.visible = true;
}

void ListEditor::Hide()
{
    m_form.state().nameList.visible = false;
}

void ListEditor::Reset()
{
    WindowState &s = m_form.state();
    NameList &list = s.nameList;
    list.clear();
    // Row 0 is the spacer, so row i is appended exactly when the loop reaches i. setChecked(i)
    // then finds it, and every animal starts checked.
    list.append(QStringLiteral(" "));
    for (int i = 1; i <= WindowState::AnimalCount; ++i) {
        list.append(s.AnimalNames[std::size_t(i)]);
        list.setChecked(i, true);
    }
}

void ListEditor::Invert()
{
    NameList &list = m_form.state().nameList;
    const int n = list.count();
    // The loop starts at 1 so the spacer row never flips. For example, with 21 rows it flips rows
    // 1 through 20.
    for (int i = 1; i <= n - 1; ++i)
        list.setChecked(i, !list.isChecked(i));
}

void ListEditor::NameListMouseDown(int button)
{
    WindowState &s = m_form.state();
    const int row = s.nameList.currentRow();
    // The rename item's caption follows the current row on every button. With no current row,
    // text() reads empty and the caption is just " - Change name".
    s.menus[MenuId::EditName].caption = s.nameList.text(row) + QStringLiteral(" - Change name");
    if (button != 2)
        return;
    // Only the right button, 2, opens the list's pop-up menu. The chosen item goes through the
    // form's normal menu handling, and a dismissed menu does nothing.
    if (const std::optional<MenuId> chosen = m_form.dialogs().popupMenu(MenuId::POPnamelist))
        m_form.MenuClick(*chosen);
}

void ListEditor::EditName()
{
    WindowState &s = m_form.state();
    const int row = s.nameList.currentRow();
    // Row 0 is the spacer and -1 means no row is current, so neither can be renamed.
    if (row <= 0)
        return;
    const QString prompt = QStringLiteral("Write a new name.\r\rChanges will take place when the "
                                          "game (re)starts!");
    // Only a name of at least one character closes the box; Cancel brings it back.
    std::optional<QString> answer;
    do {
        answer = m_form.dialogs().inputBox(prompt, s.nameList.text(row));
        if (!answer)
            return;
    } while (answer->isEmpty());
    s.nameList.setText(row, *answer);
    // Rows past the last animal have no name slot: only the row's text changes.
    if (row <= WindowState::AnimalCount)
        s.AnimalNames[std::size_t(row)] = *answer;
}
