// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Drags on the drawn scale, for the mouse and the finger alike: the ends of
// the naked eye's bar, the target line and the left ends of the spectacle
// bars can be taken and dragged along the scale. The core finds the handle,
// snaps the drag to quarter dioptres and draws its preview; the release is
// one gesture, through the same queue as a scroll bar's, that sets the
// handle's scroll bar once. The mouse shows the handle it rests on; a coarse
// pointer, which cannot rest, shows them all.

// CSS pixels either side of a handle that take it: a zone of 44 at least.
export const GrabReach = 22;

// A pointer's place on the canvas in twips, from its client coordinates, the
// canvas's box on screen and the window's scale (CSS pixels per window pixel).
export function twipsAt(clientX, clientY, box, scale, twipsPerPixel) {
    return {
        x: (clientX - box.left) / scale * twipsPerPixel,
        y: (clientY - box.top) / scale * twipsPerPixel,
    };
}

// The reach of a grab zone in twips at a scale.
export function reachInTwips(scale, twipsPerPixel) {
    return GrabReach / scale * twipsPerPixel;
}

// env: canvas, scale(), twipsPerPixel(), core() (its calls, or null before it
// has started), startCore(), gesture(run) (the page's gesture queue),
// canTake() (the window takes gestures: not ended, no message open),
// overlay(items) (draws the handles over the scene), coarse (a MediaQueryList
// or null: the primary pointer cannot hover), keys (where Escape is heard;
// the document).
export function createScaleDrag(env) {
    const {canvas} = env;
    // The drag held now: the press in twips, the pointer's last x, and
    // whether the core has taken it (false while the core is on its way:
    // the release then takes it and applies it in one gesture).
    let drag = null;
    let hovered = 0;

    const pointAt = (event) => twipsAt(event.clientX, event.clientY,
                                       canvas.getBoundingClientRect(), env.scale(),
                                       env.twipsPerPixel());
    const reach = () => reachInTwips(env.scale(), env.twipsPerPixel());

    function refresh() {
        const core = env.core();
        if (core) {
            core.showHandles(Boolean(env.coarse?.matches));
            env.overlay(core.overlay());
        }
    }

    function setCursor(over) {
        canvas.style.cursor = over ? 'ew-resize' : '';
    }

    function cancel() {
        if (!drag) {
            return;
        }
        const id = drag.id;
        const live = drag.live;
        drag = null;
        if (canvas.hasPointerCapture?.(id)) {
            canvas.releasePointerCapture(id);
        }
        if (live) {
            env.core()?.dragCancel();
            refresh();
        }
    }

    canvas.addEventListener('pointerdown', (event) => {
        if (drag || !event.isPrimary || event.button !== 0 || !env.canTake()) {
            return;
        }
        const point = pointAt(event);
        const zone = reach();
        const core = env.core();
        if (core) {
            if (!core.dragBegin(point.x, point.y, zone)) {
                return; // off every handle: as any press on the canvas
            }
            drag = {id: event.pointerId, press: point, reach: zone, x: point.x, live: true};
            // Neither the menu's long press nor a click takes this press.
            event.stopPropagation();
            event.preventDefault();
            setCursor(true);
            refresh();
        } else {
            // Whether a handle lies here is known once the core has started:
            // it starts now, and the release applies the drag then.
            drag = {id: event.pointerId, press: point, reach: zone, x: point.x, live: false};
            env.startCore();
        }
        canvas.setPointerCapture?.(event.pointerId);
    });

    // A touch that took a handle neither scrolls nor zooms the page; other
    // touches keep their ways.
    canvas.addEventListener('touchstart', (event) => {
        if (drag?.live) {
            event.preventDefault();
        }
    }, {passive: false});

    canvas.addEventListener('pointermove', (event) => {
        if (drag && event.pointerId === drag.id) {
            drag.x = pointAt(event).x;
            if (drag.live) {
                env.core().dragMove(drag.x);
                refresh();
            }
            return;
        }
        const core = env.core();
        if (drag || event.pointerType !== 'mouse' || event.buttons !== 0 || !core ||
            !env.canTake()) {
            return;
        }
        const point = pointAt(event);
        const now = core.hover(point.x, point.y, reach());
        if (now !== hovered) {
            hovered = now;
            setCursor(now !== 0);
            refresh();
        }
    });

    canvas.addEventListener('pointerleave', () => {
        const core = env.core();
        if (!drag && hovered && core) {
            hovered = 0;
            core.hover(-1, -1, 0);
            setCursor(false);
            refresh();
        }
    });

    canvas.addEventListener('pointerup', (event) => {
        if (!drag || event.pointerId !== drag.id) {
            return;
        }
        drag.x = pointAt(event).x; // where it was let go
        const {press, x, live} = drag;
        const zone = drag.reach;
        drag = null; // before the capture's loss is reported
        setCursor(hovered !== 0);
        env.gesture(() => {
            const core = env.core();
            if (!live && !core.dragBegin(press.x, press.y, zone)) {
                return false; // the press was not on a handle after all
            }
            core.dragMove(x);
            if (core.dragRelease()) {
                return undefined; // the window shows the outcome
            }
            refresh();
            return false;
        });
    });

    canvas.addEventListener('pointercancel', cancel);
    canvas.addEventListener('lostpointercapture', (event) => {
        if (drag && event.pointerId === drag.id) {
            cancel();
        }
    });
    (env.keys || document).addEventListener('keydown', (event) => {
        if (event.key === 'Escape' && drag) {
            cancel();
        }
    });
    env.coarse?.addEventListener?.('change', refresh);

    return {
        // Draws the handles anew, after a frame has been shown.
        refresh,
        // Drops a drag in progress (a message opened, the session ended).
        cancel,
    };
}
