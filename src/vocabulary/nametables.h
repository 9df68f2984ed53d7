// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>

enum class BuiltInLanguage { English, Italian, RiverPlatan };

namespace NameTables {
// The menu's word for the language, as in "Language : Italian".
QString languageName(BuiltInLanguage language);
// The name of animal i in the language, exactly as stored (some end in a space).
// 1 <= i <= 20
QString name(BuiltInLanguage language, int i);
} // namespace NameTables
