# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page on phones and tablets, in Chromium's device emulation with touch:
the window on top and a control panel at a finger's size below or beside
it, whose controls are the window's own scroll bars and buttons; tooltips
by a long press that stay until the next touch; the hint to turn a phone.
With a mouse on a large screen the page stays as it was."""

import time

import pytest

from test_page import BACKGROUND, print_to_pdf
from vemra_page import HEIGHT, WIDTH, Page, Server, pdf_info, start_browser, stop_browser

PHONE = (390, 844, 3)
PHONE_SIDEWAYS = (844, 390, 3)
TABLET = (1024, 768, 1)
SCREENS = [PHONE, PHONE_SIDEWAYS, TABLET]
BARS = ["HScroll1", "HScroll6", "HScroll2", "HScroll3", "HScroll4", "HScroll5"]
BUTTONS = ["Command2", "Command3", "CLEAR", "Command1", "EXIT"]
CORE_STARTED = "return document.getElementById('Vemra').dataset.core === 'started';"


@pytest.fixture(scope="module")
def device():
    driver = start_browser()
    yield driver
    stop_browser(driver)


def emulate(driver, width, height, ratio, touch=True):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": touch})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {
        "enabled": touch, "maxTouchPoints": 5 if touch else 1})


def opened(driver, url, screen, query="", touch=True):
    """The page afresh on a screen (width, height, device pixel ratio)."""
    emulate(driver, *screen, touch=touch)
    driver.execute_cdp_cmd("Storage.clearDataForOrigin", {
        "origin": url.rstrip("/"), "storageTypes": "local_storage"})
    page = Page(driver, url + (f"?{query}" if query else ""))
    page.open(viewport=None)
    return page


@pytest.fixture(params=SCREENS, ids=["phone", "phone-sideways", "tablet"])
def touch_page(device, server, request):
    return opened(device, server.url, request.param)


def centre(page, name):
    page.js("document.getElementById(arguments[0]).scrollIntoView({block: 'center'});", name)
    left, top, width, height = page.box(name)
    return {"x": left + width / 2, "y": top + height / 2}


def touch(page, kind, point=None):
    page.cdp("Input.dispatchTouchEvent",
             {"type": kind, "touchPoints": [] if point is None else [point]})


def tap(page, name):
    point = centre(page, name)
    touch(page, "touchStart", point)
    touch(page, "touchEnd")


def slide(page, name, to_end):
    """A finger drags a panel slider's thumb past one end and lets go."""
    slider = f"panel-{name}-slider"
    centre(page, slider)
    left, top, width, height = page.box(slider)
    low, high, value = (float(page.js(f"return document.getElementById('{slider}').{a};"))
                        for a in ("min", "max", "value"))
    x = left + 14 + (value - low) / (high - low) * (width - 28)
    y = top + height / 2
    end = left + width + 30 if to_end else left - 30
    touch(page, "touchStart", {"x": x, "y": y})
    for step in range(1, 9):
        touch(page, "touchMove", {"x": x + step / 8 * (end - x), "y": y})
    touch(page, "touchEnd")


def accessible_name(page, element_id):
    """The name the browser gives an element in its accessibility tree."""
    root = page.cdp("DOM.getDocument", {"depth": 0})["root"]["nodeId"]
    node = page.cdp("DOM.querySelector", {"nodeId": root, "selector": f'[id="{element_id}"]'})
    tree = page.cdp("Accessibility.getPartialAXTree",
                    {"nodeId": node["nodeId"], "fetchRelatives": False})
    return tree["nodes"][0].get("name", {}).get("value", "")


def panel_controls(page):
    """The ids of the panel's controls as shown, with their boxes (CSS px)."""
    return page.js(
        "return [...document.querySelectorAll('#panel :is(button, input)')]"
        ".filter((e) => e.getClientRects().length > 0).map((e) => {"
        " const r = e.getBoundingClientRect(); return [e.id, r.width, r.height]; });")


def readout_sizes(page):
    """Every text the panel shows, with its font size (CSS px)."""
    return page.js(
        "return [...document.querySelectorAll('#panel *')]"
        ".filter((e) => e.getClientRects().length > 0 && [...e.childNodes].some("
        "  (n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim()))"
        ".map((e) => [e.id || e.className, e.textContent.trim(),"
        "             parseFloat(getComputedStyle(e).fontSize)]);")


