// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus.h"

Menus::Menus()
{
    // Each item is written into the slot of its id, so the array follows the enum order whatever
    // the call order; every item starts unchecked and visible.
    const auto item = [this](MenuId id, std::optional<MenuId> parent, const char *caption) {
        m_items[std::size_t(id)] = MenuItem {id, parent, QString::fromUtf8(caption), false, true};
    };
    item(MenuId::Start, {}, "Start");
    // Labels stays on the menu bar, with Two and Tre as its items.
    item(MenuId::Labels, {}, "Labels : 2");
    item(MenuId::Two, MenuId::Labels, "2");
    item(MenuId::Tre, MenuId::Labels, "3");
    item(MenuId::FontCase, {}, "Case");
    item(MenuId::Uppercase, MenuId::FontCase, "Uppercase");
    item(MenuId::Lowercase, MenuId::FontCase, "Lowercase");
    item(MenuId::Fonts, {}, "Font");
    item(MenuId::Capitals, MenuId::Fonts, "Capitals");
    item(MenuId::Cursive, MenuId::Fonts, "Cursive");
    item(MenuId::Language, {}, "Language");
    item(MenuId::English, MenuId::Language, "English");
    item(MenuId::RiverPlatan, MenuId::Language, "River Plate Spanish");
    item(MenuId::Italian, MenuId::Language, "Italian");
    item(MenuId::LoadExtra, MenuId::Language, "Extra language");
    item(MenuId::Animals, {}, "Animals");
    item(MenuId::Edit, MenuId::Animals, "Edit list");
    item(MenuId::Reset, MenuId::Animals, "Reset");
    item(MenuId::Help, {}, "Help");
    item(MenuId::Credits, {}, "Credits");
    // POPnamelist is a top-level item like the others, but the constructor's last step hides it;
    // its four items make the menu that popupMenu shows at the pointer.
    item(MenuId::POPnamelist, {}, "POPnamelist");
    item(MenuId::EditName, MenuId::POPnamelist, "Edit name");
    item(MenuId::Hide, MenuId::POPnamelist, "Hide");
    item(MenuId::Invert, MenuId::POPnamelist, "Invert selection");
    item(MenuId::SaveExtra, MenuId::POPnamelist, "Save as Extra");
    item(MenuId::Parents, {}, "Parents");
    (*this)[MenuId::POPnamelist].visible = false;
}

QList<MenuId> Menus::children(std::optional<MenuId> parent) const
{
    QList<MenuId> ids;
    // Items come back in enum order, hidden ones included, since visibility is not checked.
    for (const MenuItem &item : m_items) {
        // Optional equality: nullopt matches only the bar's items; children(MenuId::Labels) gives
        // Two then Tre.
        if (item.parent == parent)
            ids.append(item.id);
    }
    return ids;
}
