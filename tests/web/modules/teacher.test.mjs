// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's links to a case and its figure, without a browser.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {caseAddress, linkedLanguage, linkQuery} from '../../../web/src/case_link.js';
import {figureSvg, wrapWords} from '../../../web/src/figure.js';

test('a link\'s language is read before the core starts', () => {
    const cases = [['?lang=en', 'en'], ['?far=2&lang=ja', 'ja'], ['?lang=fr', null],
                   ['?xlang=en', null], ['?lang=english', null], ['', null]];
    for (const [search, expected] of cases) {
        assert.equal(linkedLanguage(search), expected, search);
    }
    assert.equal(linkQuery('?far=2'), 'far=2');
    assert.equal(linkQuery(''), '');
});

test('a link to the case replaces the query and drops the fragment', () => {
    assert.equal(caseAddress('https://school.example/vemra/?far=1#x', 'far=2&amplitude=3', 'en'),
                 'https://school.example/vemra/?far=2&amplitude=3&lang=en');
    assert.equal(caseAddress('http://127.0.0.1:8000/', '', 'ja'),
                 'http://127.0.0.1:8000/?lang=ja');
});

test('captions wrap between words only', () => {
    const measure = (text) => text.length * 10;
    assert.deepEqual(wrapWords(['Clear', '/', 'New', 'case'], 80, measure),
                     ['Clear /', 'New case']);
    assert.deepEqual(wrapWords(['Unbreakable'], 30, measure), ['Unbreakable']);
});

const look = {twipsPerPixel: 15, hatchSpacing: 8, pixelsPerPoint: 4 / 3,
              faces: {p: ['IPAPGothic'], f: ['IPAGothic'], d: ['IPAPGothic']},
              genericFace: 'sans-serif',
              buttonEdge: {outerLight: '#fff', innerLight: '#eee', innerShadow: '#888',
                           outerShadow: '#000'},
              frame: {etchDark: '#a0a0a0', etchLight: '#fff', captionLeft: 8, captionPadding: 2,
                      outlineRight: 0, outlineBottom: 0}};
const font = {face: 'p', points: 12, bold: true, italic: false};

test('the figure is the scene and the widgets, texts as texts, hatches clipped', () => {
    const shape = {
        caption: 'Vemra <&>', width: 14565, height: 9405, background: '#80ffff', look,
        widgets: [
            {name: 'Text1', kind: 'text', box: {left: 4125, top: 1800, width: 660, height: 390},
             back: '#00ff00', fore: '#0000ff', font},
            {name: 'HScroll1', kind: 'scrollbar',
             box: {left: 600, top: 2250, width: 3000, height: 315}, min: 0, max: 78, small: 1,
             large: 4},
            {name: 'Text2', kind: 'text', box: {left: 0, top: 0, width: 600, height: 390},
             back: '#00ff00', fore: '#0000ff', font},
        ],
    };
    const frame = {
        scene: [
            {kind: 'rect', left: 0, top: 0, width: 1500, height: 600, fill: null,
             hatch: '#ff8000', border: null},
            {kind: 'text', left: 300, top: 300, width: 900, height: 300, text: '眼前 <1>',
             align: 'center', colour: '#000000', font},
            {kind: 'line', x1: 5475, y1: 4050, x2: 5475, y2: 4425, colour: '#000000', width: 3,
             dotted: false},
        ],
        widgets: [{visible: true, value: '33.3333333333333'}, {visible: true, value: 42},
                  {visible: false, value: 'hidden text'}],
    };
    const svg = figureSvg({shape, frame, measure: (text) => text.length * 8});
    assert.match(svg, /^<\?xml[^>]*>\n<svg [^>]*width="971" height="627"/);
    assert.match(svg, /<title>Vemra &lt;&amp;&gt;<\/title>/);
    assert.match(svg, /<clipPath id="hatch0"><rect x="0" y="0" width="100" height="40"\/>/);
    assert.match(svg, /stroke="#ff8000"[^>]*clip-path="url\(#hatch0\)"/);
    assert.match(svg, />眼前 &lt;1&gt;<\/text>/);
    assert.match(svg, /font-family="&quot;IPAPGothic&quot;, sans-serif"/);
    assert.match(svg, /<g id="Text1">[\s\S]*>33.3333333333333<\/text>/);
    assert.match(svg, /<g id="HScroll1">/);
    assert.doesNotMatch(svg, /hidden text/, 'hidden widgets are not drawn');
    assert.doesNotMatch(svg, /<image/, 'no bitmaps');
});
