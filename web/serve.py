#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves the built page (build-web/web/site/) on 127.0.0.1.

    python3 web/serve.py [--port N] SITE_DIR

Static files only, with the types the page needs (the web app manifest
among them) and "Cache-Control: no-cache", so that a rebuilt page is fetched
again; offline, the page's service worker answers from its own cache.
Port 0 picks a free port; the chosen one is printed either way.
"""

import argparse
import functools
import http.server
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".svg": "image/svg+xml",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        if self.server.quiet:
            return
        super().log_message(format, *args)


def make_server(site_dir, port=0, quiet=False):
    """A threading HTTP server for site_dir on 127.0.0.1; not yet serving."""
    handler = functools.partial(SiteHandler, directory=str(site_dir))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.daemon_threads = True
    server.quiet = quiet
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("site_dir")
    args = parser.parse_args()
    server = make_server(args.site_dir, args.port)
    print(f"serving {args.site_dir} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
