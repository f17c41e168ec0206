// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "zoom_settings.h"

#include "command_line.h"

#include <QSettings>

namespace vemra {

namespace {

// ~/.config/Ostrevia/vemra.conf on Linux.
const QString Organisation = QStringLiteral("Ostrevia");
const QString Application = QStringLiteral("vemra");
const QString ZoomKey = QStringLiteral("window/zoom");

} // namespace

std::optional<int> savedZoomPercent() {
    bool ok = false;
    // toInt sets ok to false when nothing is stored or the stored value is not a number. Either
    // case yields nullopt, as does a percent outside the inclusive minimum–maximum range.
    const int percent = QSettings(Organisation, Application).value(ZoomKey).toInt(&ok);
    if (!ok || percent < MinimumZoomPercent || percent > MaximumZoomPercent) {
        return std::nullopt;
    }
    return percent;
}

void saveZoomPercent(int percent) {
    // The value is stored unchecked; savedZoomPercent discards it on reading if it is out of
    // range.
    QSettings settings(Organisation, Application);
    settings.setValue(ZoomKey, percent);
}

} // namespace vemra
