// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The languages of the interface and the lookup of a text in one of them.
// Japanese texts are the source: every text the program shows is written in
// Japanese in the sources and looked up in the catalogue for another language.
// The catalogue is po/en.po, compiled into english_catalogue.cpp.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemra {

enum class Language { Japanese, English };

// Marks a Japanese source text for the catalogue where it is stored before it
// is shown (tables, constants); the text itself is unchanged.
constexpr std::string_view N_(std::string_view japanese) {
    return japanese;
}

// The text in `language`: the source text itself in Japanese, else its entry
// in the catalogue; a text the catalogue does not hold comes back unchanged.
std::string_view translate(std::string_view japanese, Language language);

// A catalogue text with "%s" standing for one argument, e.g. "%sD 装用":
// the pattern in `language` with the argument put in.
std::string translateFormat(std::string_view japanesePattern, std::string_view argument,
                            Language language);

// A text shown in `from`, as it reads in `to`: whole texts of the catalogue
// and texts made from one of its patterns are translated, signed numbers
// (also a pattern's argument) take the minus sign of `to` (signedNumber);
// anything else (unsigned numbers, units) is returned unchanged.
std::string retranslate(std::string_view text, Language from, Language to);

// A signed number ("+1.50", "-2.00", "-12") as it is written in `language`:
// Japanese keeps the hyphen-minus of the original window, English writes the
// true minus sign U+2212, as printed optics texts do. Text that is not a
// signed number comes back unchanged.
std::string signedNumber(std::string_view number, Language language);

// "ja" and "en", the codes used on the command line and in settings.
std::string_view languageCode(Language language);
std::optional<Language> languageFromCode(std::string_view code);

// The language for a user's preferred interface languages, most preferred
// first, as BCP 47 tags ("ja-JP", "en-GB") or POSIX locale names ("ja_JP.UTF-8"):
// Japanese when the first is Japanese or there is no preference ("C", "POSIX"
// or none at all), English for any other language.
Language languageForPreferences(const std::vector<std::string>& preferred);

// The environment variable of that name, or none where it is not set or empty.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view)>;

// The user's preferred languages as the environment states them, read as
// gettext reads them: the locale of messages is the first of LC_ALL,
// LC_MESSAGES and LANG that is set; where it names a language (not "C" or
// "POSIX"), the colon-separated list in LANGUAGE comes before it. So
// LANG=ja_JP.UTF-8 with LANGUAGE=en gives English, LANG=C with LANGUAGE=en
// the neutral locale. One rule for the window and the command line.
std::vector<std::string> preferencesFromEnvironment(const EnvironmentLookup& variable);
// The same from the process's own environment.
std::vector<std::string> preferencesFromEnvironment();

// The language for the process's environment: languageForPreferences of
// preferencesFromEnvironment().
Language languageForEnvironment();

// One entry of a catalogue: a Japanese source text and its translation.
struct CatalogueEntry {
    std::string_view source;
    std::string_view translation;
};

// Every entry of the English catalogue, sorted by source text.
const std::vector<CatalogueEntry>& englishCatalogue();

} // namespace vemra
