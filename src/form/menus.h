// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

// Every item of the menu tree, in the order it appears.
enum class MenuId {
    Start,
    Labels,
    Two,
    Tre,
    FontCase,
    Uppercase,
    Lowercase,
    Fonts,
    Capitals,
    Cursive,
    Language,
    English,
    RiverPlatan,
    Italian,
    LoadExtra,
    Animals,
    Edit,
    Reset,
    Help,
    Credits,
    POPnamelist,
    EditName,
    Hide,
    Invert,
    SaveExtra,
    Parents, // the door for adults, last on the menu bar
};
inline constexpr int MenuCount = int(MenuId::Parents) + 1;

struct MenuItem
{
    MenuId id = MenuId::Start;
    std::optional<MenuId> parent; // none: on the menu bar
    QString caption;
    bool checked = false;
    bool visible = true; // POPnamelist never shows on the menu bar
};

class Menus
{
public:
    Menus();

    MenuItem &operator[](MenuId id) { return m_items[std::size_t(id)]; }
    const MenuItem &operator[](MenuId id) const { return m_items[std::size_t(id)]; }

    // The menus of the menu bar, or the items of one menu, in order.
    QList<MenuId> children(std::optional<MenuId> parent) const;

private:
    std::array<MenuItem, MenuCount> m_items;
};
