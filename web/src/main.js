// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Vemra in the browser. The window's model and every handler run in the core
// (WebAssembly, which vemra.js holds); this page passes on the user's
// gestures and shows what the core describes: the drawn scene on a canvas,
// and the windowed widgets (buttons, readouts, scroll bars, the age table)
// as HTML elements above it, each with the id of its widget. The page speaks
// Japanese or English, as the core does; its own texts come from the core's
// catalogue (t("…")).
//
// The window opens as the core describes it at build time (index.html holds
// it for each language), so that the first frame needs no core; the core
// starts in the very same state once the first frame is out. The steps of
// the start are marked for bench/web_bench.py: vemra-script, vemra-built,
// vemra-drawn, vemra-first-frame, vemra-ready once vemra.js has run, and
// vemra-core once the core has started.

import {caseAddress, linkQuery, linkedLanguage, practiceSeed} from './case_link.js';
import {decodeBase64, startCore} from './core.js';
import {createGestureQueue} from './gestures.js';
import {createLayout} from './layout.js';
import {chooseLanguage, preferredLanguages, rememberLanguage, rememberedLanguage,
        startRule} from './language.js';
import {cssProperties} from './look.js';
import {createMenu} from './menu.js';
import {createMessageBox} from './message.js';
import {createNotice} from './notice.js';
import {createPractice} from './practice.js';
import {createPanel} from './panel.js';
import {createPrinting} from './print.js';
import {canRunCore, showFailure} from './failure.js';
import {decodeFrame, decodeShape} from './protocol.js';
import {createScaleDrag} from './scale_drag.js';
import {createStage} from './stage.js';
import {createTeacherActions} from './teacher.js';
import {createTooltips} from './tooltip.js';
import {watchForUpdates, wireUpdateNotice} from './updates.js';
import {buildWidgets, inTabOrder} from './widgets.js';

const CoreStartLatest = 500; // ms after vemra.js has run, if nothing was painted

const $ = (id) => document.getElementById(id);
const ui = {
    stage: $('stage'),
    win: $('Vemra'),
    canvas: $('canvas'),
    drawn: $('drawn'),
    ended: $('ended'),
    restart: $('restart'),
    tooltip: $('tooltip'),
    menu: $('menu'),
    announce: $('announce'),
};

let core = null;        // the core's calls, once it has started
let answering = false;  // vemra.js has run: the core starts whenever it is needed
let remembered = null;  // the language the user chose on this page before, if any
let language = 'ja';    // of the page and the window: 'ja' or 'en'
let shape = null;       // the window as described by the core (decoded)
let ended = false;
let failed = false;     // the core could not start: the window takes no input
let views = [];         // windowed widgets, in the core's order
let shown = null;       // the frame on screen (decoded)
const query = linkQuery(location.search); // a case to open, from the link
const practiceAsked = practiceSeed(location.search); // ?practice=SEED opens practice
const linkNotice = createNotice({box: $('link-notice'), text: $('link-notice-text'),
                                 dismiss: $('link-notice-dismiss')});
// A value stopped short, and why.
const stopNotice = createNotice({box: $('notice'), text: $('notice-text'),
                                 dismiss: $('notice-dismiss')});
const byName = new Map();
// The texts the page needs before its core has started, in each language.
const pageTexts = JSON.parse($('page-texts').textContent);

// One of the page's own texts, written in Japanese, in the page's language
// from the core's catalogue. po/extract.sh collects the texts marked by
// t("…") into the catalogue.
const t = (japanese) => core.translate(japanese);

