// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a published site: its service worker keeps it for use offline
// and fetches the page itself from the network first (sw.js). When a newer
// version is published while the page is open, a small notice offers to
// reload; it takes no focus and interrupts nothing.

const CheckEvery = 30 * 60 * 1000; // ms between looks for a newer version while open

// env: notice, text, reload (elements), texts() ({newVersion, reload} in the
// page's language).
export function watchForUpdates(env) {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') {
        return;
    }
    const worker = navigator.serviceWorker;
    // Once a worker controls the page, a worker taking over later is a newer
    // version; the first visit's own worker taking over is none.
    let controlled = Boolean(worker.controller);
    worker.register('sw.js').then((registration) => {
        const look = () => registration.update().catch(() => undefined);
        setInterval(look, CheckEvery);
        document.addEventListener('visibilitychange', () => {
            if (document.visibilityState === 'visible') {
                look();
            }
        });
    }, () => undefined);
    worker.addEventListener('controllerchange', () => {
        if (controlled) {
            show(env);
        }
        controlled = true;
    });
}

function show(env) {
    const {newVersion, reload} = env.texts();
    env.text.textContent = newVersion;
    env.reload.textContent = reload;
    env.notice.hidden = false;
}

// Wires the notice's buttons: reload, or keep working with this version.
export function wireUpdateNotice(env) {
    env.reload.addEventListener('click', () => location.reload());
    env.dismiss.addEventListener('click', () => {
        env.notice.hidden = true;
    });
}