def panel_state(page, name):
    return page.js(
        "const s = document.getElementById(`panel-${arguments[0]}-slider`);"
        "return [Number(s.value), s.getAttribute('aria-valuetext'),"
        " document.getElementById(`panel-${arguments[0]}-value`).textContent];", name)


def window_state(page):
    """What the window shows: every scroll bar's value and text box's text,
    the buttons' captions, what was announced and the message boxes opened."""
    return page.js(
        "const w = [...document.querySelectorAll('#Vemra > :is(.scrollbar, .textbox, .button)')];"
        "return {widgets: w.map((e) => [e.id, !e.hidden, e.classList.contains('scrollbar')"
        "   ? e.getAttribute('aria-valuenow') : e.textContent]),"
        " announced: document.getElementById('announce').textContent.trim(),"
        " notice: document.getElementById('notice-text').textContent,"
        " dialogs: window.vemraDialogs};")


def test_the_panel_has_every_control_at_a_fingers_size_named_as_the_window(touch_page):
    page = touch_page
    assert page.js("return document.documentElement.dataset.layout;") in ("below", "beside")
    # Both pairs of spectacles on, so that every group of the panel shows.
    tap(page, "panel-Command2")
    tap(page, "panel-Command3")
    page.wait_for(lambda: page.shown("panel-HScroll5"), message="the near spectacles' group")

    controls = panel_controls(page)
    ids = {name for name, _, _ in controls}
    for bar in BARS:
        assert {f"panel-{bar}-minus", f"panel-{bar}-slider", f"panel-{bar}-plus"} <= ids
    assert {f"panel-{button}" for button in BUTTONS} <= ids
    small = [(name, width, height) for name, width, height in controls
             if width < 44 or height < 44]
    assert small == []

    for bar in BARS:
        name = accessible_name(page, bar)
        assert name
        assert accessible_name(page, f"panel-{bar}-slider") == name
        assert accessible_name(page, f"panel-{bar}-minus") == f"{name} \u22120.25 D"
        assert accessible_name(page, f"panel-{bar}-plus") == f"{name} +0.25 D"
    for button in BUTTONS:
        assert accessible_name(page, f"panel-{button}") == accessible_name(page, button)

    tiny = [(where, text, size) for where, text, size in readout_sizes(page) if size < 14]
    assert tiny == []
    # Nothing runs off the side of the page.
    assert page.js("return document.documentElement.scrollWidth <= "
                   "document.documentElement.clientWidth;")


def test_the_window_fills_the_width_and_the_panel_does_not_cover_it(touch_page):
    page = touch_page
    # Pinch zoom stays.
    assert page.js("return document.querySelector('meta[name=viewport]').content;") == \
        "width=device-width, initial-scale=1"
    width = page.js("return document.documentElement.clientWidth;")
    layout = page.js("return document.documentElement.dataset.layout;")
    canvas = page.box("canvas")
    panel = page.box("panel")
    if layout == "below":
        assert canvas[2] == pytest.approx(width, abs=1)
        assert panel[1] >= canvas[1] + canvas[3] - 1
    else:
        # Beside the panel the window is wholly in sight.
        assert canvas[3] <= page.js("return document.documentElement.clientHeight;") + 1
        assert panel[0] >= canvas[0] + canvas[2] - 1
        assert panel[0] + panel[2] == pytest.approx(width, abs=1)


@pytest.mark.parametrize("bar, step, arrow", [
    ("HScroll1", "plus", "right"),
    ("HScroll1", "minus", "left"),
    ("HScroll6", "plus", "right"),
    ("HScroll3", "minus", "left"),
])
def test_a_stepper_is_one_arrow_click_of_its_scroll_bar(device, server, page, bar, step, arrow):
    touched = opened(device, server.url, PHONE)
    start = touched.value(bar)
    tap(touched, f"panel-{bar}-{step}")
    touched.wait_for(lambda: touched.value(bar) != start, message="the stepper did nothing")

    # The same window with a mouse: one click on the scroll bar's arrow.
    x, y, _ = page.scroll_parts(bar)[arrow]
    page.click_at(x, y)
    page.wait_for(lambda: page.value(bar) != start, message="the arrow did nothing")
    assert window_state(touched) == window_state(page)
    spoken = touched.element(bar).get_attribute("aria-valuetext")
    assert panel_state(touched, bar) == [touched.value(bar), spoken, spoken]


