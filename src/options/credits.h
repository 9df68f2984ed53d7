// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Who made the game and where feedback goes, as the credits screen prints it.
namespace CreditsText {
inline constexpr char ProgramName[] = "Barnyvale";
inline constexpr char Version[] = BARNYVALE_VERSION;
inline constexpr char ReleaseDate[] = "December 2026";
inline constexpr char ConceptAuthor[] = "The Barnyvale developers";
inline constexpr char Programmer[] = "The Barnyvale developers";
inline constexpr char FeedbackAddress[] = "https://github.com/barnyvale/barnyvale/issues";
} // namespace CreditsText
