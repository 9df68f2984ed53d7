// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/answers.h"
#include "game/feedback.h"
#include "game/game.h"
#include "game/report.h"
#include "gameobserver.h"
#include "options/infoscreens.h"
#include "options/labeloptions.h"
#include "vocabulary/extralanguage.h"
#include "vocabulary/languages.h"
#include "vocabulary/listeditor.h"
#include "windowevents.h"
#include "windowstate.h"

#include <optional>

class RandomSource;
class Pause;
class TextMeasure;
class Dialogs;
class OwnPictures;

// The main window without its widgets: the state, the handlers of every subsystem, and the
// seams they reach the world through. The shell feeds it events and paints its state.
class Form1 : public WindowEvents
{
public:
    Form1(RandomSource &random, Pause &pause, const TextMeasure &measure, Dialogs &dialogs);
    Form1(const Form1 &) = delete;
    Form1 &operator=(const Form1 &) = delete;

    // Runs once, before the window is first shown.
    void Load();
    void MenuClick(MenuId item);
    // button: 1 left, 2 right, 4 middle
    void NameListMouseDown(int button);

    void LabelClick(int index) override;
    void LabelDblClick(int index) override;
    void ImageDblClick(int index) override;
    void FormMouseMove(int buttons, double x, double y) override;
    void FormMouseUp() override;
    void PulledLabelDrop(double x, double y) override;
    void LabelKeyAnswer(int index) override;

    WindowState &state() { return m_state; }
    const WindowState &state() const { return m_state; }
    RandomSource &random() { return m_random; }
    Pause &pause() { return m_pause; }
    Dialogs &dialogs() { return m_dialogs; }
    // A parent's own pictures, which go with the Extra list; none unless the shell gives them.
    OwnPictures *ownPictures() const { return m_ownPictures; }
    void setOwnPictures(OwnPictures *pictures) { m_ownPictures = pictures; }

    // Listeners beside the game: they watch, and never change what happens.
    GameObservers &observers() { return m_observers; }
    // The gesture the next judged answer comes from, when it is not the handler's own (a
    // pulled word ends in the drop's handler, a key in the double-click's). Used once.
    void setNextGesture(Gesture how) { m_nextGesture = how; }
    Gesture takeGesture(Gesture handlersOwn)
    {
        const Gesture how = m_nextGesture.value_or(handlersOwn);
        m_nextGesture.reset();
        return how;
    }

    Game game;
    Answers answers;
    Feedback feedback;
    Report report;
    Languages languages;
    ListEditor listEditor;
    ExtraLanguage extraLanguage;
    LabelOptions labelOptions;
    InfoScreens infoScreens;

private:
    RandomSource &m_random;
    Pause &m_pause;
    Dialogs &m_dialogs;
    WindowState m_state;
    GameObservers m_observers;
    std::optional<Gesture> m_nextGesture;
    OwnPictures *m_ownPictures = nullptr;
};