def test_the_far_point_stepper_shows_its_distance(device, server):
    page = opened(device, server.url, PHONE)
    tap(page, "panel-HScroll1-plus")
    page.wait_for(lambda: page.text("Text1") == "400", message="Text1 after +")
    assert page.value("HScroll1") == 31
    assert page.text("panel-HScroll1-value") == "+0.25 D、眼前 400 cm"


def test_the_steppers_and_slider_keep_the_models_limits_and_say_so_once(device, server):
    page = opened(device, server.url, TABLET)
    # At the end of its bar the far point goes no further.
    page.key("HScroll1", "End")
    page.wait_for(lambda: page.value("HScroll1") == 78)
    before = window_state(page)
    tap(page, "panel-HScroll1-plus")
    time.sleep(0.3)
    assert window_state(page) == before
    assert panel_state(page, "HScroll1")[0] == 78

    # A near point dragged before the far point: the message once, as for the
    # window's thumb.
    page.key("HScroll1", "Home")
    page.wait_for(lambda: page.value("HScroll1") == 0)
    page.key("HScroll1", *["ArrowRight"] * 30)
    slide(page, "HScroll2", to_end=False)
    page.wait_for(page.dialog_open, message="no message for a near point before the far point")
    assert page.dialogs() == 1
    page.element("message-ok").click()
    page.wait_for(lambda: not page.dialog_open())
    assert page.dialogs() == 1
    assert panel_state(page, "HScroll2")[0] == page.value("HScroll2")

    # A far point slid towards the end stops where the near point reaches its
    # limit; the slider shows where it stopped, and the notice says why.
    # With an amplitude of 17.25 D the far point goes a quarter dioptre
    # beyond infinity at most.
    page.key("HScroll6", "End", "ArrowLeft")
    page.wait_for(lambda: page.value("HScroll6") == 69)
    slide(page, "HScroll1", to_end=True)
    page.wait_for(lambda: page.value("HScroll1") != 30, message="the far point did not move")
    assert page.value("HScroll1") == 31
    assert page.value("HScroll6") == 69
    assert panel_state(page, "HScroll1")[0] == page.value("HScroll1")
    assert page.shown("notice")


def test_the_slider_gives_one_change_on_release(device, server):
    page = opened(device, server.url, PHONE)
    page.js("window.vemraChanges = 0; new MutationObserver(() => window.vemraChanges++)"
            ".observe(document.getElementById('HScroll3'), {attributeFilter: ['aria-valuenow']});")
    slide(page, "HScroll3", to_end=True)
    page.wait_for(lambda: page.value("HScroll3") == 78, message="the target did not move")
    assert page.js("return window.vemraChanges;") == 1
    assert page.text("Text5") == "8.33333333333333"


def test_the_panel_follows_changes_made_on_the_window(device, server):
    page = opened(device, server.url, TABLET)
    page.set_scroll("HScroll1", 42)
    spoken = page.element("HScroll1").get_attribute("aria-valuetext")
    assert spoken.startswith("+3.00 D、眼前 33.3")
    assert panel_state(page, "HScroll1") == [42, spoken, spoken]
    assert not page.shown("panel-HScroll4")
    page.click("Command2")
    page.wait_for(lambda: page.shown("panel-HScroll4"), message="the spectacles' group")
    assert page.text("panel-Command2") == page.text("Command2")
    assert "装用" in page.text("panel-HScroll4-Label19")
    page.set_scroll("HScroll4", 40)
    assert panel_state(page, "HScroll4")[0] == 40
    # CLEAR on the panel clears the window as its own CLEAR does.
    tap(page, "panel-CLEAR")
    page.wait_for(lambda: not page.shown("panel-HScroll4"), message="CLEAR from the panel")
    assert page.text("panel-Command2") == page.text("Command2")


