// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {ArrowWidth, ThumbMinimum, keyedValue, scrollGeometry, wheelSteps} from
    '../../../web/src/scrollbar.js';

// Bars as the window has them: the far point's range, the amplitude's, and
// a bar too short for its thumb.
const bars = [
    {min: -30, max: 78, small: 1, large: 4, width: 300},
    {min: 0, max: 100, small: 1, large: 4, width: 180},
    {min: 0, max: 10, small: 1, large: 2, width: 2 * ArrowWidth + 20},
    {min: 5, max: 5, small: 1, large: 1, width: 200},
];

test('the thumb is at either end for the ends of the range, and never shorter than allowed',
     () => {
    for (const bar of bars) {
        const g = scrollGeometry(bar, bar.width);
        assert.ok(g.thumbWidth <= g.groove);
        assert.ok(g.thumbWidth >= Math.min(ThumbMinimum, g.groove));
        assert.equal(g.thumbLeft(bar.min), 0);
        if (bar.max > bar.min) {
            assert.equal(g.thumbLeft(bar.max), g.groove - g.thumbWidth);
        }
    }
});

test('every value comes back from where its thumb is drawn, and drags past the ends stop there',
     () => {
    for (const bar of bars) {
        const g = scrollGeometry(bar, bar.width);
        if (g.groove > g.thumbWidth) {
            for (let v = bar.min; v <= bar.max; v++) {
                assert.equal(g.valueAt(g.thumbLeft(v)), v, `value ${v} of ${bar.min}..${bar.max}`);
            }
        }
        assert.equal(g.valueAt(-50), bar.min);
        assert.equal(g.valueAt(10 * bar.width), g.groove > g.thumbWidth ? bar.max : bar.min);
    }
});

test('keys move by the small and large changes, Home and End go to the ends', () => {
    const bar = bars[0];
    const cases = [['ArrowLeft', 9], ['ArrowUp', 9], ['ArrowRight', 11], ['ArrowDown', 11],
                   ['PageUp', 6], ['PageDown', 14], ['Home', -30], ['End', 78], ['a', null],
                   ['Enter', null]];
    for (const [key, wanted] of cases) {
        assert.equal(keyedValue(key, 10, bar), wanted, key);
    }
});

test('a wheel notch is one step; a touchpad\'s small deltas add up to one', () => {
    const Pixel = 0;
    const Line = 1;
    const notches = wheelSteps(Pixel);
    assert.deepEqual([120, 120, -120].map((d) => notches(d, Pixel)), [1, 1, -1]);
    assert.equal(notches(3, Line), 1, 'a line is a notch');
    const touchpad = wheelSteps(Pixel);
    const steps = Array.from({length: 8}, () => touchpad(15, Pixel));
    assert.equal(steps.reduce((a, b) => a + b), 1, 'eight deltas of 15 px');
    assert.equal(steps.indexOf(1), 6, 'once 100 px have added up');
    assert.equal(touchpad(0, Pixel), 0);
});
