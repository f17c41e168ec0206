// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window and the control panel go. On a large screen with a mouse
// the window alone fills the viewport, as it always has. Where the window
// would come out too small to read, or the finger is the pointer, a panel of
// finger-sized controls goes beside it on a landscape screen, the window
// wholly in sight on its left, or below it on an upright one, the window
// filling the width on top.

import {fitting} from './stage.js';

export const ReadableScale = 0.8; // below it the window's smallest texts are hard to read
export const PanelWidth = 240;    // CSS px, the narrowest panel beside the window
// Beside the panel the window is wholly in sight while its controls are
// used, so on a landscape screen it may be smaller than when alone: a phone
// on its side shows it at about 0.6.
export const BesideScale = 0.5;
const LandscapeGain = 1.25;       // the window this much larger on its side is worth a hint

// The arrangement for a viewport {width, height} (CSS px) and a window of
// size {width, height} (window px): mode 'window' (the window alone, fitted
// and centred), 'below' (the window as wide as the viewport, the panel below
// it, the page scrolls) or 'beside' (the window on the left, centred in
// height, the panel filling the rest on the right); the window's scale and
// offset, and the panel's width beside the window. coarse: the primary
// pointer is a finger.
// beside: whether the panel may go beside the window (not while the
// practice panel flows below it).
export function chooseLayout(viewport, size, coarse, ratio = 1, beside = true) {
    const alone = fitting(viewport, size.width, size.height, ratio);
    if (!coarse && alone.scale >= ReadableScale) {
        return {mode: 'window', ...alone, panelWidth: 0};
    }
    if (beside && viewport.width > viewport.height) {
        const room = {width: viewport.width - PanelWidth, height: viewport.height};
        const beside = fitting(room, size.width, size.height, ratio);
        if (room.width > 0 && beside.scale >= BesideScale) {
            const width = Math.round(size.width * beside.scale * ratio) / ratio;
            return {mode: 'beside', scale: beside.scale, left: 0, top: beside.top,
                    panelWidth: viewport.width - width};
        }
    }
    return {mode: 'below', scale: viewport.width / size.width, left: 0, top: 0, panelWidth: 0};
}

// Whether turning the device on its side would show the window clearly
// larger: a phone held upright, not a tablet, whose upright window is
// nearly as large.
export function landscapeServesBetter(viewport, size, coarse) {
    if (viewport.height <= viewport.width) {
        return false;
    }
    const now = chooseLayout(viewport, size, coarse);
    if (now.mode === 'window') {
        return false;
    }
    const turned = chooseLayout({width: viewport.height, height: viewport.width}, size, coarse);
    return turned.scale >= LandscapeGain * now.scale;
}

// The window stays in sight above a scrolled panel while it takes no more
// than this share of the viewport's height.
const StickyShare = 0.45;
const HintKey = 'vemra-landscape-hint'; // local storage: 'dismissed' once closed

// The page's arrangement, kept up to date by the stage's fitting: env.root
// (the document's element, which carries data-layout), coarse (a media
// query list for a finger as the primary pointer), menuButton and tools
// (where the menu's button goes in the panel), hint and hintDismiss (the
// orientation hint and its close button), storage() (local storage; may
// throw where it is blocked), changed() (the layout needs fitting anew),
// practice() (the practice panel's placement while it is open: 'beside' or
// 'below' the window alone, where it is fixed to the viewport; with the
// control panel it flows between the window and the controls), practicePanel
// (its element).
export function createLayout(env) {
    const {root, menuButton} = env;
    const menuHome = {parent: menuButton.parentNode, next: menuButton.nextSibling};
    let mode = null;
    let hintDismissed = false;
    try {
        hintDismissed = env.storage().getItem(HintKey) === 'dismissed';
    } catch {
        // storage blocked: the hint shows until closed on this page
    }
    env.hintDismiss.addEventListener('click', () => {
        hintDismissed = true;
        env.hint.hidden = true;
        try {
            env.storage().setItem(HintKey, 'dismissed');
        } catch {
            // storage blocked: closed for this page only
        }
    });
    env.coarse.addEventListener('change', () => env.changed());

    function use(newMode) {
        if (newMode === mode) {
            return;
        }
        mode = newMode;
        root.dataset.layout = mode;
        // The menu's button sits in the panel, clear of the window's corner.
        if (mode === 'window') {
            menuHome.parent.insertBefore(menuButton, menuHome.next);
        } else {
            env.tools.append(menuButton);
        }
    }

    return {
        // The window's scale and offset for a viewport (CSS px), the window's
        // size (window px) and the device pixel ratio; lays out the page
        // around it.
        arrange(viewport, size, ratio) {
            const coarse = env.coarse.matches;
            const practice = env.practice?.() || null;
            let chosen = chooseLayout(viewport, size, coarse, ratio, !practice);
            use(chosen.mode);
            // A page that now scrolls may have given its scroll bar some width.
            const now = {width: root.clientWidth, height: root.clientHeight};
            if (now.width !== viewport.width || now.height !== viewport.height) {
                chosen = chooseLayout(now, size, coarse, ratio, !practice);
                use(chosen.mode);
            }
            if (chosen.mode === 'window' && practice) {
                // The window alone is fitted into the room the practice panel leaves.
                const taken = env.practicePanel.getBoundingClientRect();
                const room = practice === 'beside'
                                 ? {width: now.width - taken.width, height: now.height}
                                 : {width: now.width, height: now.height - taken.height};
                chosen = {mode: 'window', ...fitting(room, size.width, size.height, ratio),
                          panelWidth: 0};
            }
            const stageHeight = size.height * chosen.scale;
            root.style.setProperty('--stage-height', `${stageHeight}px`);
            root.style.setProperty('--panel-width', `${chosen.panelWidth}px`);
            root.dataset.sticky = String(chosen.mode === 'below' &&
                                         stageHeight <= StickyShare * now.height);
            env.hint.hidden = hintDismissed || !landscapeServesBetter(now, size, coarse);
            return chosen;
        },
        mode: () => mode,
    };
}
