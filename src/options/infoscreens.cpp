// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "infoscreens.h"

#include "credits.h"
#include "form/form1.h"
#include "form/seams.h"

#include <array>

namespace {
// One language's help text, tied to the menu item whose check mark selects it.
struct HelpBlock
{
    MenuId language;
    // Help unpacks these by position, so the title must come first, followed by the four body
    // lines in print order.
    std::array<const char *, 5> lines; // title, A, B, C, D
};

// Printed in this order, each when its language carries the check mark.
const std::array<HelpBlock, 3> HelpBlocks = {{
        {MenuId::Italian,
         {" Trova il nome degli animali !", " Rispondi trascinando la parola giusta nella foto",
          " oppure facendo doppio click con il mouse nella parola.",
          " Per passare ad un'altro animale, fai doppio click nella foto.",
          " Clicca su START per iniziare a giocare."}},
        {MenuId::English,
         {" Identify the animals ! ", " You can answer by either dragging the words on the picture",
          " OR you can select the correct name by double clicking on it.",
          " Double click the picture to skip to the next animal.",
          " Click START to begin the game!"}},
        {MenuId::RiverPlatan,
         {" Como se llaman estos animales ? ",
          " Para contestar pod\u00E9s arrastrar la palabra en la foto",
          " o simplemente doble-click en el nombre del animal.",
          " Para pasar a otro animal, doble-click en la foto.", " START para empezar a jugar!"}},
}};
} // namespace

void InfoScreens::pickBrightColour()
{
    // below(5) picks an offset from entry 10, so the colour is one of the five palette entries
    // from 10 on.
    m_form.state().surface.foreColor = Palette::Colours[std::size_t(10 + m_form.random().below(5))];
}

double InfoScreens::prepareScreen(double fontSize)
{
    WindowState &s = m_form.state();
    s.surface.clear();
    s.HiLiteShape.visible = false;
    s.nameList.visible = false;
    // Only the current animal's picture needs hiding, since ShowAnimal shows one picture at a
    // time.
    s.Image1(s.CurrentAnimal).visible = false;
    for (int i = 1; i <= WindowState::LabelSlots; ++i)
        s.Label(i).visible = false;
    // The caller's text size is returned so that Help and Credits can restore it after printing,
    // and later text such as the report keeps the size it had.
    const double saved = s.surface.font.size;
    s.surface.font.size = fontSize;
    pickBrightColour();
    // The second clear comes after the new size and colour have been set.
    s.surface.clear();
    return saved;
}

void InfoScreens::Help()
{
    WindowState &s = m_form.state();
    const double saved = prepareScreen(HelpFontSize);
    for (const HelpBlock &block : HelpBlocks) {
        // Every checked language prints its block, in the order of the array; if none is checked,
        // only the blank screen remains.
        if (!s.menus[block.language].checked)
            continue;
        const auto &[title, a, b, c, d] = block.lines;
        // Each block prints eight lines: a blank, the title, a blank, two lines, a blank, and the
        // last two lines. The empty strings make the blank lines.
        for (const char *line : {"", title, "", a, b, "", c, d})
            s.surface.print(QString::fromUtf8(line));
    }
    // Restored only after every block has been printed at the help size.
    s.surface.font.size = saved;
}

void InfoScreens::Credits()
{
    TextSurface &surface = m_form.state().surface;
    const double saved = prepareScreen(CreditsFontSize);
    surface.print(QString());
    // The three-argument arg fills %1 to %3 in one pass, so a value that contains a % marker is
    // not substituted again.
    surface.print(QStringLiteral(" %1 %2 - %3")
                          .arg(QLatin1String(CreditsText::ProgramName),
                               QLatin1String(CreditsText::Version),
                               QLatin1String(CreditsText::ReleaseDate)));
    surface.print(QString());
    pickBrightColour();
    surface.print(QStringLiteral(" Original concept : ")
                  + QString::fromUtf8(CreditsText::ConceptAuthor));
    surface.print(QString());
    pickBrightColour();
    surface.print(QStringLiteral(" Programmer : ") + QString::fromUtf8(CreditsText::Programmer));
    surface.print(QString());
    pickBrightColour();
    surface.print(QStringLiteral(" Tech.support  - comments & feedback :  "));
    // The address goes on its own line, with the same leading space as the other lines.
    surface.print(QLatin1Char(' ') + QLatin1String(CreditsText::FeedbackAddress));
    // The size is restored after the last line, just as Help does.
    surface.font.size = saved;
}
