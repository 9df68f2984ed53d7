// SPDX-FileCopyrightText: 2026 The Barnyvale developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>

class SceneWidget;

// What a screen reader or other assistive technology finds in the scene, which paints
// everything itself: the printed text, the photograph and the words, each as a child with its
// text and the place it is drawn. Only what is on screen is a child. The words come in the
// order they stand on screen, so the right one is not always read first.
class SceneAccessible : public QAccessibleWidget
{
public:
    // Something the scene draws; index is the label's, the picture's or the printed line's.
    struct Item
    {
        enum Kind { Line, Photograph, Word } kind = Word;
        int index = 0;

        friend bool operator==(const Item &, const Item &) = default;
    };

    explicit SceneAccessible(SceneWidget *scene);
    ~SceneAccessible() override;

    // Makes every scene answer with this interface; safe to call more than once.
    static void install();
    // Tells assistive technology what changed on screen since it was last told: the scene
    // calls this once a frame is painted.
    static void sceneChanged(SceneWidget *scene);
    // The double-click on a word, through the scene's own pointer handling, as if the pointer
    // did it. Does nothing while the scene is busy with other input, or when the word is
    // hidden or covered at its middle. Returns whether it was delivered.
    static bool doubleClickWord(SceneWidget *scene, int label);
    // Assistive technology hears of changes through Qt, and only while it is active; a
    // listener set here hears of them too, active or not.
    using Listener = void (*)(QAccessibleEvent *event);
    static void setListener(Listener listener);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    struct Shown
    {
        Item item;
        QString name;
        QRect rect;
        friend bool operator==(const Shown &, const Shown &) = default;
    };

    SceneWidget *scene() const;
    QList<Item> items() const;
    QAccessibleInterface *itemInterface(Item item) const;
    QList<Shown> snapshot() const;
    void notify();
    void tellChanges();
    void tell(QAccessibleEvent &event) const;

    mutable QHash<int, QAccessible::Id> m_ids;
    QList<Shown> m_told;
    int m_toldPicked = 0;
};