const printing = createPrinting({
    canPrint: () => !ended,
    leaving() {
        tooltips.hide();
        menu.close(false);
    },
    sizeCanvas: (ratio) => stage.sizeCanvas(ratio),
    back: () => stage.fit(),
});
// Beside the window, on a small screen or under a finger, its controls at a
// finger's size.
const layout = createLayout({
    root: document.documentElement,
    coarse: matchMedia('(pointer: coarse)'),
    menuButton: $('menu-button'),
    tools: $('panel-tools'),
    hint: $('landscape-hint'),
    hintDismiss: $('landscape-hint-dismiss'),
    storage: () => localStorage,
    changed: () => stage.fit(),
    practice: () => document.body.dataset.practice,
    practicePanel: $('practice'),
});
const panel = createPanel({
    bars: $('panel-bars'),
    buttons: $('panel-buttons'),
    buttonsEnd: $('panel-tools'),
    scrollBar: (name) => byName.get(name),
    click: (name) => clickWidget(name),
});
const stage = createStage({win: ui.win, canvas: ui.canvas, drawn: ui.drawn,
                           pictures: window.vemraPictures || {},
                           printing: printing.printing,
                           arrange: layout.arrange});
const message = createMessageBox({
    dialog: $('message'),
    text: $('message-text'),
    ok: $('message-ok'),
    before() {
        abandonGestures();
        tooltips.hide();
    },
    closed: () => gestures.resume(),
});
const tooltips = createTooltips({
    win: ui.win,
    others: [$('panel')],
    canvas: ui.canvas,
    element: ui.tooltip,
    scale: () => stage.scale(),
    twipsPerPixel: () => shape.look.twipsPerPixel,
    drawnTipAt: (x, y) => (core ? core.tooltipAt(x, y) : null),
    answering: () => answering,
    dialogOpen: message.isOpen,
});
// The ends of the bars and the target line, dragged on the scale.
const scaleDrag = createScaleDrag({
    canvas: ui.canvas,
    scale: () => stage.scale(),
    twipsPerPixel: () => shape.look.twipsPerPixel,
    core: () => core,
    startCore: () => startCoreNow(),
    gesture,
    canTake: () => !ended && !failed && !message.isOpen(),
    overlay: (items) => stage.overlay(items),
    coarse: window.matchMedia ? matchMedia('(pointer: coarse)') : null,
});
const teacher = createTeacherActions({
    shape: () => shape,
    frame: () => shown,
    pictures: window.vemraPictures || {},
    t,
    feedback: $('feedback'),
    announce: (text) => announce(text),
    caseLink: () => caseAddress(location.href, core.caseQuery(), language),
    about: {dialog: $('about'), title: $('about-title'), text: $('about-text')},
    version: $('app').dataset.version || '',
});
const practice = createPractice({
    panel: $('practice'),
    heading: $('practice-heading'),
    caseText: $('Case'),
    link: $('practice-link'),
    questions: $('practice-questions'),
    check: $('Check'),
    show: $('Show'),
    next: $('practice-next'),
    close: $('practice-close'),
    score: $('practice-score'),
    count: $('practice-count'),
    countLabel: $('practice-count-label'),
    worksheetButton: $('practice-worksheet'),
    worksheet: $('worksheet'),
    core: () => core,
    gesture,
    t,
    announce: (text) => announce(text),
    figure: (frame) => teacher.figureSvg(frame),
    placed: () => stage.fit(),
    print() {
        document.body.classList.add('worksheet');
        window.addEventListener('afterprint',
                                () => document.body.classList.remove('worksheet'), {once: true});
        window.print();
    },
});

// Practice with a seed, or a fresh one; a seed that cannot be used is said.
function openPractice(seed) {
    const fresh = String(1 + Math.floor(Math.random() * 999999));
    if (practice.isOpen()) {
        $('Check').focus();
        return;
    }
    if (!practice.start(seed || fresh)) {
        linkNotice.show(t('練習のシードは 0〜18446744073709551615 の整数です。新しいシードで始めました。'));
        practice.start(fresh);
    }
}

