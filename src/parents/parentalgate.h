// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gatequestion.h"

#include <QDialog>

class QLabel;
class QLineEdit;

// Asks the grown-up's question before the Parents window opens.
class ParentalGate : public QDialog
{
    Q_OBJECT

public:
    explicit ParentalGate(const GateQuestion &question, QWidget *parent = nullptr);

    // Shows the question; true once it is answered right.
    static bool ask(QWidget *parent);

    QLineEdit *answerBox() const { return m_answer; }

    void accept() override;

private:
    GateQuestion m_question;
    QLineEdit *m_answer;
    QLabel *m_hint;
};
