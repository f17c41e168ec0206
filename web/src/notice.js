// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A small notice beside the window that takes no focus and blocks nothing
// (a value stopped short; what of a link was not followed). It stays until
// the page replaces it or the user closes it.

// env: box, text (elements), dismiss (its close button).
export function createNotice(env) {
    env.dismiss.addEventListener('click', () => {
        env.box.hidden = true;
    });
    return {
        // Shows the text, one line a notice; '' hides it.
        show(text) {
            env.text.textContent = text;
            env.box.hidden = !text;
        },
    };
}
