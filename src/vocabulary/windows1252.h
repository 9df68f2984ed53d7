// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// The Windows-1252 code page, done by hand: Qt only offers it through ICU.
namespace Windows1252 {

// Every byte decodes to exactly one character. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control of the
// same value, so that any byte sequence survives decode() and encode().
QString decode(QByteArrayView bytes);

// std::nullopt when some character has no byte in the code page.
std::optional<QByteArray> encode(QStringView text);

} // namespace Windows1252
