// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>

// One thing to hear: a bundled recording, words for the speech synthesiser, or the gentle
// sound of a wrong answer.
struct Clip
{
    enum class Kind { Recording, Speech, Mistake };

    Kind kind = Kind::Mistake;
    // Recording: its resource path. Speech: the words to say.
    QString source;
    // Speech: the synthesiser's voices in order of preference; the first it has is used.
    QStringList voices;
    // Speech: "ll" and "y" said as in Buenos Aires and Montevideo.
    bool riverPlate = false;

    static Clip recording(const QString &path) { return {Kind::Recording, path, {}, false}; }
    static Clip speech(const QString &words, const QStringList &voices, bool riverPlate = false)
    {
        return {Kind::Speech, words, voices, riverPlate};
    }
    static Clip mistake() { return {}; }

    friend bool operator==(const Clip &a, const Clip &b)
    {
        return a.kind == b.kind && a.source == b.source && a.voices == b.voices
               && a.riverPlate == b.riverPlate;
    }
    friend bool operator!=(const Clip &a, const Clip &b) { return !(a == b); }
};

inline size_t qHash(const Clip &clip, size_t seed = 0)
{
    return qHashMulti(seed, int(clip.kind), clip.source, clip.voices, clip.riverPlate);
}

// Clips heard one after the other.
using ClipSequence = QList<Clip>;
