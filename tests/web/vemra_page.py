# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the web page's tests drive it with: the built page served on a free
local port, and headless Chromium over WebDriver (python3-selenium with
Debian's chromium-driver), each browser with a fresh profile.

The page is built by `scripts/web.sh --build-only` into build-web/web/site/;
VEMRA_WEB_SITE names another folder.
"""

import base64
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import pytest
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

REPO = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "web"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import png  # noqa: E402
import serve  # noqa: E402

WIDTH, HEIGHT = 971, 627  # the window's client area, CSS pixels
TWIPS_PER_PIXEL = 15


def site_dir():
    return pathlib.Path(os.environ.get("VEMRA_WEB_SITE", REPO / "build-web" / "web" / "site"))


class HoldingHandler(serve.SiteHandler):
    """Holds back the core (vemra.<digest>.js) while the server's hold is
    set, as a slow link does: the request stays open and is answered once
    the hold is released."""

    def copyfile(self, source, outputfile):
        """Counts what the server sends: every answer's body."""
        before = source.tell()
        super().copyfile(source, outputfile)
        with self.server.lock:
            self.server.sent += source.tell() - before

    def send_head(self):
        hold = self.server.hold
        if hold is not None and re.search(r"/vemra\.[0-9a-f]+\.js", self.path):
            hold.wait(timeout=60)
        return super().send_head()


class Server:
    """The page on 127.0.0.1 on a free port, served from a thread until
    stopped; with hold_core, the core is held back until release_core()."""

    def __init__(self, directory, hold_core=False):
        self._server = serve.make_server(directory, 0, quiet=True, handler_class=HoldingHandler)
        self._server.hold = threading.Event() if hold_core else None
        self._server.sent = 0
        self._server.lock = threading.Lock()
        self.url = f"http://127.0.0.1:{self._server.server_address[1]}/"
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def bytes_sent(self):
        """The bodies of every answer so far, in bytes."""
        with self._server.lock:
            return self._server.sent

    def release_core(self):
        if self._server.hold is not None:
            self._server.hold.set()

    def stop(self):
        self.release_core()
        if self._thread is not None:
            self._server.shutdown()
            self._server.server_close()
            self._thread.join()
            self._thread = None


def _binary(name, *candidates):
    for candidate in candidates:
        if os.path.exists(candidate):
            return candidate
    found = shutil.which(name)
    if found is None:
        pytest.fail(f"{name} is not installed (scripts/bootstrap.sh installs it)")
    return found


def start_browser(scale_factor=None, window=(WIDTH, HEIGHT), languages="ja", page_load="normal"):
    """Headless Chromium with a fresh profile, its preferred languages given
    as a comma-separated list (Japanese unless told), or None for none at all.
    page_load "eager" lets the driver act before the load event, which a
    held-back core holds."""
    profile = tempfile.mkdtemp(prefix="vemra-chromium-")
    options = webdriver.ChromeOptions()
    options.page_load_strategy = page_load
    options.binary_location = _binary("chromium", "/usr/bin/chromium")
    for argument in [
        "--headless=new",
        "--no-sandbox",
        "--disable-gpu",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--no-first-run",
        "--no-default-browser-check",
        "--hide-scrollbars",
        f"--user-data-dir={profile}",
        f"--window-size={window[0]},{window[1]}",
    ]:
        options.add_argument(argument)
    if scale_factor is not None:
        options.add_argument(f"--force-device-scale-factor={scale_factor}")
    # Headless Chromium ignores --lang; the preference sets navigator.languages.
    options.add_experimental_option("prefs", {"intl.accept_languages": languages or "en-US"})
    service = Service(_binary("chromedriver", "/usr/bin/chromedriver"))
    driver = webdriver.Chrome(service=service, options=options)
    if languages is None:
        # A browser with no preferred language: navigator.languages is empty.
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": "Object.defineProperty(Navigator.prototype, 'languages',"
                      " {get: () => Object.freeze([])});"
                      "Object.defineProperty(Navigator.prototype, 'language', {get: () => ''});"})
    driver.vemra_profile = profile
    return driver


def stop_browser(driver):
    try:
        driver.quit()
    finally:
        shutil.rmtree(driver.vemra_profile, ignore_errors=True)