// The print entry prints as PRINT does: its handler runs.
const clickWidget = (name) => gesture(() => core.click(byName.get(name).desc.index));
const menu = createMenu({
    win: ui.win,
    menu: ui.menu,
    button: $('menu-button'),
    languageItem: $('menu-language'),
    items: [
        {element: $('menu-copy'), run: () => teacher.copyFigure()},
        {element: $('menu-save-png'), run: () => teacher.savePng()},
        {element: $('menu-save-svg'), run: () => teacher.saveSvg()},
        {element: $('menu-print'), run: () => clickWidget('Command1')},
        {element: $('menu-link'), run: () => teacher.copyLink()},
        {element: $('menu-practice'), run: () => gesture(() => {
            openPractice(null);
            return false;
        })},
        {element: $('menu-about'), run: () => teacher.about()},
    ],
    // Not while a message is open or a long press shows a tooltip.
    canOpen: () => answering && core !== null && !ended && !failed && !message.isOpen() &&
                   !tooltips.busy(),
    opening: () => tooltips.hide(),
    language: () => language,
    switchLanguage: (code) => gesture(() => switchLanguage(code)),
});

// A user's gesture: its handlers run to completion in the core, then the
// window shows the result. Gestures made before the core has started wait
// for it and then run in order.
const gestures = createGestureQueue((run) => {
    if (ended) {
        return;
    }
    if (run() !== false) {
        tooltips.hide();
        refresh();
    }
}, message.isOpen);

function gesture(run) {
    gestures.add(run);
    if (!core) {
        startCoreNow();
    }
}

function abandonGestures() {
    for (const view of views) {
        view.abandon?.();
    }
    scaleDrag.cancel();
    panel.abandon();
}

function refresh() {
    const frame = core.frame();
    show(frame);
    announce(frame.announcement);
    stopNotice.show(frame.notice); // until the next gesture
    if (frame.message) {
        message.show(frame.message);
    }
    if (frame.print) {
        printing.print();
    }
    if (frame.exit) {
        endSession();
    }
}

// The one announcement of a gesture, in the one live region. The same words
// twice (a bar pushed twice against its stop) are told twice: the region's
// text must change to be read again.
function announce(text) {
    if (!text) {
        return;
    }
    ui.announce.textContent = ui.announce.textContent === text ? `${text}\u00a0` : text;
}

// Shows a decoded frame: widget states, scene, readable texts.
function show(frame) {
    shown = frame;
    frame.widgets.forEach((state, i) => views[i].show(state));
    stage.show(frame);
    scaleDrag.refresh();
    panel.show(frame);
}

function buildWindow() {
    for (const view of views) {
        view.element.remove();
    }
    byName.clear();
    stage.use(shape);
    for (const [name, value] of Object.entries(cssProperties(shape.look))) {
        document.documentElement.style.setProperty(name, value);
    }
    views = buildWidgets(shape, {
        look: shape.look,
        scale: () => stage.scale(),
        gesture,
        click: (index) => core.click(index),
        setValue: (index, value) => core.setValue(index, value),
        type: (index, text) => core.type(index, text),
        dialogOpen: message.isOpen,
    });
    for (const view of views) {
        byName.set(view.desc.name, view);
    }
    // Document order is the order in which Tab reaches the widgets.
    ui.win.append(...inTabOrder(views, shape.tabOrder).map((view) => view.element));
    panel.build(shape);
}

const focusFirst = () => byName.get(shape.tabOrder[0]).element.focus({preventScroll: true});

// ---- the language ----------------------------------------------------------

