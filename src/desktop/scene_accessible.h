// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The drawn texts that carry results or meaning, exposed to assistive
// technology as children of the canvas: their current caption, place and
// visibility, with an event whenever one of them changes.
#pragma once

#include "model/form.h"
#include "scene/display_list.h"

#include <QAccessibleWidget>

#include <string>
#include <vector>

namespace vemra {

class SceneView;

// Installs the factory that gives every canvas its accessible interface.
void installSceneAccessibility();

class SceneAccessible : public QAccessibleWidget {
public:
    explicit SceneAccessible(SceneView* view);

    // Named "the scale" in the interface language.
    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
};

// Remembers what assistive technology was last told about each exposed text
// and announces what has changed since.
class SceneAnnouncer {
public:
    explicit SceneAnnouncer(const Form& form);

    // How many texts are exposed to assistive technology.
    int count() const { return static_cast<int>(m_announced.size()); }
    // The index-th exposed text as the canvas now shows it, front to back.
    ReadableText text(int index) const;

    // Sends name, show and hide events for the texts changed since the last call.
    void announceChanges(SceneView* view);

private:
    const Form& m_form;
    std::vector<ReadableText> m_announced;
};

} // namespace vemra
