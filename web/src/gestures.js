// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The user's gestures in the order they were made. Until the core has
// started they wait, and then run one after the other, each shown before the
// next, as if the core had been there all along; while the message box is
// open (held()) they wait for it to be closed, as a desktop window's would.

export function createGestureQueue(perform, held = () => false) {
    const waiting = [];
    let open = false;
    let running = false;

    function drain() {
        if (running) {
            return; // a gesture made while another runs follows it
        }
        running = true;
        try {
            while (open && waiting.length > 0 && !held()) {
                perform(waiting.shift());
            }
        } finally {
            running = false;
        }
    }

    return {
        // A gesture: run now if nothing waits before it, else in its turn.
        add(gesture) {
            waiting.push(gesture);
            drain();
        },
        // The core has started: what waits runs.
        open() {
            open = true;
            drain();
        },
        // Whatever held the gestures is gone.
        resume: drain,
        // The session ended: what still waits is dropped.
        clear() {
            waiting.length = 0;
        },
        get waiting() {
            return waiting.length;
        },
    };
}