class Page:
    """The Vemra page in one browser, driven through real input events (the
    DevTools protocol's Input domain) and read through element ids and ARIA
    attributes."""

    def __init__(self, driver, url):
        self.driver = driver
        self.url = url

    # -- loading --------------------------------------------------------------

    def open(self, viewport=(WIDTH, HEIGHT)):
        if viewport is not None:
            self.set_viewport(*viewport)
        self.driver.get(self.url)
        self.wait_ready()
        # Count the message dialogs the page opens.
        self.js(
            "window.vemraDialogs = 0;"
            "const open = HTMLDialogElement.prototype.showModal;"
            "HTMLDialogElement.prototype.showModal = function () {"
            "  window.vemraDialogs++; return open.call(this); };"
        )
        return self

    def set_viewport(self, width, height, scale_factor=0):
        self.driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": scale_factor, "mobile": False},
        )

    def wait_ready(self, timeout=20):
        """Until the page answers (vemra.js has run) and its core has started,
        so that a gesture's result can be read at once. Gestures made before
        are kept and applied once the core starts."""
        self.wait_for(
            lambda: self.js("const w = document.getElementById('Vemra');"
                            "return !!(w && w.dataset.ready && w.dataset.core === 'started');"),
            timeout,
            "the page did not become ready",
        )

    def wait_for(self, condition, timeout=5, message="condition not met"):
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(message)
            time.sleep(0.05)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    # -- reading the window ---------------------------------------------------

    def element(self, name):
        return self.driver.find_element("id", name)

    def value(self, name):
        return int(self.element(name).get_attribute("aria-valuenow"))

    def text(self, name):
        """The text of a readout, a button's caption or a drawn text."""
        return self.js("return document.getElementById(arguments[0]).textContent;", name)

    def shown(self, name):
        return self.js(
            "const e = document.getElementById(arguments[0]);"
            "return !!e && !e.closest('[hidden]') && e.getClientRects().length > 0;",
            name,
        )

    def focused(self):
        return self.js("return document.activeElement && document.activeElement.id;")

    def dialogs(self):
        return self.js("return window.vemraDialogs;")

    def dialog_open(self):
        return self.js("return document.querySelector('dialog[open]') !== null;")

    def dialog_text(self):
        return self.js("const d = document.querySelector('dialog[open]');"
                       "return d ? d.textContent : null;")

    def box(self, name):
        """An element's box on the page, CSS pixels: (left, top, width, height)."""
        r = self.js(
            "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left, r.top, r.width, r.height];",
            name,
        )
        return tuple(r)

    def window_point(self, x_twips, y_twips):
        """Where a point of the window (twips) lies on the page, CSS pixels."""
        left, top, width, _ = self.box("canvas")
        scale = width / WIDTH
        return left + x_twips / TWIPS_PER_PIXEL * scale, top + y_twips / TWIPS_PER_PIXEL * scale

    def screenshot(self):
        """The viewport in device pixels."""
        data = self.cdp("Page.captureScreenshot", {"format": "png"})["data"]
        return png.decode(base64.b64decode(data))

    # -- input ------------------------------------------------------------------

    def mouse(self, kind, x, y, button="left", buttons=None, **extra):
        params = {"type": kind, "x": x, "y": y, "button": button, "clickCount": 1}
        if buttons is not None:
            params["buttons"] = buttons
        params.update(extra)
        self.cdp("Input.dispatchMouseEvent", params)

    def click_at(self, x, y):
        self.mouse("mouseMoved", x, y, button="none")
        self.mouse("mousePressed", x, y, buttons=1)
        self.mouse("mouseReleased", x, y, buttons=0)

    def click(self, name):
        left, top, width, height = self.box(name)
        self.click_at(left + width / 2, top + height / 2)

    def hover(self, x, y):
        self.mouse("mouseMoved", x, y, button="none")

    def wheel(self, name, delta_y):
        left, top, width, height = self.box(name)
        self.mouse("mouseWheel", left + width / 2, top + height / 2, button="none",
                   deltaX=0, deltaY=delta_y)

    def key(self, name, *keys):
        """Keys pressed while the widget has the focus (it is given the focus first)."""
        self.js("document.getElementById(arguments[0]).focus();", name)
        for key in keys:
            self.press(key)

    def press(self, key, modifiers=0):
        """One key pressed and released; modifiers as DevTools counts them
        (Alt 1, Ctrl 2, Meta 4, Shift 8)."""
        codes = {
            "ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40,
            "PageUp": 33, "PageDown": 34, "Home": 36, "End": 35, "Tab": 9, "Enter": 13,
            "Escape": 27, " ": 32, "p": 80, "F10": 121, "ContextMenu": 93,
        }
        code = codes[key]
        name = "Space" if key == " " else f"Key{key.upper()}" if len(key) == 1 else key
        params = {"key": key, "code": name, "windowsVirtualKeyCode": code,
                  "nativeVirtualKeyCode": code, "modifiers": modifiers}
        if key in ("Enter", " "):
            params["text"] = "\r" if key == "Enter" else " "
        self.cdp("Input.dispatchKeyEvent", {"type": "keyDown" if "text" in params else "rawKeyDown", **params})
        self.cdp("Input.dispatchKeyEvent", {"type": "keyUp", **params})

    def set_scroll(self, name, target):
        """The user moves a scroll bar to a value with the keyboard: Home or End
        first when that is nearer, then the arrows, one gesture a key."""
        lo = int(self.element(name).get_attribute("aria-valuemin"))
        hi = int(self.element(name).get_attribute("aria-valuemax"))
        self.js("document.getElementById(arguments[0]).focus();", name)
        now = self.value(name)
        if abs(target - lo) < abs(target - now):
            self.press("Home")
        elif abs(hi - target) < abs(target - now):
            self.press("End")
        now = self.value(name)
        for _ in range(abs(target - now)):
            self.press("ArrowRight" if target > now else "ArrowLeft")
        assert self.value(name) == target

    def scroll_parts(self, name):
        """Where on the page a scroll bar's parts are: left arrow, right arrow
        and thumb centres, and the thumb's width, CSS pixels."""
        return self.js(
            "const bar = document.getElementById(arguments[0]);"
            "const part = (s) => { const r = bar.querySelector(s).getBoundingClientRect();"
            "  return [r.left + r.width / 2, r.top + r.height / 2, r.width]; };"
            "return {left: part('.arrow.left'), right: part('.arrow.right'),"
            "        thumb: part('.thumb'), trough: part('.trough')};",
            name,
        )

    def drawn(self, name):
        """A drawn text as screen readers find it: (text, description, shown)."""
        return self.js(
            "const e = document.getElementById(arguments[0]);"
            "return [e.textContent, e.getAttribute('aria-description'), !e.hidden];",
            name,
        )


def pdf_info(path):
    """pdfinfo's fields as a dict."""
    output = subprocess.run(["pdfinfo", str(path)], check=True, capture_output=True,
                            text=True).stdout
    return {key.strip(): value.strip()
            for key, value in (line.split(":", 1) for line in output.splitlines() if ":" in line)}