def test_panel_gestures_before_the_core_arrives_wait_and_run_in_order(site):
    server = Server(site, hold_core=True)
    driver = start_browser(page_load="eager")
    try:
        emulate(driver, *PHONE)
        driver.get(server.url)
        page = Page(driver, server.url)
        page.wait_for(lambda: page.js(
            "return performance.getEntriesByName('vemra-first-frame').length > 0;"),
            message="no first frame without the core")
        assert not page.js(CORE_STARTED)
        tap(page, "panel-HScroll1-plus")
        tap(page, "panel-HScroll1-plus")
        tap(page, "panel-Command2")
        assert page.value("HScroll1") == 30, "nothing is shown as done before it is"
        server.release_core()
        page.wait_for(lambda: page.js(CORE_STARTED), timeout=20, message="no core")
        page.wait_for(lambda: page.shown("HScroll4"), message="the spectacles were not put on")
        assert page.value("HScroll1") == 32
        assert page.text("Text1") == "200"
        assert panel_state(page, "HScroll1")[0] == 32
    finally:
        stop_browser(driver)
        server.stop()


def tooltip(page):
    return page.js("const t = document.getElementById('tooltip');"
                   "return t.hidden ? null : t.textContent;")


@pytest.mark.parametrize("where", ["panel-CLEAR", "CLEAR"])
def test_a_long_press_tooltip_stays_until_the_next_touch(device, server, where):
    page = opened(device, server.url, TABLET)
    page.set_scroll("HScroll1", 42)
    point = centre(page, where)
    touch(page, "touchStart", point)
    page.wait_for(lambda: tooltip(page) == "新しいデータを入力するため画面をクリアします",
                  timeout=3, message="no tooltip on a long press")
    touch(page, "touchEnd")
    time.sleep(2)  # well after the finger has lifted
    assert tooltip(page) == "新しいデータを入力するため画面をクリアします"
    assert page.shown("Text1"), "a long press shows the tooltip and does not clear"
    # The next touch, anywhere, puts it away.
    touch(page, "touchStart", centre(page, "panel-HScroll6-value"))
    touch(page, "touchEnd")
    page.wait_for(lambda: tooltip(page) is None, message="the tooltip stayed")


@pytest.mark.parametrize("query, text", [
    ("", "横向きにすると目盛りが大きく表示されます。"),
    ("lang=en", "Turn the device sideways for a larger scale."),
])
def test_a_phone_held_upright_suggests_turning_it_until_told_not_to(device, server, query, text):
    page = opened(device, server.url, PHONE, query)
    assert page.shown("landscape-hint")
    assert page.text("landscape-hint-text") == text
    tap(page, "landscape-hint-dismiss")
    page.wait_for(lambda: not page.shown("landscape-hint"), message="the hint stayed")
    # Not again on this device.
    page.driver.refresh()
    page.wait_ready()
    assert not page.shown("landscape-hint")


@pytest.mark.parametrize("screen", [PHONE_SIDEWAYS, TABLET])
def test_no_hint_where_turning_would_not_help(device, server, screen):
    page = opened(device, server.url, screen)
    assert not page.shown("landscape-hint")


def test_with_a_mouse_on_a_large_screen_the_window_is_alone_as_before(device, server):
    page = opened(device, server.url, (1280, 800, 1), touch=False)
    assert page.js("return document.documentElement.dataset.layout;") == "window"
    assert not page.shown("panel")
    assert page.js("return getComputedStyle(document.getElementById('panel')).display;") == "none"
    # Fitted and centred as it always was; the page does not scroll.
    scale = min(1280 / WIDTH, 800 / HEIGHT)
    left, top, width, height = page.box("canvas")
    assert width == pytest.approx(WIDTH * scale, abs=0.5)
    assert left == pytest.approx((1280 - WIDTH * scale) / 2, abs=1)
    assert top == pytest.approx(0, abs=1)
    assert page.js("return document.documentElement.scrollHeight;") == 800
    # The menu's button in its corner; around the window, the page's
    # background alone.
    button = page.box("menu-button")
    assert button[0] + button[2] == pytest.approx(1277, abs=1) and button[1] == pytest.approx(3)
    shot = page.screenshot()
    outside = [(x, y) for x in range(0, int(left) - 1, 7) for y in range(0, 800, 7)]
    outside += [(x, y) for x in range(int(left + width) + 1, 1280, 7) for y in range(60, 800, 7)]
    assert {shot.pixel(x, y) for x, y in outside} == {(0x3a, 0x3d, 0x40)}


