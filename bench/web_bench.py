#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures the web page in headless Chromium beside a yardstick page.

    /usr/bin/python3 bench/web_bench.py [--runs N] [--site DIR]

Build the page first (scripts/web.sh --build-only). Prints:

- page weight: the bytes of every file of the page (no fonts are shipped);
- first frame as a link opens, first and foremost: each load in a fresh
  browser (a new profile, so new renderer processes, an empty HTTP cache
  and no service worker), as a person opening a link gets, Vemra's page
  and the minimal page loaded alternately, N times each (at least nine);
  medians and the ratio of the medians, against the goal of 1.3, and the
  medians of Vemra's steps (below);
- first frame after navigation, Vemra and two minimal pages that draw one
  Japanese label on a canvas, one of the window's size and one of the
  browser's default size (300 x 150), loaded in turn in one browser, each
  straight from the one before, N times each after one uncounted load of
  each; medians, fastest, and the ratios of the medians. "Cold": HTTP cache
  and service worker bypassed, so every file comes over the (local) network
  and the WebAssembly is compiled afresh; once with all pages from one
  server, where Chromium keeps the site's pages in one renderer process, and
  once with the yardsticks as data: URLs, pages of another site, where every
  page opens in a renderer process that has shown no page of its site yet.
  "Warm": the second visit, from the service worker's cache (the yardsticks
  from the HTTP cache). Then both cold ways again, with about:blank loaded
  before every page, for comparison: see docs/performance.md;
- a handler cascade plus redraw: a key press on a scroll bar dispatched to
  the page, the core's handlers with every nested change, the update of the
  elements and the redrawing of the canvas, up to the canvas's pixels being
  ready (a one-pixel read forces the drawing to finish); median and 95th
  percentile over many presses, for each kind of gesture.

"First frame" is the same moment on both pages, as the browser itself
reports it: the first contentful paint (paint timing), the time at which the
first frame with anything drawn in it was shown, in milliseconds from the
start of the navigation; no script of either page takes part in it. Vemra's
own marks follow as steps (vemra-script: app.js runs; vemra-built: the
elements exist and hold the start-up state; vemra-drawn: the canvas is drawn;
vemra-first-frame: the first task after the animation frame that follows the
drawing; vemra-ready: vemra.js has run and the page answers; loadEventStart:
the page's load event; vemra-core: the core has started, of itself once the
first frame is on the screen). Not a pass/fail test.
"""

import argparse
import pathlib
import shutil
import statistics
import sys
import tempfile
import time
import urllib.parse

REPO = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(REPO / "tests" / "web"))

from vemra_page import Page, Server, start_browser, stop_browser  # noqa: E402

# What each yardstick draws: one Japanese label in the page's own font stack.
DRAW_LABEL = """context.font = 'bold 21px "ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPA Pゴシック", ' +
    '"Hiragino Kaku Gothic ProN", "Hiragino Sans", "Yu Gothic", YuGothic, ' +
    '"Noto Sans CJK JP", sans-serif';
