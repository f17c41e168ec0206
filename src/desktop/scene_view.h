// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas under the windowed widgets: paints the drawn elements, shows
// their tooltips and exposes the meaningful texts to assistive technology.
#pragma once

#include "model/form.h"
#include "scene_accessible.h"

#include <QAccessible>
#include <QWidget>

#include <vector>

class QAccessibleInterface;

namespace vemra {

class SceneView : public QWidget {
    Q_OBJECT
public:
    SceneView(const Form& form, QWidget* parent);
    ~SceneView() override;

    const SceneAnnouncer& announcer() const { return m_announcer; }
    // The accessible interface of the index-th exposed text.
    QAccessibleInterface* textAccessible(int index);
    // Repaints and tells assistive technology what has changed.
    void refresh();
    // Window pixels per pixel of the unzoomed window; the drawing is scaled,
    // not its image, so that it stays sharp.
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    const Form& m_form;
    SceneAnnouncer m_announcer;
    std::vector<QAccessible::Id> m_textIds;
    double m_zoom = 1.0;
};

} // namespace vemra
