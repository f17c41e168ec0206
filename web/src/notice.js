// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A small notice beside the window that takes no focus and blocks nothing:
// what of a link was not followed. It stays until the user closes it.

// env: box, text (elements), dismiss (its close button).
export function createNotice(env) {
    env.dismiss.addEventListener('click', () => {
        env.box.hidden = true;
    });
    return {
        // Shows the lines (nothing for none), each a paragraph.
        show(lines) {
            env.text.replaceChildren(...lines.map((line) => {
                const paragraph = document.createElement('p');
                paragraph.textContent = line;
                return paragraph;
            }));
            env.box.hidden = lines.length === 0;
        },
    };
}