context.fillText('調節力', 100, 100);
"""

# The yardstick: the label on a canvas of the window's size, drawn
# crisp at the device's pixel ratio.
MINIMAL_PAGE = """<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>調節力Baseline</title>
<style>html, body { margin: 0; background: #3a3d40 } canvas { display: block }</style>
</head><body><canvas id="c" style="width: 971px; height: 627px"></canvas>
<script>
const canvas = document.getElementById('c');
const ratio = devicePixelRatio;
canvas.width = 971 * ratio;
canvas.height = 627 * ratio;
const context = canvas.getContext('2d');
context.scale(ratio, ratio);
context.fillStyle = '#80ffff';
context.fillRect(0, 0, 971, 627);
context.fillStyle = '#0000ff';
""" + DRAW_LABEL + """</script></body></html>
"""

# A smaller yardstick: the same label on a canvas of the browser's default
# size (300 × 150). The first frame of a page with a small canvas comes
# sooner: the browser sets up less canvas memory and copies less of it to
# the compositor.
SMALL_PAGE = """<!DOCTYPE html>
<html lang="ja"><head><meta charset="utf-8"><title>調節力Baseline</title></head>
<body><canvas id="c"></canvas>
<script>
const context = document.getElementById('c').getContext('2d');
""" + DRAW_LABEL + """</script></body></html>
"""

# Each yardstick: its name in the figures, its folder beside the page, its page.
YARDSTICKS = [("yardstick", "minimal", MINIMAL_PAGE), ("small yardstick", "small", SMALL_PAGE)]

GESTURES = [
    # name, scroll bar, the two keys pressed in turn
    ("far point (with nested near point)", "HScroll1", "ArrowRight", "ArrowLeft"),
    ("amplitude (with nested near point)", "HScroll6", "ArrowRight", "ArrowLeft"),
    ("near point (with nested amplitude)", "HScroll2", "ArrowRight", "ArrowLeft"),
    ("target", "HScroll3", "ArrowRight", "ArrowLeft"),
    ("distance lens", "HScroll4", "ArrowRight", "ArrowLeft"),
]


STEPS = ["responseEnd", "vemra-script", "vemra-built", "vemra-drawn", "vemra-first-frame",
         "vemra-ready", "loadEventStart", "vemra-core"]
FIRST_PAINT = ("const e = performance.getEntriesByName('first-contentful-paint')[0];"
               "return e ? e.startTime : null;")


def first_frame(page, url, cold, blank, steps=None):
    page.cdp("Network.setCacheDisabled", {"cacheDisabled": cold})
    page.cdp("Network.setBypassServiceWorker", {"bypass": cold})
    if blank:
        page.driver.get("about:blank")
    page.driver.get(url)
    time = page.wait_for(lambda: page.js(FIRST_PAINT), timeout=30,
                         message=f"no first contentful paint on {url}")
    if steps is not None:
        page.wait_for(lambda: page.js(
            "return performance.getEntriesByType('navigation')[0].loadEventEnd > 0"
            " && performance.getEntriesByName('vemra-core').length > 0;"),
            timeout=30)
        for step in STEPS:
            steps.setdefault(step, []).append(page.js(
                "const [name] = arguments;"
                "const navigation = performance.getEntriesByType('navigation')[0];"
                "if (name in navigation) return navigation[name];"
                "return performance.getEntriesByName(name)[0].startTime;", step))
    return time


def measure_in_fresh_browsers(urls, runs, steps):
    """The first contentful paint of each page ({name: url}), each load in a
    browser started for it alone, the pages in turn, runs times each; Vemra's
    steps into steps."""
    times = {name: [] for name in urls}
    for _ in range(runs):
        for name, url in urls.items():
            driver = start_browser()
            try:
                page = Page(driver, url)
                page.set_viewport(971, 627)
                times[name].append(first_frame(page, url, False, False,
                                               steps if name == "Vemra" else None))
            finally:
                stop_browser(driver)
    return times


def measure_first_frames(page, vemra_url, yardsticks, runs, cold, blank):
    """First frames of Vemra and of each yardstick ({name: url}), loaded in
    turn, runs times each after one uncounted load of each; with blank, by
    way of about:blank."""
    if not cold:  # the first visits: the service worker takes over the page
        first_frame(page, vemra_url, False, blank)
        page.wait_for(lambda: page.js("return !!navigator.serviceWorker.controller;"),
                      timeout=10)
    first_frame(page, vemra_url, cold, blank)  # uncounted
    for url in yardsticks.values():
        first_frame(page, url, cold, blank)
    vemra, steps = [], {}
    others = {name: [] for name in yardsticks}
    for _ in range(runs):
        vemra.append(first_frame(page, vemra_url, cold, blank, steps))
        for name, url in yardsticks.items():
            others[name].append(first_frame(page, url, cold, blank))
    return vemra, others, steps


CASCADE_SCRIPT = """
const [name, keys, presses] = arguments;
const bar = document.getElementById(name);
const pixels = document.getElementById('canvas').getContext('2d');
const times = [];
for (let i = 0; i < presses; i++) {
    const start = performance.now();
    bar.dispatchEvent(new KeyboardEvent('keydown', {key: keys[i % 2], bubbles: true}));
    pixels.getImageData(0, 0, 1, 1);
    times.push(performance.now() - start);
}
return times;
"""


def measure_cascades(page, url, presses):
    page.cdp("Network.setCacheDisabled", {"cacheDisabled": False})
    page.cdp("Network.setBypassServiceWorker", {"bypass": False})
    page.driver.get(url)
    page.wait_ready()
    page.click("Command2")  # the distance spectacles on, so that their scroll bar shows
    results = []
    for label, name, *keys in GESTURES:
        page.js(CASCADE_SCRIPT, name, keys, 20)  # warm-up
        times = sorted(page.js(CASCADE_SCRIPT, name, keys, presses))
        results.append((label, statistics.median(times), times[int(0.95 * len(times)) - 1]))
    assert page.js("return document.querySelector('dialog[open]') === null;")
    return results


def describe(values):
    return f"median {statistics.median(values):7.1f} ms, fastest {min(values):7.1f} ms"


def main():
    parser = argparse.ArgumentParser(description="Vemra's web page beside a yardstick page")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--presses", type=int, default=400)
    parser.add_argument("--site", default=str(REPO / "build-web" / "web" / "site"))
    parser.add_argument("--fresh-only", action="store_true",
                        help="only the first frame in fresh browsers")
    args = parser.parse_args()

    site = pathlib.Path(args.site)
    if not (site / "index.html").exists():
        sys.exit(f"no page in {site}: run scripts/web.sh --build-only first")
    files = [f for f in site.rglob("*") if f.is_file() and f.suffix not in (".gz", ".br")]
    print("Page weight (uncompressed; gzip and brotli copies beside):")
    for f in sorted(files, key=lambda f: -f.stat().st_size):
        packed = {suffix: f.with_name(f.name + suffix) for suffix in (".gz", ".br")}
        sizes = "".join(f" {p.stat().st_size:8}" if p.exists() else f" {'-':>8}"
                        for p in packed.values())
        print(f"  {f.name:26} {f.stat().st_size:8}{sizes} bytes")
    total = sum(f.stat().st_size for f in files)
    print(f"  {'total':26} {total:8} bytes ({total / 1024:.1f} KiB; limit 500 KiB)")

    root = pathlib.Path(tempfile.mkdtemp(prefix="vemra-bench-"))
    server = None
    driver = None
    try:
        shutil.copytree(site, root / "vemra")
        for _, folder, text in YARDSTICKS:
            (root / folder).mkdir()
            (root / folder / "index.html").write_text(text, encoding="utf-8")
        server = Server(root)
        fresh_runs = max(9, args.runs)
        fresh_steps = {}
        fresh = measure_in_fresh_browsers({"Vemra": server.url + "vemra/",
                                           "yardstick": server.url + "minimal/"}, fresh_runs,
                                          fresh_steps)
        ratio = statistics.median(fresh["Vemra"]) / statistics.median(fresh["yardstick"])
        print(f"\nFirst frame as a link opens: each load in a fresh browser ({fresh_runs} loads"
              " each, alternately):")
        print(f"  Vemra           {describe(fresh['Vemra'])}")
        print(f"  yardstick       {describe(fresh['yardstick'])}; Vemra's ratio of medians"
              f" {ratio:.2f} (goal ≤ 1.3: {'met' if ratio <= 1.3 else 'MISSED'})")
        print("  Vemra's steps, medians from the start of the navigation: " + ", ".join(
            f"{step} {statistics.median(times):.0f}" for step, times in fresh_steps.items()))

        if args.fresh_only:
            return
        driver = start_browser()
        page = Page(driver, server.url)
        page.set_viewport(971, 627)
        served = {name: f"{server.url}{folder}/" for name, folder, _ in YARDSTICKS}
        # The yardsticks once more as data: URLs, pages of another site:
        # each page then opens in a renderer process that has shown no page
        # of its site before.
        inline = {name: "data:text/html;charset=utf-8," + urllib.parse.quote(text)
                  for name, _, text in YARDSTICKS}
        # Each page is loaded straight from the one before, as a person or a
        # test script would open one after the other; then, for comparison,
        # by way of about:blank. An about:blank in between starts renderer
        # processes that take CPU from the page loaded after it (on two
        # cores, the longer a page takes, the more), and beside data: URLs
        # it gives the yardstick a process that has just shown about:blank
        # and Vemra's page one that has never shown a page.
        runs = [
            ("cold, all pages from one server", served, True, False),
            ("cold, the yardsticks as data: URLs", inline, True, False),
            ("warm, all pages from one server", served, False, False),
            ("cold, by way of about:blank, all pages from one server", served, True, True),
            ("cold, by way of about:blank, the yardsticks as data: URLs", inline, True, True),
        ]
        for label, yardsticks, cold, blank in runs:
            vemra, others, steps = measure_first_frames(page, server.url + "vemra/", yardsticks,
                                                        args.runs, cold, blank)
            print(f"\nFirst frame after navigation, {label} ({args.runs} loads each, in turn):")
            print(f"  Vemra           {describe(vemra)}")
            for name, times in others.items():
                ratio = statistics.median(vemra) / statistics.median(times)
                print(f"  {name:15} {describe(times)}; Vemra's ratio of medians {ratio:.2f}"
                      f" (goal ≤ 2: {'met' if ratio <= 2 else 'MISSED'})")
            print("  Vemra's steps, medians from the start of the navigation: " + ", ".join(
                f"{step} {statistics.median(times):.0f}" for step, times in steps.items()))

        print(f"\nHandler cascade plus redraw ({args.presses} key presses each):")
        for label, median, p95 in measure_cascades(page, server.url + "vemra/", args.presses):
            print(f"  {label:38} median {median:6.2f} ms, 95th percentile {p95:6.2f} ms")
        print("  (one frame at 60 Hz: 16.7 ms)")
    finally:
        if driver is not None:
            stop_browser(driver)
        if server is not None:
            server.stop()
        shutil.rmtree(root, ignore_errors=True)
        time.sleep(0)


if __name__ == "__main__":
    main()
