// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Which language the page speaks: the one the user chose on this page
// before, else the one the browser's preferred languages call for.

export const LanguageNames = {ja: '日本語', en: 'English'}; // each in its own language
const LanguageKey = 'vemra-language'; // local storage: the language the user chose

// The browser's preferred languages, most preferred first.
export function preferredLanguages(navigatorLike) {
    return navigatorLike.languages ||
        (navigatorLike.language ? [navigatorLike.language] : []);
}

// The user's choice if it is a language the page speaks, else the rule's
// answer for the preferred languages.
export function chooseLanguage(chosen, rule, preferred) {
    if (Object.hasOwn(LanguageNames, chosen ?? '')) {
        return chosen;
    }
    return rule(preferred);
}

// The desktop's rule for the first frame, before the core is there to apply
// it: Japanese for a Japanese first language or none, English otherwise. The
// core confirms it once it has started.
export function startRule(preferred) {
    const first = (preferred[0] || '').toLowerCase().split(/[-_.@]/)[0];
    return ['', 'c', 'posix', 'ja'].includes(first) ? 'ja' : 'en';
}

export const otherLanguage = (code) => (code === 'ja' ? 'en' : 'ja');

// The language the user chose in the menu, if any; null where storage is
// blocked (the browser's languages decide). storage() gives the page's local
// storage, and may throw where it is blocked.
export function rememberedLanguage(storage) {
    try {
        return storage().getItem(LanguageKey);
    } catch {
        return null;
    }
}

// Remembers the user's choice; where storage is blocked it holds for this
// page only.
export function rememberLanguage(storage, code) {
    try {
        storage().setItem(LanguageKey, code);
    } catch {
        // storage blocked
    }
}
