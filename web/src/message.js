// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The one message the window gives, in a modal dialog with OK; the focus
// goes back where it was when it is closed.

// env: dialog, text, ok (elements), before() (runs as it opens),
// closed() (runs once it is closed).
export function createMessageBox(env) {
    const {dialog} = env;
    let focusBefore = null;

    dialog.addEventListener('close', () => {
        if (focusBefore && document.contains(focusBefore)) {
            focusBefore.focus({preventScroll: true});
        }
        focusBefore = null;
        env.closed();
    });

    return {
        show(text) {
            env.before();
            focusBefore = document.activeElement;
            env.text.textContent = text;
            dialog.showModal();
            env.ok.focus();
        },
        isOpen: () => dialog.open,
    };
}
