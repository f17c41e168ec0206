// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's small pure parts: language choice, the gesture queue, the
// drawing's geometry, fitting the window, and starting the core.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {coreCalls, decodeBase64, startCore} from '../../../web/src/core.js';
import {createGestureQueue} from '../../../web/src/gestures.js';
import {chooseLanguage, rememberedLanguage, startRule} from '../../../web/src/language.js';
import {cssFamilies, fontPixels} from '../../../web/src/look.js';
import {hatchSegments, lineBoxes, sharedBack} from '../../../web/src/renderer.js';
import {fitting} from '../../../web/src/stage.js';
import {tooltipPosition} from '../../../web/src/tooltip.js';

test('the first frame\'s language from the preferred languages, a remembered choice first',
     () => {
    const cases = [
        [null, ['ja'], 'ja'], [null, ['ja-JP', 'en-US'], 'ja'], [null, ['en-US', 'ja'], 'en'],
        [null, ['fr-CA'], 'en'], [null, [], 'ja'], [null, ['C'], 'ja'], [null, ['POSIX'], 'ja'],
        ['en', ['ja'], 'en'], ['ja', ['en'], 'ja'], ['de', ['en'], 'en'], ['', ['ja'], 'ja'],
    ];
    for (const [chosen, preferred, wanted] of cases) {
        assert.equal(chooseLanguage(chosen, startRule, preferred), wanted,
                     `${chosen} ${preferred}`);
    }
    assert.equal(rememberedLanguage(() => {
        throw new Error('storage blocked');
    }), null);
    assert.equal(rememberedLanguage(() => ({getItem: () => 'en'})), 'en');
});

test('gestures wait for the core, then run in order; a message holds them; an end drops them',
     () => {
    const ran = [];
    let messageOpen = false;
    const queue = createGestureQueue((g) => {
        ran.push(g);
        if (g === 'message') {
            messageOpen = true;
        }
        if (g === 'nested') {
            queue.add('after nested');
        }
    }, () => messageOpen);
    queue.add('a');
    queue.add('message');
    queue.add('b');
    assert.deepEqual(ran, []);
    queue.open();
    assert.deepEqual(ran, ['a', 'message']);
    assert.equal(queue.waiting, 1);
    messageOpen = false;
    queue.resume();
    assert.deepEqual(ran, ['a', 'message', 'b']);
    queue.add('nested');
    queue.add('c');
    assert.deepEqual(ran.slice(3), ['nested', 'after nested', 'c']);
    messageOpen = true;
    queue.add('d');
    queue.clear();
    messageOpen = false;
    queue.resume();
    assert.equal(ran.includes('d'), false);
});

test('a cross-hatch is anchored to the window: neighbouring zones continue each other\'s lines',
     () => {
    const spacing = 8;
    const diagonals = (segments) => new Set(segments.map(([x1, y1, x2, y2]) =>
        (x2 - x1) * (y2 - y1) > 0 ? `-${x1 - y1}` : `+${x1 + y1}`));
    const left = diagonals(hatchSegments(100, 40, 140, 60, spacing));
    const right = diagonals(hatchSegments(140, 40, 180, 60, spacing));
    for (const d of [...left, ...right]) {
        assert.equal(Number(d.slice(1)) % spacing, 0, `${d} lies on the window's grid`);
    }
    // The lines crossing the shared edge x = 140 (x - y from 80 to 100) are in both.
    for (const c of [80, 88, 96]) {
        assert.ok(left.has(`-${c}`) && right.has(`-${c}`), `x - y = ${c}`);
    }
    // Every line of the grid that meets the box is there.
    const box = diagonals(hatchSegments(0, 0, 16, 16, spacing));
    for (const c of [-16, -8, 0, 8, 16]) {
        assert.ok(box.has(`-${c}`), `x - y = ${c}`);
    }
    for (const c of [0, 8, 16, 24, 32]) {
        assert.ok(box.has(`+${c}`), `x + y = ${c}`);
    }
});

test('level and upright lines fill whole pixels; dotted ones one on, two off', () => {
    assert.deepEqual(lineBoxes({x1: 10, y1: 5, x2: 20, y2: 5, width: 2, dotted: false}),
                     [[10, 4, 20, 6]]);
    assert.deepEqual(lineBoxes({x1: 7, y1: 30, x2: 7, y2: 20, width: 1, dotted: false}),
                     [[7, 20, 8, 30]]);
    assert.deepEqual(lineBoxes({x1: 0, y1: 0, x2: 0, y2: 8, width: 1, dotted: true}),
                     [[0, 0, 1, 1], [0, 3, 1, 4], [0, 6, 1, 7]]);
    assert.deepEqual(lineBoxes({x1: 8, y1: 0, x2: 0, y2: 0, width: 1, dotted: true}),
                     [[7, 0, 8, 1], [4, 0, 5, 1], [1, 0, 2, 1]]);
    assert.equal(lineBoxes({x1: 0, y1: 0, x2: 5, y2: 5, width: 1, dotted: false}), null);
});

