// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// When the core cannot start (no WebAssembly, a download that failed), the
// window says so instead of looking usable: it is greyed and takes no input,
// and an alert in the page's language offers to reload.

// env: win, alert, text, reload (elements), texts ({coreFailed, reload} in
// the page's language, which index.html holds: the core that would
// translate them is what failed).
export function showFailure(env) {
    env.win.inert = true;
    env.win.setAttribute('aria-disabled', 'true');
    env.win.classList.add('failed');
    env.text.textContent = env.texts.coreFailed;
    env.reload.textContent = env.texts.reload;
    env.alert.hidden = false;
    env.reload.focus({preventScroll: true});
}

// Whether this browser can run the core at all.
export const canRunCore = () => typeof WebAssembly === 'object' &&
    typeof WebAssembly.instantiate === 'function';
