// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Links to a case: the page's address with the command line's options as
// its query (`?far=2&amplitude=3&target=2.5&near-lens=3.5&lang=en`). The
// core reads them by the command line's rules and opens the case by the
// gestures a user would make; the page only carries the query there and
// back.

// The language a link asks for ('ja' or 'en'), or null: read before the core
// has started, so that the first frame is already in it.
export function linkedLanguage(search) {
    const found = /(?:^\?|&)lang=(ja|en)(?:&|$)/.exec(search);
    return found ? found[1] : null;
}

// The query of a link ('' for none), without its "?".
export function linkQuery(search) {
    return search.startsWith('?') ? search.slice(1) : search;
}

// The address of a link to the case whose query is given, in a language:
// this page's address with that query and nothing after it.
export function caseAddress(href, query, language) {
    const url = new URL(href);
    url.search = `?${query ? `${query}&` : ''}lang=${language}`;
    url.hash = '';
    return url.href;
}

// The seed of `?practice=SEED` as given (the core reads it), '' for
// `?practice` alone, or null when the link asks for no practice.
export function practiceSeed(search) {
    const found = /(?:^\?|&)practice(?:=([^&]*))?(?:&|$)/.exec(search);
    if (!found) {
        return null;
    }
    if (found[1] === undefined) {
        return '';
    }
    try {
        return decodeURIComponent(found[1]);
    } catch {
        return found[1]; // a stray "%": the core says the seed cannot be used
    }
}
