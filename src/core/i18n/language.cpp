// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "language.h"

#include <algorithm>
#include <cstdlib>

namespace vemra {

// Defined in english_catalogue.cpp, which is generated from po/en.po.
extern const CatalogueEntry EnglishEntries[];
extern const std::size_t EnglishEntryCount;

namespace {

// Only the first "%s" of a pattern is used: fill replaces that one, and argumentOf splits the
// pattern around it.
constexpr std::string_view Placeholder = "%s";

bool isPattern(std::string_view text) {
    return text.find(Placeholder) != std::string_view::npos;
}

// A pattern without "%s" comes back as it is and the argument is dropped; with several, only the
// first is replaced.
std::string fill(std::string_view pattern, std::string_view argument) {
    std::string text(pattern);
    if (const auto at = text.find(Placeholder); at != std::string::npos) {
        text.replace(at, Placeholder.size(), argument);
    }
    return text;
}

// The argument that made `text` from `pattern`, if it was made from it.
std::optional<std::string_view> argumentOf(std::string_view text, std::string_view pattern) {
    // The pattern is split around its placeholder, and the text must start with the part before it
    // and end with the part after it, with room for both. The middle is the argument: for "(ADD
    // %sD)" and "(ADD +2.00D)", before is "(ADD ", after is "D)", and the argument is "+2.00".
    const auto at = pattern.find(Placeholder);
    const std::string_view before = pattern.substr(0, at);
    const std::string_view after = pattern.substr(at + Placeholder.size());
    if (text.size() < before.size() + after.size() || !text.starts_with(before) ||
        !text.ends_with(after)) {
        return std::nullopt;
    }
    return text.substr(before.size(), text.size() - before.size() - after.size());
}

std::string_view inLanguage(const CatalogueEntry& entry, Language language) {
    // Japanese reads the source column and every other language reads the translation column, so
    // an entry's two languages can be compared directly.
    return language == Language::Japanese ? entry.source : entry.translation;
}

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    // Only A–Z are lowered, byte by byte, whatever the process locale; other bytes, including
    // those of UTF-8 sequences, are kept.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return lower;
}

constexpr std::string_view HyphenMinus = "-";
constexpr std::string_view MinusSign = "\u2212";

// The digits and point of a number, nothing else, and at least one digit.
bool isUnsignedNumber(std::string_view text) {
    // ".5" passes and "." alone does not; signs and spaces fail.
    return !text.empty() && text.find_first_not_of("0123456789.") == std::string_view::npos &&
           text.find_first_of("0123456789") != std::string_view::npos;
}

} // namespace

std::string signedNumber(std::string_view number, Language language) {
    // Either sign is recognised on input, and the output takes the sign of `language`: "-2.00" in
    // English becomes U+2212 followed by "2.00". A leading "+" is not matched, so "+1.50" comes
    // back unchanged in both languages.
    const std::string_view minus = language == Language::English ? MinusSign : HyphenMinus;
    for (const std::string_view sign : {HyphenMinus, MinusSign}) {
        if (number.starts_with(sign) && isUnsignedNumber(number.substr(sign.size()))) {
            return std::string(minus) + std::string(number.substr(sign.size()));
        }
    }
    return std::string(number);
}

const std::vector<CatalogueEntry>& englishCatalogue() {
    // Built on the first call only, as a function-local static, from a sorted copy of the
    // generated array. translate depends on this order for its binary search.
    static const std::vector<CatalogueEntry> entries = [] {
        std::vector<CatalogueEntry> sorted(EnglishEntries, EnglishEntries + EnglishEntryCount);
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.source < b.source; });
        return sorted;
    }();
    return entries;
}

