// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {decodeFrame, decodePrimitive, decodeShape, decodeTooltip, samePrimitive} from
    '../../../web/src/protocol.js';

const look = {twipsPerPixel: 15, hatchSpacing: 8, pixelsPerPoint: 4 / 3,
              faces: {p: ['IPAPGothic'], f: ['IPAGothic'], d: ['IPAPGothic']},
              genericFace: 'sans-serif', buttonEdge: {}, frame: {}};

test('each primitive as the binding writes it', () => {
    const cases = [
        [['r', 0, 15, 300, 45, '#00ff00', 0, '#000000'],
         {kind: 'rect', left: 0, top: 15, width: 300, height: 45, fill: '#00ff00', hatch: null,
          border: '#000000'}],
        [['l', 5475, 10, 5475, 9000, '#ff0000', 2, 1],
         {kind: 'line', x1: 5475, y1: 10, x2: 5475, y2: 9000, colour: '#ff0000', width: 2,
          dotted: true}],
        [['t', 10, 20, 300, 200, '眼前', 'r', '#000000', 'f', 15.75, 1, 0, 0],
         {kind: 'text', left: 10, top: 20, width: 300, height: 200, text: '眼前', align: 'right',
          colour: '#000000', font: {face: 'f', points: 15.75, bold: true, italic: false},
          middle: false}],
        [['t', 525, 450, 3765, 585, 'Vemra Accommodation', 'c', '#ffffff', 'p', 16.5, 1, 1, 1],
         {kind: 'text', left: 525, top: 450, width: 3765, height: 585,
          text: 'Vemra Accommodation', align: 'center', colour: '#ffffff',
          font: {face: 'p', points: 16.5, bold: true, italic: true}, middle: true}],
        [['p', 1, 2, 3, 4, 'eye.svg'],
         {kind: 'picture', left: 1, top: 2, width: 3, height: 4, picture: 'eye.svg'}],
    ];
    for (const [written, read] of cases) {
        assert.deepEqual(decodePrimitive(written), read);
    }
    assert.throws(() => decodePrimitive(['z', 1]), /unknown primitive kind/);
});

test('primitives differing in any field, the font included, do not draw the same', () => {
    const text = ['t', 10, 20, 300, 200, 'cm', 'l', '#000000', 'p', 9, 0, 0, 0];
    const a = decodePrimitive(text);
    assert.ok(samePrimitive(a, decodePrimitive([...text])));
    for (const [at, value] of [[1, 11], [5, 'mm'], [6, 'c'], [8, 'f'], [9, 10], [10, 1], [11, 1],
                                 [12, 1]]) {
        const other = [...text];
        other[at] = value;
        assert.ok(!samePrimitive(a, decodePrimitive(other)), `field ${at}`);
    }
    assert.ok(!samePrimitive(a, decodePrimitive(['r', 10, 20, 300, 200, 0, 0, 0])));
});

test('a frame: widget states, scene, readable texts and the one-off requests', () => {
    const frame = decodeFrame({
        w: [[1, 42], [0, '33.3333333333333'], [1, '装用']],
        s: [['r', 0, 0, 10, 10, '#ffffff', 0, 0]],
        r: [['Label14', '裸眼', 'naked eye', 1, 2, 3, 4, 1]],
        m: '', p: 0, x: 1,
    });
    assert.deepEqual(frame.widgets, [{visible: true, value: 42},
                                     {visible: false, value: '33.3333333333333'},
                                     {visible: true, value: '装用'}]);
    assert.equal(frame.scene[0].kind, 'rect');
    assert.deepEqual(frame.readable, [{widget: 'Label14', text: '裸眼', description: 'naked eye',
                                       left: 1, top: 2, width: 3, height: 4, visible: true}]);
    assert.equal(frame.message, '');
    assert.equal(frame.print, false);
    assert.equal(frame.exit, true);
});

test('a frame: spoken values of scroll bars and readouts, one announcement and a notice', () => {
    const frame = decodeFrame({
        w: [[1, 26, '−1.00 D, 100 cm behind the eye'],
            [1, '100', '100 cm behind the eye (−1.00 D)'], [0, '', ''], [1, 'PRINT']],
        s: [], r: [],
        m: '', p: 0, x: 0,
        a: 'Far point: 100 cm behind the eye (−1.00 D)',
        n: 'Stopped here',
    });
    assert.deepEqual(frame.widgets, [
        {visible: true, value: 26, spoken: '−1.00 D, 100 cm behind the eye'},
        {visible: true, value: '100', spoken: '100 cm behind the eye (−1.00 D)'},
        {visible: false, value: '', spoken: ''},
        {visible: true, value: 'PRINT'},
    ]);
    assert.equal(frame.announcement, 'Far point: 100 cm behind the eye (−1.00 D)');
    assert.equal(frame.notice, 'Stopped here');
    const quiet = decodeFrame({w: [], s: [], r: [], m: '', p: 0, x: 0});
    assert.equal(quiet.announcement, '');
    assert.equal(quiet.notice, '');
});

test('a shape: widgets by kind with their boxes, and the look', () => {
    const shape = decodeShape({
        caption: 'Vemra', language: 'en', width: 14565, height: 9405, background: '#80ffff',
        look,
        widgets: [
            {index: 3, name: 'HScroll1', kind: 'scrollbar', rect: [1, 2, 3, 4], tooltip: 'far',
             label: 'Far point', min: -30, max: 78, small: 1, large: 4},
            {index: 7, name: 'Frame3', kind: 'frame', rect: [5, 6, 7, 8], caption: 'Age',
             back: '#ffffff', font: ['p', 9, 0, 0],
             labels: [['t', 0, 0, 10, 10, '10', 'l', '#000000', 'p', 9, 0, 0]]},
        ],
        tabOrder: ['HScroll1'],
    });
    const [bar, frame] = shape.widgets;
    assert.deepEqual(bar.box, {left: 1, top: 2, width: 3, height: 4});
    assert.deepEqual([bar.min, bar.max, bar.small, bar.large], [-30, 78, 1, 4]);
    assert.equal(frame.labels[0].text, '10');
    assert.equal(shape.look.pixelsPerPoint, 4 / 3);
    assert.deepEqual(shape.tabOrder, ['HScroll1']);
});

test('a tooltip found under a point, or none', () => {
    assert.equal(decodeTooltip(null), null);
    assert.deepEqual(decodeTooltip(['Shape1', 'clear range', 1, 2, 3, 4]),
                     {widget: 'Shape1', tooltip: 'clear range',
                      box: {left: 1, top: 2, width: 3, height: 4}});
});
