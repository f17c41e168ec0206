// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas under the windowed widgets: paints the drawn elements, shows
// their tooltips, exposes the meaningful texts to assistive technology and
// lets the mouse (or a finger on a touch screen) drag the ends of the bars
// and the target line along the scale.
#pragma once

#include "interaction/scale_drag.h"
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

    // A drag on the scale is in progress.
    bool dragging() const { return m_drag.active(); }
    // Ends the drag released last: its scroll bar is set, once, and its
    // handlers run. The main window calls it as it runs a gesture's handlers.
    void releaseDrag();

    // Half the size of a handle's grab zone, in pixels of the window at 100 %.
    static constexpr double GrabReach = 22;

signals:
    // A drag on the scale was released; releaseDrag() applies it.
    void dragReleased();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Escape while a drag is held cancels it (the canvas never has the focus).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A point of the widget in twips of the unzoomed window.
    QPointF toTwips(QPointF position) const;
    void cancelDrag();

    const Form& m_form;
    SceneAnnouncer m_announcer;
    std::vector<QAccessible::Id> m_textIds;
    double m_zoom = 1.0;
    ScaleDrag m_drag;
};

} // namespace vemra
