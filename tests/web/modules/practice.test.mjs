// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {practiceSeed} from '../../../web/src/case_link.js';
import {panelPlacement} from '../../../web/src/practice.js';

test('a link asks for practice with its seed, as given', () => {
    const cases = [
        ['?practice=7', '7'],
        ['?lang=en&practice=42', '42'],
        ['?practice=7&far=2', '7'],
        ['?practice', ''],
        ['?practice=', ''],
        ['?practice=%37', '7'],
        ['?practice=abc', 'abc'], // the core says it cannot be used
        ['?practice=%', '%'],
        ['?far=2', null],
        ['?practiced=1', null],
        ['', null],
    ];
    for (const [search, seed] of cases) {
        assert.equal(practiceSeed(search), seed, search);
    }
});

test('the panel goes beside a wide viewport and below a tall one', () => {
    assert.equal(panelPlacement(1280, 800), 'beside');
    assert.equal(panelPlacement(800, 800), 'beside');
    assert.equal(panelPlacement(390, 844), 'below');
});
