// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "parentalgate.h"

#include <QDialogButtonBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Both widgets are children of the dialog and are deleted with it.
ParentalGate::ParentalGate(const GateQuestion &question, QWidget *parent)
    : QDialog(parent), m_question(question), m_answer(new QLineEdit(this)), m_hint(new QLabel(this))
{
    setWindowTitle(QStringLiteral("For grown-ups"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(QStringLiteral("This part is for grown-ups. Please answer in digits:"),
                             this);
    auto *questionLabel = new QLabel(m_question.text(), this);
    QFont bigger = questionLabel->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.3);
    bigger.setBold(true);
    questionLabel->setFont(bigger);
    questionLabel->setWordWrap(true);
    // Only whole numbers from 0 to 999 can be typed, which covers every answer random() can
    // produce (at most 98).
    m_answer->setValidator(new QIntValidator(0, 999, m_answer));
    m_answer->setAccessibleName(QStringLiteral("Answer"));
    questionLabel->setBuddy(m_answer);
    m_hint->setWordWrap(true);
    // The hint stays hidden until the first wrong answer.
    m_hint->hide();
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK and Enter both go through the overridden accept(), so neither closes the dialog without
    // the right answer.
    connect(buttons, &QDialogButtonBox::accepted, this, &ParentalGate::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ParentalGate::reject);
    layout->addWidget(intro);
    layout->addWidget(questionLabel);
    layout->addWidget(m_answer);
    layout->addWidget(m_hint);
    layout->addWidget(buttons);
}

bool ParentalGate::ask(QWidget *parent)
{
    // A new question is drawn each time the gate opens, and the dialog lives only for this call.
    ParentalGate gate(GateQuestion::random(), parent);
    // Cancel, Escape and the close button all reject, so they return false.
    return gate.exec() == QDialog::Accepted;
}

void ParentalGate::accept()
{
    if (m_question.accepts(m_answer->text())) {
        QDialog::accept();
        return;
    }
    // A wrong answer simply asks again; a child pressing keys gets nowhere.
    m_hint->setText(QStringLiteral("That is not the answer. Please try again."));
    m_hint->show();
    // The box is emptied so the next try starts afresh, and focus returns to it for typing.
    m_answer->clear();
    m_answer->setFocus();
}
