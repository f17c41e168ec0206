# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page as a published site: gestures made while its core is still on the
way, a browser that cannot run the core, what a first visit transfers, and a
new version reaching a page opened before."""

import pathlib
import shutil

import pytest

from vemra_page import Page, Server, start_browser, stop_browser

CORE_STARTED = "return document.getElementById('Vemra').dataset.core === 'started';"


@pytest.fixture
def held(site):
    """The page opened while the server holds its core back, as a slow link
    does, in a browser that may act before the load event."""
    server = Server(site, hold_core=True)
    driver = start_browser(page_load="eager")
    page = Page(driver, server.url)
    page.set_viewport(971, 627)
    driver.get(server.url)
    page.wait_for(lambda: page.js(
        "return performance.getEntriesByName('vemra-first-frame').length > 0;"),
        message="no first frame without the core")
    yield page, server
    stop_browser(driver)
    server.stop()


def wait_for_worker(page):
    page.wait_for(lambda: page.js("return !!navigator.serviceWorker.controller;"),
                  timeout=10, message="the service worker does not control the page")


def test_gestures_made_before_the_core_arrives_are_all_applied_in_order(held):
    page, server = held
    assert not page.js(CORE_STARTED)
    # Two arrow clicks on the far point, the distance spectacles put on and
    # the target's thumb dragged, all before the core has arrived.
    x, y, _ = page.scroll_parts("HScroll1")["right"]
    page.click_at(x, y)
    page.click_at(x, y)
    page.click("Command2")
    parts = page.scroll_parts("HScroll3")
    thumb_x, thumb_y, thumb_width = parts["thumb"]
    step = (parts["trough"][2] - thumb_width) / 48
    page.mouse("mouseMoved", thumb_x, thumb_y, button="none")
    page.mouse("mousePressed", thumb_x, thumb_y, buttons=1)
    page.mouse("mouseMoved", thumb_x + 4 * step, thumb_y, buttons=1)
    page.mouse("mouseReleased", thumb_x + 4 * step, thumb_y, buttons=0)
    assert page.value("HScroll1") == 30, "nothing is shown as done before it is"

    server.release_core()
    page.wait_for(lambda: page.js(CORE_STARTED), timeout=20, message="the core did not start")
    page.wait_for(lambda: page.value("HScroll3") == 42, message="the drag was not applied")
    assert page.value("HScroll1") == 32
    assert page.text("Text1") == "200"
    assert page.shown("HScroll4"), "the distance spectacles are on"
    assert page.text("Text5") == "33.3333333333333"


def test_an_impossible_near_point_before_the_core_arrives_gives_its_message_once(held):
    page, server = held
    page.key("HScroll2", "Home")  # the near point before the far point: impossible
    server.release_core()
    page.wait_for(lambda: page.js(CORE_STARTED), timeout=20, message="the core did not start")
    page.wait_for(page.dialog_open, message="no message")
    assert page.js("return document.querySelectorAll('dialog[open]').length;") == 1


def test_a_drag_on_the_scale_before_the_core_arrives_is_applied_after_the_gestures_before_it(held):
    page, server = held
    # The far point's bar shows once the far point is set (+1.00 D: its left
    # end at 6075 twips); the drag that follows takes that end two dioptres on.
    page.key("HScroll1", *["ArrowRight"] * 4)
    x, y = page.window_point(6075, 5370)
    page.mouse("mouseMoved", x, y, button="none")
    page.mouse("mousePressed", x, y, buttons=1)
    page.mouse("mouseMoved", x + 40, y, buttons=1)
    page.mouse("mouseReleased", x + 80, y, buttons=0)
    assert page.value("HScroll1") == 30
    server.release_core()
    page.wait_for(lambda: page.js(CORE_STARTED), timeout=20, message="the core did not start")
    page.wait_for(lambda: page.value("HScroll1") == 42, message="the drag was not applied")


@pytest.mark.parametrize("languages, text", [
    ("ja", "起動できませんでした"),
    ("en-US", "could not start"),
])
def test_without_webassembly_the_window_says_it_cannot_work(server, languages, text):
    driver = start_browser(languages=languages)
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                               {"source": "delete window.WebAssembly;"})
        page = Page(driver, server.url)
        page.set_viewport(971, 627)
        driver.get(server.url)
        page.wait_for(lambda: page.shown("failed"), message="no alert")
        assert page.element("failed").get_attribute("role") == "alert"
        assert text in page.text("failed-text")
        assert page.js("return document.getElementById('Vemra').inert;")
        assert page.focused() == "failed-reload"
        before = page.value("HScroll1")
        page.key("HScroll1", "ArrowRight")
        page.click("Command2")
        assert page.value("HScroll1") == before, "no control pretends to work"
    finally:
        stop_browser(driver)


def test_a_first_visit_transfers_little(site):
    """Everything a cold first visit sends over the wire, the service
    worker's own fetches included, counted at the server."""
    server = Server(site)
    driver = start_browser()
    try:
        page = Page(driver, server.url).open()
        wait_for_worker(page)
        page.js("return navigator.serviceWorker.ready.then(() => true);")
        sent = server.bytes_sent()
        assert sent <= 120_000, f"{sent} bytes"
    finally:
        stop_browser(driver)
        server.stop()


def test_a_new_version_reaches_a_page_opened_before(site, tmp_path):
    published = tmp_path / "site"
    shutil.copytree(site, published)
    server = Server(published)
    driver = start_browser()
    try:
        page = Page(driver, server.url).open()
        wait_for_worker(page)
        # A fix published: a new page, and with it a new worker.
        index = pathlib.Path(published / "index.html")
        index.write_text(index.read_text(encoding="ascii").replace(
            "<title>", '<meta name="vemra-test" content="fixed"><title>'), encoding="ascii")
        for packed in published.glob("index.html.*"):
            packed.unlink()
        worker = pathlib.Path(published / "sw.js")
        worker.write_text(worker.read_text(encoding="utf-8") + "\n// fixed\n", encoding="utf-8")
        for packed in published.glob("sw.js.*"):
            packed.unlink()
        # The page open before is told, without being interrupted.
        page.js("navigator.serviceWorker.getRegistration().then((r) => r.update());")
        page.wait_for(lambda: page.shown("update"), timeout=10, message="no notice")
        assert page.element("update").get_attribute("role") == "status"
        assert page.focused() == "HScroll1"
        # The next load shows the new page.
        driver.refresh()
        page.wait_ready()
        assert page.js("return document.querySelector('meta[name=vemra-test]')?.content;") == \
            "fixed"
    finally:
        stop_browser(driver)
        server.stop()
