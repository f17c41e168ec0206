// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window and the control panel go on each kind of screen.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {BesideScale, chooseLayout, landscapeServesBetter, PanelWidth}
    from '../../../web/src/layout.js';

const Window = {width: 971, height: 627}; // window px

test('the window alone on a large screen with a mouse; the panel under a finger or when small',
     () => {
    const cases = [
        // viewport, coarse pointer, mode
        [[1280, 800], false, 'window'],
        [[1024, 768], false, 'window'],
        [[971, 627], false, 'window'],
        [[777, 502], false, 'window'],  // the window at exactly the readable scale
        [[1024, 768], true, 'beside'],  // a tablet on its side
        [[1366, 1024], true, 'beside'],
        [[1280, 800], true, 'beside'],  // a touch-screen laptop
        [[844, 390], true, 'beside'],   // a phone on its side: the window wholly in sight
        [[390, 844], true, 'below'],    // a phone held upright
        [[768, 1024], true, 'below'],   // a tablet held upright
        [[700, 800], false, 'below'],   // a narrow window on a desktop
        [[900, 500], false, 'beside'],  // too low for the window alone
        [[600, 400], true, 'below'],    // too narrow for the panel beside
    ];
    for (const [[width, height], coarse, mode] of cases) {
        assert.equal(chooseLayout({width, height}, Window, coarse).mode, mode,
                     `${width}×${height} ${coarse ? 'coarse' : 'fine'}`);
    }
});

test('below, the window fills the width; beside, it stays readable and the panel takes the rest',
     () => {
    const below = chooseLayout({width: 390, height: 844}, Window, true);
    assert.equal(below.scale, 390 / 971);
    assert.deepEqual([below.left, below.top], [0, 0]);
    const low = chooseLayout({width: 600, height: 400}, Window, true);
    assert.equal(low.scale, 600 / 971, 'as wide as the width allows, not squeezed by height');

    for (const [width, height] of [[1024, 768], [1366, 1024], [1280, 800], [844, 390]]) {
        const beside = chooseLayout({width, height}, Window, true);
        assert.ok(beside.scale >= BesideScale, `${width}×${height}`);
        assert.ok(beside.panelWidth >= PanelWidth, `${width}×${height}`);
        // The window and the panel share the width, neither overlapping.
        // (the window's edge on a whole pixel)
        assert.ok(Math.abs(Window.width * beside.scale + beside.panelWidth - width) < 1);
        assert.ok(Window.height * beside.scale <= height);
        assert.equal(beside.left, 0);
        assert.equal(beside.top, Math.round((height - Window.height * beside.scale) / 2));
    }
    // With a mouse on a large screen, the fitting as it has always been.
    const alone = chooseLayout({width: 1280, height: 800}, Window, false);
    assert.equal(alone.scale, 800 / 627);
    assert.equal(alone.panelWidth, 0);
});

test('the hint to turn the device: a phone upright, not a tablet, nor sideways, nor a desktop',
     () => {
    const cases = [
        [[390, 844], true, true],
        [[360, 640], true, true],
        [[768, 1024], true, false],  // sideways the window is hardly larger
        [[844, 390], true, false],
        [[1024, 768], true, false],
        [[800, 1280], false, false], // the window alone, readable
    ];
    for (const [[width, height], coarse, hint] of cases) {
        assert.equal(landscapeServesBetter({width, height}, Window, coarse), hint,
                     `${width}×${height}`);
    }
});
