// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caption_button.h"

#include "scene/look.h"
#include "scene_painter.h"
#include "window_image.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace vemra {

namespace {

// The classic raised edge of the core's look, the same whatever the face
// colour, so that the faces themselves keep their colour.
const QColor EdgeOuterLight = toQColor(ButtonEdge.outerLight);
// These colours are built once, from the core's fixed ButtonEdge values.
const QColor EdgeInnerLight = toQColor(ButtonEdge.innerLight);
const QColor EdgeInnerShadow = toQColor(ButtonEdge.innerShadow);
const QColor EdgeOuterShadow = toQColor(ButtonEdge.outerShadow);
const QColor FocusFrame(0, 0, 0);

// The same flags are used to draw the caption and to measure it, so the focus rectangle fits the
// wrapped text as it is drawn.
constexpr int CaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;

// One pixel of edge around the rectangle: `topLeft` along the top and left,
// `bottomRight` along the bottom and right.
void paintEdge(QPainter& painter, const QRect& rect, const QColor& topLeft,
               const QColor& bottomRight) {
    // The top and left are filled first and the bottom and right over them, so the top-right and
    // bottom-left corner pixels take `bottomRight`.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
}

// A rectangle of single pixels, every other one set.
void paintDottedRect(QPainter& painter, const QRect& rect, const QColor& colour) {
    // Dots fall on every second pixel from the top-left corner: a width of 5 sets x = left, left+2
    // and left+4.
    for (int x = rect.left(); x <= rect.right(); x += 2) {
        painter.fillRect(QRect(x, rect.top(), 1, 1), colour);
        painter.fillRect(QRect(x, rect.bottom(), 1, 1), colour);
    }
    for (int y = rect.top(); y <= rect.bottom(); y += 2) {
        painter.fillRect(QRect(rect.left(), y, 1, 1), colour);
        painter.fillRect(QRect(rect.right(), y, 1, 1), colour);
    }
}

} // namespace

bool KeyRepeatFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the latest release is kept, which is all the next press needs for its comparison.
        m_releasedKey = key->key();
        m_releasedAt = key->timestamp();
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A press with the same key and the same timestamp as the latest release is a server
        // repeat. A timestamp of zero never counts, since two events that both lack a timestamp
        // would otherwise match.
        const bool pairedWithRelease = key->timestamp() != 0 && key->key() == m_releasedKey &&
                                       key->timestamp() == m_releasedAt;
        if (key->isAutoRepeat() || pairedWithRelease) {
            // Returning true swallows the press, so the button never sees it.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

CaptionButton::CaptionButton(QWidget* parent)
    : QPushButton(parent) {
    // The filter has the button as its QObject parent, so it is deleted with the button.
    installEventFilter(new KeyRepeatFilter(this));
}

void CaptionButton::setFaceColour(const QColor& colour) {
    m_faceColour = colour;
    update();
}

void CaptionButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The caption is inset by half the style's button margin on every side.
    const int margin = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this) / 2;
    const QColor text =
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
    // In a figure nobody presses the button and the focus is not shown.
    const bool atRest = PaintingAtRest::active();
    // While painting at rest, a held button still looks raised.
    const bool down = isDown() && !atRest;

    // A coloured face bypasses the style entirely and draws its own bevel.
    if (m_faceColour) {
        paintColoured(painter, rect(), this->text(),
                      {*m_faceColour, text, margin, down, hasFocus() && !atRest});
        return;
    }

    // The style draws only the bevel; paintCaption draws the text, with wrapping, which the
    // style's own caption lacks.
    option.text.clear();
    if (atRest) {
        // The focus, sunken and checked states are cleared, so the figure shows a plain raised
        // button.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_Sunken | QStyle::State_On);
        option.state |= QStyle::State_Raised;
    }
    painter.drawControl(QStyle::CE_PushButton, option);
    QRect textArea = rect().adjusted(margin, margin, -margin, -margin);
    if (down) {
        // The caption follows the style's own shift for a pressed button.
        textArea.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    }
    painter.setPen(text);
    paintCaption(painter, textArea, this->text());
}

void CaptionButton::paintCaption(QPainter& painter, const QRect& area, const QString& caption) {
    painter.drawText(area, CaptionFlags, caption);
}

void CaptionButton::paintColoured(QPainter& painter, const QRect& rect, const QString& caption,
                                  const Look& look) {
    // The painter is saved and restored, so the change to antialiasing and the pen does not reach
    // the caller.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect, look.face);

    QRect edge = rect;
    // The focus frame takes the outermost ring of pixels, and the bevel moves one pixel inward.
    if (look.focused) {
        paintEdge(painter, edge, FocusFrame, FocusFrame);
        edge.adjust(1, 1, -1, -1);
    }
    if (look.down) {
        // Pressed, the outer ring is shadow at the top-left and the inner ring light at the
        // bottom-right, which sinks the bevel.
        paintEdge(painter, edge, EdgeOuterShadow, EdgeInnerLight);
        paintEdge(painter, edge.adjusted(1, 1, -1, -1), EdgeInnerShadow, EdgeOuterLight);
    } else {
        paintEdge(painter, edge, EdgeOuterLight, EdgeOuterShadow);
        paintEdge(painter, edge.adjusted(1, 1, -1, -1), EdgeInnerLight, EdgeInnerShadow);
    }

    QRect textArea = rect.adjusted(look.margin, look.margin, -look.margin, -look.margin);
    if (look.down) {
        textArea.translate(1, 1);
    }
    painter.setPen(look.text);
    paintCaption(painter, textArea, caption);
    if (look.focused) {
        // The wrapped caption's box grows 2 pixels sideways and 1 vertically, then is clipped to 3
        // pixels inside the bevel so the dots never touch it.
        const QRect around = painter.boundingRect(textArea, CaptionFlags, caption)
                                 .adjusted(-2, -1, 2, 1)
                                 .intersected(edge.adjusted(3, 3, -3, -3));
        paintDottedRect(painter, around, look.text);
    }
    painter.restore();
}

void CaptionButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad flag is masked out, so Enter on the keypad counts as an unmodified key.
    const Qt::KeyboardModifiers others = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && others == Qt::NoModifier) {
        // Only an unmodified Return or Enter clicks here; any other key, or Enter with Shift, Ctrl
        // or Alt, falls through to QPushButton.
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace vemra
