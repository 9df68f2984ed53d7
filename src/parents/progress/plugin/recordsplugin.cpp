// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The plugin's entry: the record of games, with its database and chart libraries, loaded by
// the program after its first frame.
#include "recordsservice.h"

class RecordsPlugin : public RecordsService
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RecordsInterface_iid)
    Q_INTERFACES(RecordsInterface)

public:
    using RecordsService::RecordsService;
};

#include "recordsplugin.moc"
