// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "age_table_frame.h"

#include "fonts.h"
#include "language_settings.h"
#include "scene_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace vemra {

AgeTableFrame::AgeTableFrame(const Frame& frame, QWidget* parent)
    : QWidget(parent)
    , m_frame(frame) {
    // The widget promises to cover every pixel itself, so Qt skips erasing it first; paintAgeTable
    // fills the frame's area before drawing anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
    refreshTexts();
}

void AgeTableFrame::refreshTexts() {
    setToolTip(QString::fromStdString(m_frame.tooltip()));
    // The table read row by row, for those who cannot see it.
    QStringList rows;
    for (const Label* label : m_frame.children) {
        rows << QString::fromStdString(label->caption());
    }
    // The description is the captions of the children in their stored order, joined with the
    // separator that uiText gives.
    setAccessibleDescription(rows.join(uiText("、")));
    update();
}

void AgeTableFrame::setZoom(double zoom) {
    m_zoom = zoom;
    update();
}

void AgeTableFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // No transform is set at the designed size.
    if (m_zoom != 1.0) {
        painter.scale(m_zoom, m_zoom);
    }
    paintAgeTable(painter, m_frame);
}

void paintAgeTable(QPainter& painter, const Frame& frame) {
    // The frame's rectangle moves from window pixels to its own: a frame whose left is 1500 twips
    // starts at 100 pixels and is shifted back by 100, to x = 0.
    const QRect area = toPixels(frame.rect())
                           .toRect()
                           .translated(-qRound(frame.left() / TwipsPerPixel),
                                       -qRound(frame.top() / TwipsPerPixel));
    painter.fillRect(area, toQColor(frame.backColor));

    // An etched outline that starts half-way down the caption; the caption interrupts it.
    const QFont font = toQFont(frame.font);
    const QFontMetrics metrics(font);
    const QString caption = QString::fromStdString(frame.caption);
    // Half the font's height, so the outline's top edge runs through the middle of the caption.
    const int lineY = metrics.height() / 2;
    const FrameChrome& chrome = AgeTableChrome;
    const QRect outline = area.adjusted(0, lineY, -chrome.outlineRight, -chrome.outlineBottom);
    const double centre = pixelCentre(painter);
    const QRectF line = QRectF(outline).translated(centre, centre);
    painter.setPen(toQColor(chrome.etchDark));
    painter.drawRect(line);
    painter.setPen(toQColor(chrome.etchLight));
    // The light copy sits one pixel right and down from the dark one, which gives the etched
    // groove.
    painter.drawRect(line.translated(1, 1));

    // The box starts captionLeft pixels in and is as wide as the caption plus its padding on both
    // sides. Filling it after the outline cuts the top line where the caption stands.
    const QRect captionBox(chrome.captionLeft, 0,
                           metrics.horizontalAdvance(caption) + 2 * chrome.captionPadding,
                           metrics.height());
    painter.fillRect(captionBox, toQColor(frame.backColor));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(captionBox, Qt::AlignCenter, caption);

    // The labels are built into a fresh display list on each paint and drawn last, above the
    // chrome.
    paintDisplayList(painter, buildFrameScene(frame));
}

} // namespace vemra