def test_printed_from_a_phone_the_window_is_alone_on_its_page(device, server, tmp_path):
    page = opened(device, server.url, PHONE)
    tap(page, "panel-HScroll1-plus")
    page.wait_for(lambda: page.value("HScroll1") == 31)
    path, image = print_to_pdf(page, tmp_path, 40)
    assert pdf_info(path)["Pages"] == "1"
    left, top, right, bottom = image.bounding_box(BACKGROUND)
    assert (right - left) / (bottom - top) == pytest.approx(WIDTH / HEIGHT, rel=0.02)
    assert right - left > 0.85 * image.width or bottom - top > 0.85 * image.height
    # No panel on paper: white around the window.
    below = (bottom + image.height) // 2
    assert {image.pixel(x, below) for x in range(0, image.width, 5)} == {(255, 255, 255)}


def test_a_held_stepper_repeats_as_a_held_arrow_and_stops_at_the_message(device, server):
    page = opened(device, server.url, PHONE)
    point = centre(page, "panel-HScroll3-plus")
    touch(page, "touchStart", point)
    time.sleep(0.8)
    touch(page, "touchEnd")
    held = page.value("HScroll3")
    assert held > 38 + 2
    time.sleep(0.3)
    assert page.value("HScroll3") == held
    # From the keyboard a stepper is one step.
    page.js("document.getElementById('panel-HScroll3-minus').focus();")
    page.press("Enter")
    page.wait_for(lambda: page.value("HScroll3") == held - 1, message="Enter on −")

    # The near point held down past the far point: the message once, the
    # repeats stopped one step below the far point.
    page.key("HScroll2", "PageUp", "PageUp", "PageUp", "PageUp", "PageUp", "ArrowRight",
             "ArrowRight")
    assert (page.value("HScroll1"), page.value("HScroll2"), page.value("HScroll6")) == (30, 32, 2)
    touch(page, "touchStart", centre(page, "panel-HScroll2-minus"))
    page.wait_for(page.dialog_open, timeout=3)
    time.sleep(0.6)  # long enough for many more repeats
    touch(page, "touchEnd")
    assert page.dialogs() == 1
    assert page.value("HScroll2") == 29
    assert page.value("HScroll6") == 0
    page.element("message-ok").click()
    page.wait_for(lambda: not page.dialog_open())
    time.sleep(0.3)
    assert page.value("HScroll2") == 29 and page.dialogs() == 1
    assert panel_state(page, "HScroll2")[0] == 29


def test_the_panel_speaks_the_language_chosen_in_the_menu(device, server):
    page = opened(device, server.url, PHONE)
    tap(page, "panel-HScroll1-plus")
    tap(page, "menu-button")
    page.wait_for(lambda: page.shown("menu"), message="no menu from the panel's button")
    tap(page, "menu-language")
    page.wait_for(lambda: page.text("panel-HScroll1-name") == "Far point",
                  message="the panel stayed in Japanese")
    assert panel_state(page, "HScroll1") == [31, "+0.25 D, 400 cm in front of the eye",
                                             "+0.25 D, 400 cm in front of the eye"]
    assert page.text("landscape-hint-text") == "Turn the device sideways for a larger scale."
    assert page.text("panel-CLEAR") == page.text("CLEAR")
    assert accessible_name(page, "panel-HScroll1-plus") == "Far point +0.25 D"


def test_without_webassembly_the_panel_takes_no_input_either(server):
    driver = start_browser()
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                               {"source": "delete window.WebAssembly;"})
        emulate(driver, *PHONE)
        driver.get(server.url)
        page = Page(driver, server.url)
        page.wait_for(lambda: page.shown("failed"), message="no alert")
        assert page.js("return document.getElementById('panel').inert;")
        tap(page, "panel-HScroll1-plus")
        time.sleep(0.3)
        assert page.value("HScroll1") == 30, "no control pretends to work"
        assert page.box("failed-reload")[3] >= 44
    finally:
        stop_browser(driver)
