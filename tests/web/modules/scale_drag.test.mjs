// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {createScaleDrag, GrabReach, reachInTwips, twipsAt} from '../../../web/src/scale_drag.js';

test('grab zones are 44 CSS px at any scale, points read in twips', () => {
    for (const scale of [0.4, 0.62, 1.06, 1.318]) {
        const zone = 2 * reachInTwips(scale, 15) / 15 * scale;
        assert.ok(Math.abs(zone - 2 * GrabReach) < 1e-9, `scale ${scale}`);
    }
    assert.deepEqual(twipsAt(110, 70, {left: 10, top: 20}, 0.5, 15), {x: 3000, y: 1500});
});

// A canvas the pointer can press, the core's drag calls recorded, and the
// page's gesture queue, which holds gestures until `open`.
function fixture({coreStarted = true, handleThere = true} = {}) {
    const canvas = new EventTarget();
    canvas.style = {};
    canvas.getBoundingClientRect = () => ({left: 0, top: 0});
    canvas.setPointerCapture = () => {};
    canvas.hasPointerCapture = () => false;
    const calls = [];
    const core = {
        dragBegin: (x, y, reach) => {
            calls.push(['begin', x, y, reach]);
            return handleThere;
        },
        dragMove: (x) => calls.push(['move', x]),
        dragRelease: () => {
            calls.push(['release']);
            return true;
        },
        dragCancel: () => calls.push(['cancel']),
        hover: () => 0,
        showHandles: () => {},
        overlay: () => [],
    };
    const state = {core: coreStarted ? core : null, queued: [], started: 0};
    const keys = new EventTarget();
    createScaleDrag({
        canvas,
        keys,
        scale: () => 1,
        twipsPerPixel: () => 15,
        core: () => state.core,
        startCore: () => state.started++,
        gesture: (run) => state.queued.push(run),
        canTake: () => true,
        overlay: () => {},
        coarse: null,
    });
    const pointer = (type, x, extra = {}) => {
        const event = new Event(type, {cancelable: true});
        Object.assign(event, {pointerId: 1, isPrimary: true, button: 0, buttons: 1,
                              pointerType: 'touch', clientX: x, clientY: 20}, extra);
        canvas.dispatchEvent(event);
    };
    const run = () => state.queued.splice(0).map((gesture) => gesture());
    return {canvas, keys, calls, state, core, pointer, run};
}

test('a drag on a handle is one gesture: the release applies it', () => {
    const f = fixture();
    f.pointer('pointerdown', 100);
    f.pointer('pointermove', 120);
    f.pointer('pointermove', 180);
    assert.equal(f.state.queued.length, 0, 'nothing is queued before the release');
    f.pointer('pointerup', 200); // let go a little further on
    assert.equal(f.state.queued.length, 1);
    f.run();
    assert.deepEqual(f.calls, [['begin', 1500, 300, 330], ['move', 1800], ['move', 2700],
                               ['move', 3000], ['release']]);
});

test('a press off every handle is left to the page', () => {
    const f = fixture({handleThere: false});
    f.pointer('pointerdown', 100);
    f.pointer('pointerup', 100);
    assert.equal(f.state.queued.length, 0);
});

test('a cancelled touch or Escape changes nothing', () => {
    for (const end of ['pointercancel', 'Escape']) {
        const f = fixture();
        f.pointer('pointerdown', 100);
        f.pointer('pointermove', 180);
        if (end === 'Escape') {
            const key = new Event('keydown');
            key.key = 'Escape';
            f.keys.dispatchEvent(key);
        } else {
            f.pointer('pointercancel', 180);
        }
        f.pointer('pointerup', 180);
        assert.equal(f.state.queued.length, 0, end);
        assert.deepEqual(f.calls.at(-1), ['cancel'], end);
    }
});

test('a drag made before the core has started is applied once it has', () => {
    const f = fixture({coreStarted: false});
    f.pointer('pointerdown', 100);
    f.pointer('pointermove', 140);
    f.pointer('pointerup', 180);
    assert.equal(f.state.started, 1, 'the press starts the core');
    f.state.core = f.core;
    f.run();
    assert.deepEqual(f.calls, [['begin', 1500, 300, 330], ['move', 2700], ['release']]);
});
