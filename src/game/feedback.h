// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Form1;

// The short animations on the judged word: it grows when right, and turns into a frowning
// face that grows when wrong.
class Feedback
{
public:
    explicit Feedback(Form1 &form) : m_form(form) {}

    static constexpr double GrowthPerStep = 1;
    static constexpr int Steps = 40;
    static constexpr int StepPause = 20; // milliseconds
    static constexpr int Hold = 1000;    // milliseconds
    // In this symbol font a capital L is a frowning face.
    static constexpr char FaceFont[] = "wingdings";
    static constexpr char FaceCaption[] = "L";

    void GrowLabel();
    void ShowMistake();

private:
    Form1 &m_form;
};
