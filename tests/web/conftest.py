# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fixtures for the web page's tests: one server and one browser for the
session, and the page opened afresh for each test."""

import pytest

from vemra_page import Page, Server, site_dir, start_browser, stop_browser


@pytest.fixture(scope="session")
def site():
    directory = site_dir()
    if not (directory / "index.html").exists():
        pytest.fail(f"no page in {directory}: run scripts/web.sh --build-only first")
    return directory


@pytest.fixture(scope="session")
def server(site):
    running = Server(site)
    yield running
    running.stop()


@pytest.fixture(scope="session")
def browser():
    driver = start_browser()
    yield driver
    stop_browser(driver)


@pytest.fixture
def page(browser, server):
    return Page(browser, server.url).open()