test('a redraw keeps the unchanged back of the scene', () => {
    const rect = (fill) => ({kind: 'rect', left: 0, top: 0, width: 1, height: 1, fill,
                             hatch: null, border: null});
    const before = [rect('#000000'), rect('#111111'), rect('#222222')];
    assert.equal(sharedBack(before, [...before], 3), 3);
    assert.equal(sharedBack(before, [before[0], rect('#999999'), before[2]], 3), 1);
    assert.equal(sharedBack(before, before, 2), 2, 'never past what was steady');
    assert.equal(sharedBack(before, before.slice(0, 1), 3), 1);
});

test('fonts from the core\'s look', () => {
    const look = {pixelsPerPoint: 4 / 3, genericFace: 'sans-serif',
                  faces: {p: ['ＭＳ Ｐゴシック', 'IPAPGothic'], f: ['IPAGothic']}};
    assert.equal(cssFamilies(look, 'p'), '"ＭＳ Ｐゴシック", "IPAPGothic", sans-serif');
    assert.equal(cssFamilies(look, 'd'), cssFamilies(look, 'p'), 'an unknown face is the Gothic');
    assert.deepEqual([9, 9.75, 15.75, 8.25].map((pt) => fontPixels(look, pt)), [12, 13, 21, 11]);
});

test('the window fits the viewport, centred on whole device pixels', () => {
    assert.deepEqual(fitting({width: 971, height: 627}, 971, 627, 1), {scale: 1, left: 0, top: 0});
    const tall = fitting({width: 390, height: 844}, 971, 627, 3);
    assert.equal(tall.scale, 390 / 971);
    assert.equal(tall.left, 0);
    assert.equal(Math.round(tall.top * 3), tall.top * 3);
    const wide = fitting({width: 2000, height: 627}, 971, 627, 2);
    assert.equal(wide.scale, 1);
    assert.equal(wide.left, 514.5);
});

test('tooltips stay inside the viewport', () => {
    const view = {width: 800, height: 600};
    const box = {width: 100, height: 30};
    assert.deepEqual(tooltipPosition(10, 10, box, view), {left: 12, top: 30});
    assert.deepEqual(tooltipPosition(790, 10, box, view), {left: 700, top: 30});
    assert.deepEqual(tooltipPosition(10, 590, box, view), {left: 12, top: 556});
});

test('the core\'s bytes from base64, with and without the browser\'s decoder', () => {
    const text = Buffer.from([0, 97, 115, 109, 255]).toString('base64');
    const atob = (s) => Buffer.from(s, 'base64').toString('latin1');
    assert.deepEqual([...decodeBase64(text, atob)], [0, 97, 115, 109, 255]);
});

test('the core starts when its runtime says so, and a failed start is reported', async () => {
    const calls = [];
    const fakeModule = (module) => Object.assign(module, {
        UTF8ToString: (p) => p,
        _vemra_start: () => calls.push('start'),
        _vemra_tooltip_at: () => '',
        _vemra_frame: () => JSON.stringify({w: [[1, 30]], s: [], r: [], m: 'msg', p: 0, x: 0}),
        ccall: (name, type, types, args) => {
            calls.push([name, ...args]);
            return name === 'vemra_language_for' ? 'en' : undefined;
        },
    });
    const core = await startCore((module) => {
        assert.deepEqual([...module.wasmBinary], [1, 2]);
        setTimeout(() => {
            fakeModule(module);
            module.onRuntimeInitialized();
        });
        return {};
    }, new Uint8Array([1, 2]));
    core.start();
    assert.equal(core.languageFor(['en-US', 'ja']), 'en');
    assert.deepEqual(calls, ['start', ['vemra_language_for', 'en-US\nja']]);
    assert.equal(core.tooltipAt(1, 2), null);
    assert.equal(core.frame().message, 'msg');
    assert.equal(coreCalls(fakeModule({})).frame().widgets[0].value, 30);

    await assert.rejects(startCore(() => {
        throw new Error('no WebAssembly');
    }, new Uint8Array()), /no WebAssembly/);
    await assert.rejects(startCore((module) => {
        module.onAbort('out of memory');
    }, new Uint8Array()), /out of memory/);
    await assert.rejects(startCore(() => Promise.reject(new Error('bad bytes')),
                                   new Uint8Array()), /bad bytes/);
});