// The page's own texts, in its language; the Japanese ones are those of
// index.html.
function showPageTexts() {
    document.documentElement.lang = language;
    document.title = t('調節力Vemra');
    document.querySelector('meta[name="description"]')
        .setAttribute('content', t('調節力Vemra: 眼の調節の計算尺'));
    $('manifest').setAttribute('href', language === 'ja' ? 'manifest.webmanifest'
                                                         : `manifest.${language}.webmanifest`);
    ui.win.setAttribute('aria-label', shape.caption);
    ui.drawn.setAttribute('aria-label', t('目盛り'));
    $('ended-text').textContent = t('調節力Vemraを終了しました。');
    ui.restart.textContent = t('もう一度始める');
    $('message-title').textContent = shape.caption;
    ui.menu.setAttribute('aria-label', t('メニュー'));
    $('menu-button').setAttribute('aria-label', t('メニュー'));
    $('menu-button').title = t('メニュー');
    $('menu-copy').textContent = t('図をコピー');
    $('menu-save-png').textContent = t('図を PNG で保存');
    $('menu-save-svg').textContent = t('図を SVG で保存');
    $('menu-print').textContent = t('印刷');
    $('menu-link').textContent = t('このケースへのリンクをコピー');
    $('menu-practice').textContent = t('練習');
    practice.showTexts();
    $('menu-about').textContent = t('Vemraについて');
    $('about-title').textContent = t('Vemraについて');
    $('update-dismiss').setAttribute('aria-label', t('閉じる'));
    $('link-notice-dismiss').setAttribute('aria-label', t('閉じる'));
    $('notice-dismiss').setAttribute('aria-label', t('閉じる'));
    showPanelTexts();
}

// The control panel's own texts, there before the core has started.
function showPanelTexts() {
    const texts = pageTexts[language];
    $('panel').setAttribute('aria-label', texts.panel);
    $('landscape-hint-text').textContent = texts.landscapeHint;
    $('landscape-hint-dismiss').setAttribute('aria-label', texts.close);
}

// The user switches to the other language: the window in use rewrites its
// texts in the core and is shown anew; the choice is remembered.
function switchLanguage(code) {
    rememberLanguage(() => localStorage, code);
    remembered = code;
    core.setLanguage(code);
    useLanguage(code);
    return false; // useLanguage has shown the window
}

// Shows the window in use anew in the core's language, which is now code.
function useLanguage(code) {
    language = code;
    tooltips.hide();
    abandonGestures();
    ui.announce.textContent = ''; // what was said stays unsaid in the other language
    const focused = document.activeElement ? document.activeElement.id : null;
    shape = core.describe();
    buildWindow();
    showPageTexts();
    practice.relabel();
    refresh();
    const again = focused && byName.get(focused);
    if (again) {
        again.element.focus({preventScroll: true});
    } else {
        focusFirst();
    }
}

// ---- the session -------------------------------------------------------------

// A page cannot close its tab: the session ends in the page, and a button
// starts a new one.
function endSession() {
    ended = true;
    gestures.clear();
    abandonGestures();
    tooltips.hide();
    ui.stage.hidden = true;
    ui.ended.hidden = false;
    ui.restart.focus();
}

ui.restart.addEventListener('click', () => {
    core.start();
    ended = false;
    refresh();
    ui.ended.hidden = true;
    ui.stage.hidden = false;
    focusFirst();
});

// ---- the core ------------------------------------------------------------------

let coreStarting = false;

// Starts the core now if it is not running yet and vemra.js has arrived.
function startCoreNow() {
    if (core || coreStarting || !answering) {
        return;
    }
    coreStarting = true;
    if (!canRunCore()) {
        coreFailed(new Error('this browser runs no WebAssembly'));
        return;
    }
    startCore(window.createVemra, decodeBase64(window.vemraCore)).then(coreStarted, coreFailed);
}

// The core cannot start: the window says so and takes no input; the
// gestures that waited for it are dropped, visibly.
function coreFailed(error) {
    if (failed) {
        return;
    }
    failed = true;
    gestures.clear();
    tooltips.hide();
    menu.close(false);
    console.error(`vemra: ${error}`);
    // The panel's controls are the window's: they take no input either.
    $('panel').inert = true;
    $('panel').classList.add('failed');
    showFailure({win: ui.win, alert: $('failed'), text: $('failed-text'),
                 reload: $('failed-reload'),
                 texts: pageTexts[language]});
}
$('failed-reload').addEventListener('click', () => location.reload());

