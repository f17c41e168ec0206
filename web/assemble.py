#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the web page together from its sources and the compiled core.

    python3 web/assemble.py SOURCE_DIR BUILD_DIR SITE_DIR

index.html takes style.css, the core's JavaScript glue (vemra.js) and app.js
in, so that the page arrives in one response and the window can be built as
soon as the core has compiled; the core itself (vemra.wasm) is fetched and
compiled from the first lines of the page on. Next to index.html: the core,
the eye picture, the icon, the web app manifests (Japanese and English) and the service worker,
whose version is the digest of everything it caches.
"""

import hashlib
import pathlib
import shutil
import sys


def inline(html, tag, replacement):
    if html.count(tag) != 1:
        raise SystemExit(f"assemble: index.html must hold {tag!r} exactly once")
    return html.replace(tag, replacement)


def script(text, name):
    if "</script" in text.lower():
        raise SystemExit(f"assemble: {name} holds '</script' and cannot be inlined")
    return f"<script>\n{text}\n</script>"


def main():
    source, build, site = (pathlib.Path(p) for p in sys.argv[1:4])
    web = source / "web"
    site.mkdir(parents=True, exist_ok=True)
    for old in site.iterdir():
        if old.is_dir():
            shutil.rmtree(old)
        else:
            old.unlink()

    html = (web / "index.html").read_text(encoding="utf-8")
    css = (web / "style.css").read_text(encoding="utf-8")
    if "</style" in css.lower():
        raise SystemExit("assemble: style.css holds '</style'")
    html = inline(html, '<link rel="stylesheet" href="style.css">', f"<style>\n{css}</style>")
    html = inline(html, '<script src="vemra.js"></script>',
                  script((build / "vemra.js").read_text(encoding="utf-8"), "vemra.js"))
    html = inline(html, '<script src="app.js"></script>',
                  script((web / "app.js").read_text(encoding="utf-8"), "app.js"))
    (site / "index.html").write_text(html, encoding="utf-8")
    shutil.copyfile(build / "vemra.wasm", site / "vemra.wasm")
    for manifest in ("manifest.webmanifest", "manifest.en.webmanifest"):
        shutil.copyfile(web / manifest, site / manifest)
    shutil.copyfile(source / "data" / "pictures" / "eye.svg", site / "eye.svg")
    shutil.copyfile(source / "data" / "icons" / "org.ostrevia.Vemra.svg", site / "icon.svg")

    cached = ["index.html", "vemra.wasm", "eye.svg", "icon.svg", "manifest.webmanifest",
              "manifest.en.webmanifest"]
    worker = (web / "sw.js").read_text(encoding="utf-8")
    digest = hashlib.sha256(worker.encode())
    for name in cached:
        digest.update((site / name).read_bytes())
    files = ", ".join(f'"./{name}"' for name in ["", *cached])
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", files)
    (site / "sw.js").write_text(worker, encoding="utf-8")

    total = sum(f.stat().st_size for f in site.iterdir())
    print(f"web: page put together in {site} ({total} bytes)")


if __name__ == "__main__":
    main()
