// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/menus.h"
#include "nametables.h"

#include <optional>

class Form1;

// The built-in language whose item carries the check mark; none while the Extra list is.
std::optional<BuiltInLanguage> checkedLanguage(const Menus &menus);

// The three built-in languages of the Language menu.
class Languages
{
public:
    explicit Languages(Form1 &form) : m_form(form) {}

    void English() { choose(BuiltInLanguage::English); }
    void Italian() { choose(BuiltInLanguage::Italian); }
    void RiverPlatan() { choose(BuiltInLanguage::RiverPlatan); }

    // Writes the caption of the Language menu and moves its check mark to one item.
    void markLanguage(const QString &name, MenuId checkedItem);

private:
    void choose(BuiltInLanguage language);
    Form1 &m_form;
};
