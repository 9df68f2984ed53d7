// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QCheckBox;
class SoundCues;

// The Sound page of the Parents window: sound on or off, and whether a picked word is said.
class SoundPage : public QWidget
{
    Q_OBJECT

public:
    explicit SoundPage(SoundCues &cues, QWidget *parent = nullptr);

    QCheckBox *soundOn() const { return m_soundOn; }
    QCheckBox *sayPickedWords() const { return m_sayPickedWords; }

private:
    void apply();

    SoundCues &m_cues;
    QCheckBox *m_soundOn;
    QCheckBox *m_sayPickedWords;
};
