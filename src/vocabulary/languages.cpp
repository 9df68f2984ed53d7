// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "languages.h"

#include "form/form1.h"
#include "ownpictures.h"

std::optional<BuiltInLanguage> checkedLanguage(const Menus &menus)
{
    // The Extra item is checked first, so it wins even if a built-in item is also marked. With no
    // item checked, the result is English.
    if (menus[MenuId::LoadExtra].checked)
        return std::nullopt;
    if (menus[MenuId::Italian].checked)
        return BuiltInLanguage::Italian;
    if (menus[MenuId::RiverPlatan].checked)
        return BuiltInLanguage::RiverPlatan;
    return BuiltInLanguage::English;
}

void Languages::choose(BuiltInLanguage language)
{
    WindowState &s = m_form.state();
    // This fills name slots 1 to AnimalCount from the table, whose name() asserts the animal is
    // between 1 and 20.
    for (int i = 1; i <= WindowState::AnimalCount; ++i)
        s.AnimalNames[std::size_t(i)] = NameTables::name(language, i);
    // Reset() rebuilds the list from AnimalNames, so it must come after the slots are filled.
    m_form.listEditor.Reset();
    if (OwnPictures *pictures = m_form.ownPictures())
        pictures->forget();
    const MenuId item = language == BuiltInLanguage::Italian       ? MenuId::Italian
                        : language == BuiltInLanguage::RiverPlatan ? MenuId::RiverPlatan
                                                                   : MenuId::English;
    markLanguage(NameTables::languageName(language), item);
    // A new game only while a picture is on screen: not before the first game, nor over
    // the report or a help screen.
    if (s.Image1(s.CurrentAnimal).visible)
        m_form.game.Start();
}

void Languages::markLanguage(const QString &name, MenuId checkedItem)
{
    WindowState &s = m_form.state();
    s.menus[MenuId::Language].caption = QStringLiteral("Language : ") + name;
    // Every one of the four items is written, so only checkedItem keeps a check mark. Any earlier
    // mark, Extra's included, is cleared.
    for (const MenuId id :
         {MenuId::Italian, MenuId::English, MenuId::RiverPlatan, MenuId::LoadExtra})
        s.menus[id].checked = id == checkedItem;
}
