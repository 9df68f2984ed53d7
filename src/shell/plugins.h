// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QObject;

// The parts that need heavy libraries (sound and speech, the record of games and its chart)
// are plugins, loaded after the first frame so their libraries cost nothing at start-up.
namespace Plugins {
// The plugin's root object, or nullptr when it is missing or fails to load (the game then
// goes on without it). name: the plugin's base name, e.g. "barnyvale_sound".
QObject *load(const QString &name);
// Why load() gives nothing for that name, as the end of a sentence: where it was looked
// for, or what the system said on loading it; empty when it loads.
QString whyNotLoaded(const QString &name);
} // namespace Plugins
