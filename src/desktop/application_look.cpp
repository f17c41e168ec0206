// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application_look.h"

#include "fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace vemra {

void applyApplicationLook() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(toQFont({FontFace::Dialog, 9.0, false, false}));
}

void makeRoomForTitle(QMessageBox& box) {
    // Title bars set their text larger and bold; the frame's buttons (close,
    // and often more) and the icon take room either side of it.
    constexpr double TitleScale = 1.3;
    constexpr int FrameRoom = 200; // pixels
    QFont font = box.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * TitleScale);
    const int width = QFontMetrics(font).horizontalAdvance(box.windowTitle()) + FrameRoom;
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        box.setMinimumWidth(width);
        return;
    }
    // The box fixes its own size from its layout's minimum, so the width is
    // asked of the layout: an empty row as wide as the title needs.
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace vemra
