// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundpage.h"

#include "soundcues.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Builds the grey explanation under a check box. The 24-pixel left margin sets it in from the left
// edge, and the 8-pixel bottom margin keeps it apart from the next box. Word wrap lets the long
// sentences fold to the page's width.
QLabel *note(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setContentsMargins(24, 0, 0, 8);
    return label;
}
} // namespace

SoundPage::SoundPage(SoundCues &cues, QWidget *parent)
    : QWidget(parent), m_cues(cues), m_soundOn(new QCheckBox(QStringLiteral("Sound on"), this)),
      m_sayPickedWords(new QCheckBox(QStringLiteral("Say each word when it is picked"), this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_soundOn);
    layout->addWidget(note(QStringLiteral("A right answer says the animal's name and plays its "
                                          "sound; a wrong answer gets a soft, short tone."),
                           this));
    layout->addWidget(m_sayPickedWords);
    auto *sayNote = note(QStringLiteral("For children who cannot read yet: each word is spoken "
                                        "when it is clicked."),
                         this);
    layout->addWidget(sayNote);
    layout->addStretch(1);

    // The boxes take the saved choices before the toggled signals are connected below, so this
    // setup never runs apply() or writes the same choices back.
    const SoundChoices &choices = m_cues.choices();
    m_soundOn->setChecked(choices.soundOn);
    m_sayPickedWords->setChecked(choices.sayPickedWords);
    // With sound off, the say-words box is greyed but keeps its check mark.
    m_sayPickedWords->setEnabled(choices.soundOn);
    connect(m_soundOn, &QCheckBox::toggled, this, &SoundPage::apply);
    connect(m_sayPickedWords, &QCheckBox::toggled, this, &SoundPage::apply);
}

void SoundPage::apply()
{
    // apply() sends both boxes' states even while the second is disabled. So a parent who turns
    // sound off and on again finds "say each word" as it was.
    m_sayPickedWords->setEnabled(m_soundOn->isChecked());
    m_cues.setChoices({m_soundOn->isChecked(), m_sayPickedWords->isChecked()});
}
