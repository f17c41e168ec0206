// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled core: loaded from vemra.js, which holds it in base64 beside
// its JavaScript glue (createVemra), and called through the binding's plain
// functions. Every answer is read with protocol.js.

import {decodeFrame, decodeOverlay, decodeShape, decodeTooltip} from './protocol.js';

// The bytes of base64 text, with the browser's own decoder where it has one.
export function decodeBase64(text, atobLike = globalThis.atob) {
    if (Uint8Array.fromBase64) {
        return Uint8Array.fromBase64(text);
    }
    const binary = atobLike(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) {
        bytes[i] = binary.charCodeAt(i);
    }
    return bytes;
}

// Starts the core from its bytes with the glue's factory, and resolves to
// its calls once its runtime is ready. The factory compiles and
// instantiates asynchronously, the way every version of the glue supports.
export function startCore(createVemra, bytes) {
    return new Promise((resolve, reject) => {
        const module = {
            wasmBinary: bytes,
            onRuntimeInitialized() {
                resolve(coreCalls(module));
            },
            onAbort(reason) {
                reject(new Error(`the core stopped: ${reason}`));
            },
        };
        try {
            const started = createVemra(module);
            // Newer glue also rejects its promise; older glue's is a thenable
            // module and is left alone.
            if (started && typeof started.catch === 'function') {
                started.catch(reject);
            }
        } catch (error) {
            reject(error);
        }
    });
}

// The binding's functions on a started module, their answers decoded.
export function coreCalls(module) {
    const text = (pointer) => module.UTF8ToString(pointer);
    const json = (pointer) => {
        const answer = text(pointer);
        return answer === '' ? null : JSON.parse(answer);
    };
    return {
        // A new session: the window in its start-up state; no handler runs.
        start: () => module._vemra_start(),
        // The window as it is built (decoded shape).
        describe: () => decodeShape(json(module._vemra_describe())),
        // Everything to show after a gesture (decoded frame); the message
        // and the requests to print or end are handed over once.
        frame: () => decodeFrame(json(module._vemra_frame())),
        setValue: (index, value) => module._vemra_set_value(index, value),
        click: (index) => module._vemra_click(index),
        type: (index, typed) => module.ccall('vemra_type', null, ['number', 'string'],
                                             [index, typed]),
        // The drawn element with a tooltip under a point in twips, or null.
        tooltipAt: (x, y) => decodeTooltip(json(module._vemra_tooltip_at(x, y))),
        // The desktop's rule: the language for the preferred languages.
        languageFor: (preferred) => module.ccall('vemra_language_for', 'string', ['string'],
                                                 [preferred.join('\n')]),
        setLanguage: (code) => module.ccall('vemra_set_language', null, ['string'], [code]),
        // One of the page's own texts, given in Japanese, in the core's language.
        translate: (japanese) => module.ccall('vemra_translate', 'string', ['string'],
                                              [japanese]),
        // A link's query ("far=2&…"): the language it asks for ('ja', 'en'
        // or ''), and its case opened in the session by a user's gestures,
        // giving what of it was not followed (one notice a line, in the core's
        // language; '' for none).
        linkLanguage: (query) => module.ccall('vemra_link_language', 'string', ['string'],
                                              [query]),
        openLink: (query) => module.ccall('vemra_open_link', 'string', ['string'], [query]),
        // The query of a link to the case on screen ('' as the window starts).
        caseQuery: () => module.ccall('vemra_case_query', 'string', [], []),
        // Drags on the scale, points and reach in twips: a press takes the
        // handle there (true if there is one); the release sets its scroll bar
        // once (true if the value changed; the frame shows the outcome).
        dragBegin: (x, y, reach) => module._vemra_drag_begin(x, y, reach) === 1,
        dragMove: (x) => module._vemra_drag_move(x),
        dragRelease: () => module._vemra_drag_release() === 1,
        dragCancel: () => module._vemra_drag_cancel(),
        // The handle the mouse rests on (a number, 0 for none; x < 0: left).
        hover: (x, y, reach) => module._vemra_hover(x, y, reach),
        // Every handle drawn, for a pointer that cannot hover, or not.
        showHandles: (all) => module._vemra_show_handles(all ? 1 : 0),
        // The handles to draw over the scene (decoded primitives).
        overlay: () => decodeOverlay(json(module._vemra_overlay())),
        // Practice (practice.js): a session from a seed as typed ('' when
        // started, 'bad' for a seed that cannot be used), its case with its
        // questions and score, an answer checked, the solution set on the
        // window by the user's gestures, the next case, the end.
        practiceStart: (seed) => module.ccall('vemra_practice_start', 'string', ['string'],
                                              [String(seed)]),
        practiceCase: () => json(module._vemra_practice_case()),
        practiceCheck: (number, typed, side, choice) => JSON.parse(module.ccall(
            'vemra_practice_check', 'string', ['number', 'string', 'number', 'number'],
            [number, typed, side, choice])),
        practiceShow: () => module._vemra_practice_show(),
        practiceNext: () => module._vemra_practice_next(),
        practiceStop: () => module._vemra_practice_stop(),
        // A worksheet of count cases from a seed, or null; the solved window
        // of one of its cases as a frame (decoded).
        worksheet: (seed, count) => {
            const sheet = module.ccall('vemra_worksheet', 'string', ['string', 'number'],
                                       [String(seed), count]);
            return sheet === '' ? null : JSON.parse(sheet);
        },
        solvedFrame: (seed, index) => decodeFrame(JSON.parse(module.ccall(
            'vemra_solved_frame', 'string', ['string', 'number'], [String(seed), index]))),
    };
}
