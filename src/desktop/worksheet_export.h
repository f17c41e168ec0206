// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Worksheets for teachers as PDF: the cases with their questions and room
// to write, each with its link in small print, then the answer key with
// every answer and the solved window of each case as a figure.
#pragma once

#include "i18n/language.h"

#include <QLocale>
#include <QPageSize>
#include <QString>

#include <cstdint>

namespace vemra {

// Letter where the locale measures in US units, A4 elsewhere.
QPageSize worksheetPaper(const QLocale& locale);

// Writes `count` cases of the series of `seed` to `path` as a PDF in
// `language` on `paper`; the file appears whole or not at all. Returns an
// empty string on success, otherwise why the file could not be written.
QString writeWorksheet(const QString& path, std::uint64_t seed, int count, Language language,
                       const QPageSize& paper);

} // namespace vemra
