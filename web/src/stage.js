// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window on the page: it keeps its proportions and fills the viewport,
// and the canvas has as many pixels as the device shows, so that it stays
// crisp at any size. The drawn texts that carry a result or a meaning lie
// over the canvas as invisible elements for screen readers.

import {createRenderer} from './renderer.js';
import {cssFont, fontPixels, toPixels} from './look.js';
import {place} from './widgets.js';

// The scale and offset that fit a window of width × height into a viewport,
// centred, the offsets snapped to device pixels.
export function fitting(viewport, width, height, ratio) {
    const scale = Math.min(viewport.width / width, viewport.height / height);
    const snap = (v) => Math.round(v * ratio) / ratio;
    return {
        scale,
        left: snap((viewport.width - width * scale) / 2),
        top: snap((viewport.height - height * scale) / 2),
    };
}

// env: win, canvas, drawn (elements), pictures, printing(), and arrange(viewport,
// size, ratio) where the window has company (layout.js): its scale and offset.
export function createStage(env) {
    const {win, canvas, drawn} = env;
    let shape = null;
    let look = null;
    let renderer = null;
    let width = 0;  // client area, CSS pixels
    let height = 0;
    let scale = 1;  // CSS pixels on screen per window pixel
    let sized = false;
    let scene = [];
    let overlay = []; // the handles on the scale, drawn over the scene
    let readable = [];
    let showingReadable = false;
    const drawnTexts = [];

    // Scripts read the drawn texts as drawn: text, box (window pixels),
    // alignment ('l', 'c' or 'r') and CSS font at the window's own size.
    Object.defineProperty(canvas, 'texts', {
        get: () => scene.filter((item) => item.kind === 'text').map((item) => ({
            text: item.text,
            box: [item.left, item.top, item.width, item.height].map((v) => toPixels(look, v)),
            align: item.align[0],
            font: cssFont(look, item.font, fontPixels(look, item.font.points)),
        })),
    });

    function draw() {
        if (sized) {
            // Paper and figures show the window, never the pointer's handles.
            const items = overlay.length && !env.printing() ? scene.concat(overlay) : scene;
            renderer.draw(items, shape.background, width);
        }
    }

    function sizeCanvas(pixelsPerPixel) {
        const canvasWidth = Math.max(1, Math.round(width * pixelsPerPixel));
        const canvasHeight = Math.max(1, Math.round(height * pixelsPerPixel));
        if (!sized || canvas.width !== canvasWidth || canvas.height !== canvasHeight) {
            canvas.width = canvasWidth;
            canvas.height = canvasHeight;
            renderer.resized(); // a canvas given a size is cleared
            sized = true;
            draw();
        }
    }

    function fit() {
        // The layout viewport: pinch zoom on a touch screen magnifies the
        // fitted window rather than fitting it anew. The arrangement decides
        // what of it the window gets (the practice panel's room, the control
        // panel's).
        const viewport = {width: document.documentElement.clientWidth,
                          height: document.documentElement.clientHeight};
        const ratio = window.devicePixelRatio || 1;
        const fitted = env.arrange ? env.arrange(viewport, {width, height}, ratio)
                                   : fitting(viewport, width, height, ratio);
        scale = fitted.scale;
        win.style.transform = `translate(${fitted.left}px, ${fitted.top}px) scale(${scale})`;
        document.documentElement.style.setProperty('--scale', scale);
        if (!env.printing()) {
            sizeCanvas(scale * ratio);
        }
    }

    let watchedRatio = null;
    function watchPixelRatio() {
        // A change of zoom or of screen changes the device pixel ratio.
        watchedRatio?.removeEventListener('change', watchPixelRatio);
        watchedRatio = matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
        watchedRatio.addEventListener('change', watchPixelRatio);
        fit();
    }

    function showReadable() {
        readable.forEach((text, i) => {
            let element = drawnTexts[i];
            if (!element) {
                element = document.createElement('div');
                element.className = 'drawn-text';
                element.id = text.widget;
                drawn.append(element);
                drawnTexts[i] = element;
            }
            if (text.description && element.getAttribute('aria-description') !== text.description) {
                element.setAttribute('aria-description', text.description);
            }
            if (element.textContent !== text.text) {
                element.textContent = text.text;
            }
            element.hidden = !text.visible;
            place(element, look, text);
        });
    }

    return {
        // A window of a decoded shape: its size, background and look.
        use(newShape) {
            const first = renderer === null;
            shape = newShape;
            look = shape.look;
            width = toPixels(look, shape.width);
            height = toPixels(look, shape.height);
            win.style.width = `${width}px`;
            win.style.height = `${height}px`;
            // On screen the window's background is the canvas's alone: painted
            // behind it as well, it gave the browser a window-sized layer to
            // rasterize for the first frame. On paper the window paints it.
            win.style.setProperty('--window-background', shape.background);
            win.style.setProperty('--window-width', `${width}px`);
            win.style.setProperty('--window-height', `${height}px`);
            canvas.style.width = `${width}px`;
            canvas.style.height = `${height}px`;
            if (first) {
                renderer = createRenderer(canvas, {look, pictures: env.pictures});
            }
        },
        // Fits the window to the viewport, now and whenever it changes; the
        // canvas is drawn once it has its size.
        attach() {
            watchPixelRatio();
            window.addEventListener('resize', fit);
        },
        // A decoded frame's scene and readable texts.
        show(frame) {
            scene = frame.scene;
            readable = frame.readable;
            draw();
            if (showingReadable) {
                showReadable();
            }
        },
        // Decoded primitives to draw over the scene (none: [] ).
        overlay(items) {
            if (items.length || overlay.length) {
                overlay = items;
                draw();
            }
        },
        // The readable texts are kept up to date from now on.
        revealReadable() {
            showingReadable = true;
            showReadable();
        },
        fit,
        sizeCanvas,
        scale: () => scale,
        look: () => look,
    };
}
