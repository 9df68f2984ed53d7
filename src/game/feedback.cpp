// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "feedback.h"

#include "form/form1.h"
#include "form/seams.h"

void Feedback::GrowLabel()
{
    WindowState &s = m_form.state();
    s.HiLiteShape.visible = false;
    WordLabel &label = s.Label(s.DraggedLabel);
    // The starting size is kept so the label can return to it; each step reads the current size,
    // so 40 steps of 1 add 40 points over about 800 milliseconds of pauses.
    const double size = label.fontSize();
    for (int step = 0; step < Steps; ++step) {
        label.setFontSize(label.fontSize() + GrowthPerStep);
        m_form.pause().pause(StepPause);
    }
    // Held at full size for a second, then shrunk back in one step.
    m_form.pause().pause(Hold);
    label.setFontSize(size);
}

void Feedback::ShowMistake()
{
    WindowState &s = m_form.state();
    s.HiLiteShape.visible = false;
    WordLabel &label = s.Label(s.DraggedLabel);
    const QString caption = label.caption();
    const QString fontName = label.fontName();
    label.setFontName(QLatin1String(FaceFont));
    label.setCaption(QLatin1String(FaceCaption));
    // The face grows like a right answer would; the saved font and caption are then put back, so
    // the label returns as the word that was judged wrong.
    GrowLabel();
    label.setFontName(fontName);
    label.setCaption(caption);
}
