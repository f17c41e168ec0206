// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_image.h"

#include "age_table_frame.h"
#include "caption_button.h"
#include "main_window.h"
#include "model_scroll_bar.h"
#include "scene_painter.h"

#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>

namespace vemra {

namespace {

// A push button as the screen shows it at rest: a coloured face exactly as
// the button paints it; the system face as a rounded panel, a little lighter
// at the top, with a darker outline. Nobody is pressing it and the focus is
// not part of the picture.
void paintButton(QPainter& painter, const CaptionButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const int margin = button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button) / 2;
    const QColor text = button.palette().color(QPalette::ButtonText);
    painter.setFont(button.font());
    if (const auto& face = button.faceColour()) {
        CaptionButton::paintColoured(painter, button.rect(), button.text(),
                                     {*face, text, margin, false, false});
        return;
    }

    if (painter.device()->devType() == QInternal::Image) {
        // An image is pixels anyway: the style's own face, as on screen.
        option.text.clear();
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Sunken);
        button.style()->drawControl(QStyle::CE_PushButton, &option, &painter, &button);
        painter.setPen(text);
        CaptionButton::paintCaption(
            painter, button.rect().adjusted(margin, margin, -margin, -margin), button.text());
        return;
    }

    const QRectF panel(0.5, 0.5, button.width() - 1.0, button.height() - 1.0);
    const QColor colour = button.palette().color(QPalette::Button);
    QLinearGradient gradient(panel.topLeft(), panel.bottomLeft());
    gradient.setColorAt(0, colour.lighter(104));
    gradient.setColorAt(1, colour.darker(105));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(button.palette().color(QPalette::Window).darker(140), 1.0));
    painter.setBrush(gradient);
    painter.drawRoundedRect(panel, 2, 2);
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(text);
    CaptionButton::paintCaption(painter, button.rect().adjusted(margin, margin, -margin, -margin),
                                button.text());
}

void paintTextBox(QPainter& painter, const QLineEdit& box) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = box.rect();
    option.lineWidth = box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    box.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &box);

    // The text where the line edit puts it, cut off at the box's inner edge.
    const QMargins margins = box.textMargins();
    const QRect contents = box.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &box)
                               .marginsRemoved(margins)
                               .adjusted(2, 1, -2, -1);
    painter.save();
    painter.setClipRect(contents, Qt::IntersectClip);
    painter.setFont(box.font());
    painter.setPen(box.palette().color(QPalette::Text));
    painter.drawText(contents, Qt::AlignLeft | Qt::AlignVCenter, box.text());
    painter.restore();
}

void paintScrollBar(QPainter& painter, const ModelScrollBar& bar) {
    painter.scale(bar.zoom(), bar.zoom()); // a zoomed bar lays itself out unzoomed
    QStyleOptionSlider option = bar.styleOption();
    // Printed at rest, as nobody is pressing it, and without the focus; all
    // its parts (the bar's own option names none: its painting adds them).
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    option.state &= ~QStyle::State_HasFocus;
    bar.style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, &bar);
}

} // namespace

namespace {
int atRest = 0;
} // namespace

PaintingAtRest::PaintingAtRest() {
    ++atRest;
}

PaintingAtRest::~PaintingAtRest() {
    --atRest;
}

bool PaintingAtRest::active() {
    return atRest > 0;
}

void paintWindow(QPainter& painter, const MainWindow& window) {
    painter.save();
    painter.scale(window.zoom(), window.zoom());
    paintScene(painter, window.form());
    painter.restore();
    for (const auto& [view, model] : window.windowedWidgets()) {
        if (!model->visible()) {
            continue;
        }
        painter.save();
        painter.translate(view->pos());
        if (const auto* button = qobject_cast<const CaptionButton*>(view)) {
            paintButton(painter, *button);
        } else if (const auto* box = qobject_cast<const QLineEdit*>(view)) {
            paintTextBox(painter, *box);
        } else if (const auto* bar = qobject_cast<const ModelScrollBar*>(view)) {
            paintScrollBar(painter, *bar);
        } else if (const auto* frame = dynamic_cast<const Frame*>(model)) {
            painter.scale(window.zoom(), window.zoom());
            paintAgeTable(painter, *frame);
        }
        painter.restore();
    }
}

} // namespace vemra
