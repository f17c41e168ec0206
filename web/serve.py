#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves the built page (build-web/web/site/) on 127.0.0.1.

    python3 web/serve.py [--port N] SITE_DIR

Static files only, with the types the page needs (the web app manifest
among them); a file's brotli or gzip copy beside it (name.br, name.gz) where
the browser accepts that encoding; "Cache-Control: no-cache" so that a
rebuilt page is fetched again, except for the files whose names carry a
digest of their content, which never change. Offline, the page's service
worker answers from its own cache.
Port 0 picks a free port; the chosen one is printed either way.
"""

import argparse
import email.utils
import functools
import http.server
import os
import re
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
        ".svg": "image/svg+xml",
    }

    # Files whose names carry a digest of their content never change.
    immutable = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")

    def send_head(self):
        """As the base class, but a file's compressed copy (name.br or
        name.gz, as web/assemble.py writes them) where the browser accepts
        its encoding."""
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        self.encoding = None
        if os.path.isfile(path):
            accepted = {part.split(";")[0].strip()
                        for part in self.headers.get("Accept-Encoding", "").split(",")}
            for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
                if encoding in accepted and os.path.isfile(path + suffix):
                    return self.send_encoded(path, path + suffix, encoding)
        return super().send_head()

    def send_encoded(self, path, packed, encoding):
        try:
            body = open(packed, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        modified = os.fstat(body.fileno()).st_mtime
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                unchanged = email.utils.parsedate_to_datetime(since).timestamp() >= int(modified)
            except (TypeError, ValueError):
                unchanged = False
            if unchanged:
                body.close()
                self.send_response(304)
                self.end_headers()
                return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.encoding = encoding
        self.end_headers()
        return body

    def end_headers(self):
        name = self.path.split("?")[0]
        if self.immutable.search(name):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, format, *args):  # noqa: A002 (the base class's name)
        if self.server.quiet:
            return
        super().log_message(format, *args)


def make_server(site_dir, port=0, quiet=False, handler_class=SiteHandler):
    """A threading HTTP server for site_dir on 127.0.0.1; not yet serving."""
    handler = functools.partial(handler_class, directory=str(site_dir))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.daemon_threads = True
    server.quiet = quiet
    if quiet:
        # A browser that goes away mid-answer is no news to anyone.
        server.handle_error = lambda request, client_address: None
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
