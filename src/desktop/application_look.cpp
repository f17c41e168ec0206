// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application_look.h"

#include "fonts.h"

#include <QApplication>

namespace vemra {

void applyApplicationLook() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(toQFont({FontFace::Dialog, 9.0, false, false}));
}

} // namespace vemra