std::string_view translate(std::string_view japanese, Language language) {
    if (language == Language::Japanese) {
        return japanese;
    }
    const auto& entries = englishCatalogue();
    const auto found = std::lower_bound(
        entries.begin(), entries.end(), japanese,
        [](const CatalogueEntry& entry, std::string_view source) { return entry.source < source; });
    // An entry with an empty translation falls back to the Japanese text, as a source missing from
    // the catalogue does.
    if (found != entries.end() && found->source == japanese && !found->translation.empty()) {
        return found->translation;
    }
    return japanese;
}

std::string translateFormat(std::string_view japanesePattern, std::string_view argument,
                            Language language) {
    return fill(translate(japanesePattern, language), argument);
}

// Whole texts are tried before patterns, so a text that is a complete catalogue entry is never
// taken apart as a pattern's argument. Both scans run in sorted order and stop at the first match.
std::string retranslate(std::string_view text, Language from, Language to) {
    if (from == to) {
        return std::string(text);
    }
    const auto& entries = englishCatalogue();
    for (const auto& entry : entries) {
        if (!isPattern(entry.source) && inLanguage(entry, from) == text) {
            return std::string(inLanguage(entry, to));
        }
    }
    for (const auto& entry : entries) {
        if (isPattern(entry.source)) {
            if (const auto argument = argumentOf(text, inLanguage(entry, from))) {
                // The argument is re-signed for `to`, so "(ADD −2.00D)" shown in English comes
                // back in Japanese with a hyphen-minus.
                return fill(inLanguage(entry, to), signedNumber(*argument, to));
            }
        }
    }
    // No entry matched: a bare signed number still changes its minus sign, and any other text is
    // returned as it is.
    return signedNumber(text, to);
}

std::string_view languageCode(Language language) {
    return language == Language::Japanese ? "ja" : "en";
}

std::optional<Language> languageFromCode(std::string_view code) {
    if (code == "ja") {
        return Language::Japanese;
    }
    if (code == "en") {
        return Language::English;
    }
    return std::nullopt;
}

Language languageForPreferences(const std::vector<std::string>& preferred) {
    if (preferred.empty()) {
        return Language::Japanese;
    }
    // The language is what comes before any region, script, encoding or modifier.
    const std::string first = lowerAscii(preferred.front());
    // Only the first preference decides. "en-GB" cuts to "en" and gives English, while
    // "ja_JP.UTF-8" gives "ja" and "C.UTF-8" gives "c", both Japanese. An empty first entry also
    // gives Japanese.
    const std::string language = first.substr(0, first.find_first_of("-_.@"));
    if (language.empty() || language == "c" || language == "posix" || language == "ja") {
        return Language::Japanese;
    }
    return Language::English;
}

std::vector<std::string> preferencesFromEnvironment(const EnvironmentLookup& variable) {
    std::optional<std::string> locale;
    // The first variable the lookup reports as set wins; later ones are not read.
    for (const std::string_view name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if ((locale = variable(name))) {
            break;
        }
    }
    if (!locale) {
        return {};
    }
    // Unlike languageForPreferences, "-" does not end the language here. For "C.UTF-8" the
    // language is "c", so LANGUAGE is ignored and only the locale is returned.
    const std::string language = lowerAscii(locale->substr(0, locale->find_first_of("_.@")));
    if (language == "c" || language == "posix") {
        return {*locale};
    }
    std::vector<std::string> preferred;
    // LANGUAGE is split at each ":" and empty entries are skipped, so "en::fr" gives "en", then
    // "fr". The locale itself always comes last.
    if (const auto list = variable("LANGUAGE")) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            if (!entry.empty()) {
                preferred.emplace_back(entry);
            }
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    preferred.push_back(*locale);
    return preferred;
}

std::vector<std::string> preferencesFromEnvironment() {
    return preferencesFromEnvironment([](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        // An empty value counts as unset, so the next variable in the order is tried.
        if (value == nullptr || *value == '\0') {
            return std::nullopt;
        }
        return std::string(value);
    });
}

Language languageForEnvironment() {
    return languageForPreferences(preferencesFromEnvironment());
}

} // namespace vemra
