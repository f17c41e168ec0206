// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window as it opens, in each language, from the compiled core itself:
//
//     node web/startup.js BUILD_DIR
//
// prints {"ja": {"shape": …, "frame": …, "texts": …}, "en": {…}} as one line
// of JSON: the core's description of the window and its first frame (widget
// states, display list, readable texts) right after the start, and the texts
// the page needs when its core cannot start. web/assemble.py puts
// them into index.html, so that the page shows the window while its core is
// still on the way; the core, once there, starts in the very same state.
'use strict';

const fs = require('fs');
const path = require('path');

const build = process.argv[2];
if (!build) {
    console.error('usage: node web/startup.js BUILD_DIR');
    process.exit(2);
}
const createVemra = require(path.resolve(build, 'vemra.js'));
const bytes = fs.readFileSync(path.resolve(build, 'vemra.wasm'));

// The glue compiles and instantiates the given bytes itself; the promise
// settles once the core is ready to be called.
createVemra({wasmBinary: bytes}).then((core) => {
    const read = (pointer) => JSON.parse(core.UTF8ToString(pointer));
    const t = (japanese) => core.ccall('vemra_translate', 'string', ['string'], [japanese]);
    const windows = {};
    for (const language of ['ja', 'en']) {
        core.ccall('vemra_set_language', null, ['string'], [language]);
        core._vemra_start();
        windows[language] = {
            shape: read(core._vemra_describe()),
            frame: read(core._vemra_frame()),
            // What the page says when its core cannot start, and so cannot
            // translate, and what it says before the core has started.
            texts: {
                coreFailed: t('調節力Vemraを起動できませんでした。このブラウザーでは WebAssembly ' +
                              'が使えないか、ファイルを読み込めませんでした。'),
                reload: t('再読み込み'),
                // The control panel's own texts, there from the first frame.
                panel: t('操作パネル'),
                landscapeHint: t('横向きにすると目盛りが大きく表示されます。'),
                close: t('閉じる'),
            },
        };
    }
    process.stdout.write(`${JSON.stringify(windows)}\n`);
}, (error) => {
    console.error(`startup.js: ${error}`);
    process.exit(1);
});
