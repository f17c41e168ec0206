# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page as a whole: its weight, the window fitted to the viewport and
crisp at any pixel ratio, tooltips, printing to one landscape page, and
opening again without a network."""

import base64
import pathlib
import re
import subprocess
import tempfile
import time

import pytest

import png
from vemra_page import HEIGHT, WIDTH, Page, Server, pdf_info, start_browser, stop_browser

BACKGROUND = (128, 255, 255)
GREEN = (0, 255, 0)
BLACK = (0, 0, 0)
PAGE_LIMIT = 500 * 1024


def near(colour, wanted, tolerance=8):
    """A colour as printed: the PDF's image goes through colour management and
    resampling, which may move a channel by a few levels."""
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


def print_to_pdf(page, tmp_path, dpi):
    """The page printed to PDF by the browser, and that PDF rendered at dpi:
    (the PDF's path, the rendered page)."""
    pdf = page.cdp("Page.printToPDF", {"printBackground": True})
    path = tmp_path / "window.pdf"
    path.write_bytes(base64.b64decode(pdf["data"]))
    subprocess.run(["pdftoppm", "-r", str(dpi), "-png", "-singlefile", str(path),
                    str(tmp_path / "page")], check=True)
    return path, png.decode((tmp_path / "page.png").read_bytes())


def test_page_weight_and_static_files_only(site):
    everything = [f for f in pathlib.Path(site).rglob("*") if f.is_file()]
    # The compressed copies stand beside the files they compress.
    files = [f for f in everything if f.suffix not in (".gz", ".br")]
    names = {f.name for f in files}
    assert {"index.html", "sw.js", "manifest.webmanifest", "icon.svg"} <= names
    assert [n for n in names if re.fullmatch(r"vemra\.[0-9a-f]{12}\.js", n)], \
        "the core, its name carrying its digest"
    # (Not of what is compressed already: the PNG icons and the page's source,
    # vemra-source.tar.gz, which About offers and no visit loads.)
    assert {f.name for f in everything if f.suffix == ".gz"} == \
        {f"{n}.gz" for n in names if not n.endswith(".png")} | {"vemra-source.tar.gz"}
    font_types = {".ttf", ".otf", ".woff", ".woff2", ".ttc"}
    assert not [f for f in files if f.suffix in font_types], "the page ships no fonts"
    assert not [f for f in files if f.suffix in {".py", ".sh", ".cpp", ".h"}]
    total = sum(f.stat().st_size for f in files)
    assert total <= PAGE_LIMIT, f"the page weighs {total} bytes"


def test_manifest_and_service_worker_files(page):
    manifest = page.js(
        "return fetch(document.querySelector('link[rel=manifest]').href).then(r => r.json());")
    assert manifest["name"] == "調節力Vemra"
    assert manifest["start_url"] and manifest["display"] == "standalone"
    icon = manifest["icons"][0]
    assert page.js("return fetch(arguments[0]).then(r => r.ok);", icon["src"])
    cached = page.js(
        "return fetch('sw.js').then(r => r.text());")
    assert "@VERSION@" not in cached and "@FILES@" not in cached


@pytest.mark.parametrize(
    "viewport",
    [(WIDTH, HEIGHT), (640, 360), (390, 844), (1920, 1080), (3840, 2160)],
    ids=["own size", "phone landscape", "phone portrait", "projector", "4k"],
)
def test_window_scales_to_fit_the_viewport(browser, server, viewport):
    page = Page(browser, server.url).open(viewport)
    left, top, width, height = page.box("Vemra")
    scale = min(viewport[0] / WIDTH, viewport[1] / HEIGHT)
    if scale >= 0.8:
        # Centred, with the shorter side filled.
        assert left == pytest.approx((viewport[0] - WIDTH * scale) / 2, abs=1)
        assert top == pytest.approx((viewport[1] - HEIGHT * scale) / 2, abs=1)
    else:
        # Too small to read when fitted: the window fills the width on top,
        # the control panel below it.
        scale = viewport[0] / WIDTH
        assert (left, top) == (0, 0)
        assert page.box("panel")[1] == pytest.approx(HEIGHT * scale, abs=1)
    assert width == pytest.approx(WIDTH * scale, abs=0.5)
    assert height == pytest.approx(HEIGHT * scale, abs=0.5)
    # The canvas has a pixel for every device pixel it covers.
    canvas_width = page.js("return document.getElementById('canvas').width;")
    assert canvas_width == round(WIDTH * scale)
    # The windowed widgets scale with it.
    assert page.box("EXIT")[2] == pytest.approx(1365 / 15 * scale, abs=0.5)


@pytest.fixture(scope="module")
def hidpi(server):
    driver = start_browser(scale_factor=2)
    yield Page(driver, server.url)
    stop_browser(driver)


def test_scale_factor_two_is_crisp(hidpi):
    page = hidpi.open()  # the viewport set to the window's size, the ratio left at 2
    assert page.js("return devicePixelRatio;") == 2
    assert page.js("return [innerWidth, innerHeight];") == [WIDTH, HEIGHT]
    assert page.js("return document.getElementById('canvas').width;") == 2 * WIDTH
    page.set_scroll("HScroll1", 42)
    shot = page.screenshot()
    assert (shot.width, shot.height) == (2 * WIDTH, 2 * HEIGHT)
    # The naked-eye bar ends at x 606 (window pixels), on the background: its
    # one-pixel border is two device pixels of pure black, with no blur either side.
    y = 2 * 358
    right = [shot.pixel(x, y) for x in range(2 * 604, 2 * 607)]
    assert right == [GREEN, GREEN, BLACK, BLACK, BACKGROUND, BACKGROUND]
    # The 2-pixel line of infinity (Line5(0), x 364 and 365) is 4 device pixels.
    across = [shot.pixel(x, 2 * 500) for x in range(2 * 364, 2 * 367)]
    assert across == [BLACK, BLACK, BLACK, BLACK, BACKGROUND, BACKGROUND]
    # Text boxes and buttons are laid out in CSS pixels, as at ratio 1.
    assert page.box("Text1")[2] == pytest.approx(660 / 15)


TOOLTIPS = [
    # where (twips, or a widget), the tooltip
    ("CLEAR", "新しいデータを入力するため画面をクリアします"),
    ("Command1", "現在の画像をプリントアウトします"),
    ("EXIT", "このページでの作業を終了します"),  # a page cannot close its tab
    ("Frame3", "年齢が進むにつれ調節力は低下する"),
    ((5250 + 232, 3525 + 150), "無限遠。ここからの光は平行光線で目に入る"),  # ∞
    ((13125 + 615, 3450 + 690), "測定される人の目、前向きに眼前距離を測る"),  # Image1(0)
    ((3825 + 530, 3150 + 150), "∽より向こうにある非現実世界。ここからの光は収束光線で目に入る"),
    ((9075 - 600, 8700), None),  # bare background
]


def tooltip(page):
    return page.js("const t = document.querySelector('[role=tooltip]');"
                   "return t && !t.hidden ? t.textContent : null;")


@pytest.mark.parametrize("where, expected", TOOLTIPS)
def test_tooltip_on_hover(page, where, expected):
    if isinstance(where, str):
        left, top, width, height = page.box(where)
        x, y = left + width / 2, top + height / 2
    else:
        x, y = page.window_point(*where)
    page.hover(x - 3, y)
    page.hover(x, y)
    if expected is None:
        time.sleep(1.2)
        assert tooltip(page) is None
        return
    page.wait_for(lambda: tooltip(page) == expected, timeout=3,
                  message=f"no tooltip {expected!r}")
    page.hover(5, 5)  # off the element
    page.wait_for(lambda: tooltip(page) is None, timeout=3)


def test_tooltip_on_long_press_without_a_click(page):
    page.set_scroll("HScroll1", 42)
    left, top, width, height = page.box("CLEAR")
    point = {"x": left + width / 2, "y": top + height / 2}
    page.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
    page.wait_for(lambda: tooltip(page) == "新しいデータを入力するため画面をクリアします",
                  timeout=3)
    page.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    time.sleep(0.3)
    assert page.shown("Text1"), "a long press shows the tooltip and does not clear"
    # A short tap still clicks.
    page.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
    page.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    page.wait_for(lambda: not page.shown("Text1"), timeout=3)


def test_print_to_pdf_is_one_landscape_page_of_the_window(page, tmp_path):
    page.set_scroll("HScroll1", 42)
    # Tooltip and focus ring must not come out on paper either.
    path, image = print_to_pdf(page, tmp_path, 40)
    info = pdf_info(path)
    assert info["Pages"] == "1"
    width, height = (float(v) for v in info["Page size"].split()[0:3:2])
    assert width > height, "landscape"

    # The window's background fills a box in the middle of the page, scaled to
    # fit between the margins, with the window's proportions.
    box = image.bounding_box(BACKGROUND)
    assert box is not None
    left, top, right, bottom = box
    assert abs(left - (image.width - right)) <= 2 and abs(top - (image.height - bottom)) <= 2
    assert (right - left) / (bottom - top) == pytest.approx(WIDTH / HEIGHT, rel=0.02)
    assert right - left > 0.85 * image.width or bottom - top > 0.85 * image.height
    # Around it, white paper; inside it, the green bar of the far point.
    assert image.pixel(2, 2) == (255, 255, 255)
    bar_x = left + (7275 + 900) / 14565 * (right - left)
    bar_y = top + (5175 + 195) / 9405 * (bottom - top)
    assert near(image.pixel(int(bar_x), int(bar_y)), GREEN)


@pytest.mark.parametrize("how", ["the browser's own print", "PRINT"])
def test_printed_scene_lines_up_with_the_widgets(page, tmp_path, how):
    """On paper the drawn scene fills the window's box as it does on the screen,
    in line with the widgets above it. (A canvas given a new size once printing
    had begun came out about 1.5 % smaller than its box.) PRINT draws the canvas
    finer for paper before asking the browser to print."""
    page.set_scroll("HScroll1", 42)
    if how == "PRINT":
        # The browser's print as the page sees it: printing begins within the
        # call, and what it prints is the PDF below.
        page.js("window.print = () => {"
                " window.dispatchEvent(new Event('beforeprint')); window.vemraAsked = true; };")
        page.click("Command1")
        page.wait_for(lambda: page.js("return !!window.vemraAsked;"))
    path, image = print_to_pdf(page, tmp_path, 100)
    left, top, right, bottom = image.bounding_box(BACKGROUND)
    scale = (right - left) / WIDTH  # paper pixels per window pixel
    # The far point's green bar ends 9090 twips from the window's left.
    y = int(top + (5175 + 195) / 15 * scale)
    green = [x for x in range(left, right) if near(image.pixel(x, y), GREEN)]
    assert green, "the green bar is on paper"
    assert max(green) + 1 == pytest.approx(left + 9090 / 15 * scale, abs=2.5)
    # Drawn finer for paper by PRINT; as on the screen otherwise.
    images = subprocess.run(["pdfimages", "-list", str(path)], check=True, capture_output=True,
                            text=True).stdout.splitlines()[2:]
    assert len(images) == 1, "the canvas, as one image"
    drawn_width = int(images[0].split()[3])
    screen_width = page.js("return document.getElementById('canvas').width;")
    assert drawn_width == (3 * WIDTH if how == "PRINT" else screen_width)

    if how == "PRINT":
        page.js("window.dispatchEvent(new Event('afterprint'));")
        canvas_width = page.js("return document.getElementById('canvas').width;")
        assert canvas_width == WIDTH, "back to the screen's size"


CORE_STARTED = "return document.getElementById('Vemra').dataset.core === 'started';"


@pytest.mark.parametrize("missing", [
    None,
    "Uint8Array.fromBase64",   # the core's base64 decoded by hand
    "window.PerformanceObserver",  # no first paint seen: the core starts a little later
])
def test_the_core_with_and_without_the_browser_features_it_uses(server, missing):
    driver = start_browser()
    try:
        if missing:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": f"delete {missing};"})
        page = Page(driver, server.url).open()
        # The core starts of itself once the window is shown.
        page.wait_for(lambda: page.js(CORE_STARTED), message="the core did not start")
        page.set_scroll("HScroll1", 42)
        assert page.text("Text1") == "33.3333333333333"
        assert page.value("HScroll2") == 54
    finally:
        stop_browser(driver)


def open_without_core(driver, site):
    """The page as the browser shows it before its core has run: the core
    held back by the server, so that only index.html's own scripts run."""
    server = Server(site, hold_core=True)
    page = Page(driver, server.url)
    try:
        page.cdp("Network.enable")
        page.cdp("Network.setBypassServiceWorker", {"bypass": True})
        page.cdp("Network.setCacheDisabled", {"cacheDisabled": True})
        page.driver.get("about:blank")
        # Not driver.get: it waits for the load event, which the core holds.
        page.js("location.href = arguments[0];", server.url)
        page.wait_for(lambda: page.js(
            "return performance.getEntriesByName('vemra-first-frame').length > 0;"),
            message="no first frame without the core")
        return {
            "screenshot": page.screenshot(),
            "lang": page.js("return document.documentElement.lang;"),
            "ready": page.js("return document.getElementById('Vemra').dataset.ready || null;"),
        }
    finally:
        server.stop()
        page.cdp("Network.setCacheDisabled", {"cacheDisabled": False})
        page.cdp("Network.setBypassServiceWorker", {"bypass": False})


# The browser's preferred languages, and the language the window opens in.
@pytest.mark.parametrize("languages, language", [
    ("ja", "ja"),
    ("ja-JP,en-US", "ja"),
    ("en-US,ja", "en"),
    ("fr-CA", "en"),
    (None, "ja"),  # none at all
])
def test_the_window_opens_before_its_core_exactly_as_the_core_shows_it(server, site, languages,
                                                                       language):
    driver = start_browser(languages=languages, page_load="eager")
    try:
        page = Page(driver, server.url).open()
        assert page.js("return document.documentElement.lang;") == language
        # The page answers before its load event, so that whoever acts once
        # the page has loaded finds it working.
        assert page.js(
            "const ready = performance.getEntriesByName('vemra-ready')[0].startTime;"
            "return ready <= performance.getEntriesByType('navigation')[0].loadEventStart;")
        # The core confirms the window: a different start (a stale opening
        # window in index.html) would redraw it.
        page.wait_for(lambda: page.js(CORE_STARTED), message="the core did not start")
        ready = page.screenshot()
        before = open_without_core(driver, site)
        assert before["ready"] is None
        assert before["lang"] == language
        assert before["screenshot"]._rows == ready._rows
    finally:
        stop_browser(driver)


@pytest.mark.parametrize("gesture", ["key", "click"])
def test_a_gesture_before_the_core_has_started_starts_it_and_is_applied(server, gesture):
    driver = start_browser()
    try:
        # Without paint timing the core starts of itself only half a second
        # after the page has loaded: time enough to act before it does.
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                               {"source": "delete window.PerformanceObserver;"})
        page = Page(driver, server.url)
        page.driver.get(page.url)  # returns once the page has loaded
        assert not page.js(CORE_STARTED)
        if gesture == "key":
            before = page.value("HScroll1"), page.text("Text1")
            page.key("HScroll1", "ArrowRight", "ArrowRight")
            # Both presses, in order, once the core is there.
            page.wait_for(lambda: page.value("HScroll1") == before[0] + 2,
                          message="the key presses were not applied")
            assert page.text("Text1") != before[1]
        else:
            before = page.text("Command2")
            page.click("Command2")  # the distance spectacles
            page.wait_for(lambda: page.text("Command2") != before,
                          message="the click was not applied")
        assert page.js(CORE_STARTED)
    finally:
        stop_browser(driver)


def test_opens_again_offline_after_the_first_visit(site):
    server = Server(site)
    driver = start_browser()
    try:
        page = Page(driver, server.url).open()
        assert page.js("return navigator.serviceWorker.ready.then(() => true);")
        page.wait_for(lambda: page.js("return !!navigator.serviceWorker.controller;"),
                      timeout=10, message="the service worker does not control the page")
        online = page.screenshot()
        server.stop()
        driver.refresh()
        page.wait_ready()
        # The same window, eye pictures and all, from the service worker's cache.
        assert page.js("return performance.getEntriesByType('navigation')[0]"
                       ".workerStart > 0;")
        assert page.screenshot()._rows == online._rows
        assert page.js("return new Promise(r => { const i = new Image();"
                       " i.onload = () => r(true); i.onerror = () => r(false);"
                       " i.src = 'icon.svg'; });")
        page.set_scroll("HScroll1", 42)
        assert page.text("Text1") == "33.3333333333333"
    finally:
        stop_browser(driver)
        server.stop()