function coreStarted(calls) {
    core = calls;
    window.vemraCore = null; // its bytes are no longer needed
    // A link's language holds for this visit and is not remembered.
    const wanted = core.linkLanguage(query) ||
                   chooseLanguage(remembered, core.languageFor, preferredLanguages(navigator));
    core.setLanguage(wanted);
    core.start();
    // The link's case comes first, before any gesture the user has made.
    if (query) {
        linkNotice.show(core.openLink(query));
    }
    if (practiceAsked !== null) {
        openPractice(practiceAsked);
    }
    if (wanted !== language) {
        useLanguage(wanted);
    } else {
        if (language !== 'ja') {
            showPageTexts(); // index.html's own texts are the Japanese ones
        }
        // The same frame as the window shows, index.html's being the core's
        // own; the core keeps its scene for finding tooltips.
        refresh();
    }
    ui.win.dataset.core = 'started';
    performance.mark('vemra-core');
    gestures.open();
    watchForUpdates({notice: $('update'), text: $('update-text'), reload: $('update-reload'),
                     texts: () => ({newVersion: t('新しい版の調節力Vemraがあります。'),
                                    reload: t('再読み込み')})});
}

// The core starts once the browser has shown the first frame (its first
// contentful paint), so that its start takes nothing from that frame; at the
// latest after CoreStartLatest ms: a page opened in a background tab paints
// nothing.
function startCoreSoon() {
    const start = () => {
        clearTimeout(latest);
        observer?.disconnect();
        setTimeout(startCoreNow);
    };
    const latest = setTimeout(start, CoreStartLatest);
    let observer = null;
    if (window.PerformanceObserver?.supportedEntryTypes?.includes('paint')) {
        observer = new PerformanceObserver((entries) => {
            if (entries.getEntriesByName('first-contentful-paint').length) {
                start();
            }
        });
        observer.observe({type: 'paint', buffered: true});
    }
}

// vemra.js has run: the page answers from now on, before its load event;
// a gesture before the core's own start starts it at once, and gestures
// made before vemra.js had run start it now.
function coreArrived() {
    answering = true;
    stage.revealReadable();
    ui.win.removeAttribute('aria-busy');
    ui.win.dataset.ready = 'true';
    performance.mark('vemra-ready');
    if (gestures.waiting > 0 || query) {
        startCoreNow();
    } else {
        startCoreSoon();
    }
}

function main() {
    performance.mark('vemra-script');
    remembered = rememberedLanguage(() => localStorage);
    language = linkedLanguage(location.search) ||
               chooseLanguage(remembered, startRule, preferredLanguages(navigator));
    const opening = JSON.parse($(`start-${language}`).textContent);
    shape = decodeShape(opening.shape);
    wireUpdateNotice({notice: $('update'), reload: $('update-reload'),
                      dismiss: $('update-dismiss')});
    document.documentElement.lang = language;
    buildWindow();
    showPanelTexts();
    show(decodeFrame(opening.frame));
    performance.mark('vemra-built');
    stage.attach(); // the canvas is drawn once it has its size
    focusFirst();
    performance.mark('vemra-drawn');
    // The first frame is out once the frame after the drawing has had its
    // style, layout and paint: the first task after that animation frame.
    requestAnimationFrame(() => setTimeout(() => performance.mark('vemra-first-frame')));
    // The core follows in vemra.js, requested once the page has been parsed,
    // which comes after the window has been drawn, so that the request
    // takes nothing from the first frame. A script inserted before the load
    // event holds that event until it has run.
    const script = document.createElement('script');
    script.src = $('app').dataset.core || 'vemra.js'; // its name carries its digest
    script.async = false;
    script.addEventListener('load', coreArrived);
    script.addEventListener('error', () => coreFailed(new Error(`${script.src} did not load`)));
    if (document.readyState === 'loading') {
        document.addEventListener('DOMContentLoaded', () => document.body.append(script));
    } else {
        document.body.append(script);
    }
}

main();
