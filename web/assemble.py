#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Vemra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Puts the web page together from its sources and the compiled core.

    python3 web/assemble.py SOURCE_DIR BUILD_DIR SITE_DIR

index.html takes in everything the window's first frame needs: style.css,
minified, and the page's ES modules (web/src, from main.js), bundled into
one script, both by esbuild, the pictures as path data for the canvas,
and the window as it opens in each language, which the compiled core itself
describes at build time (web/startup.js, run by node). The page arrives in
one response and shows the window before the core has even been read.

vemra.js, which the page fetches once it has drawn the window, holds the core
(vemra.wasm, in base64) and its minified JavaScript glue; the page answers
once it has run, before its load event, and the core is compiled and started
after the first frame, or at once when a gesture needs it. Next to them: the
icon, the web app manifests (Japanese and English) and the service worker,
whose version is the digest of everything it caches.
"""

import base64
import gzip
import hashlib
import io
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tarfile
import xml.etree.ElementTree as ElementTree


def inline(html, tag, replacement):
    if html.count(tag) != 1:
        raise SystemExit(f"assemble: index.html must hold {tag!r} exactly once")
    return html.replace(tag, replacement)


def minify(text, loader):
    """The text minified by esbuild (JavaScript or CSS), in ASCII: other
    characters become escapes ("\\u8abf" in scripts, "\\8abf " in style sheets)."""
    done = subprocess.run(["esbuild", "--minify", f"--loader={loader}", "--charset=ascii",
                           "--log-level=warning"],
                          input=text, capture_output=True, text=True, encoding="utf-8")
    if done.returncode != 0:
        raise SystemExit(f"assemble: esbuild failed:\n{done.stderr}")
    return done.stdout


def bundle(entry):
    """The page's ES modules from their entry, bundled and minified by esbuild
    into one script, in ASCII."""
    done = subprocess.run(["esbuild", str(entry), "--bundle", "--format=iife", "--minify",
                           "--charset=ascii", "--target=es2020", "--log-level=warning"],
                          capture_output=True, text=True, encoding="utf-8")
    if done.returncode != 0:
        raise SystemExit(f"assemble: esbuild could not bundle {entry.name}:\n{done.stderr}")
    return done.stdout


def compress(site):
    """Beside every file, its gzip copy (name.gz) and, where Debian's brotli
    is installed, its brotli copy (name.br), for servers that send a file's
    compressed copy to a browser that accepts it (web/serve.py does).
    Made the same for the same file, so that a rebuild changes nothing that
    did not change."""
    brotli = shutil.which("brotli")
    for path in sorted(p for p in site.iterdir()
                       if p.is_file() and p.suffix not in (".gz", ".png")):
        data = path.read_bytes()
        with open(path.with_name(path.name + ".gz"), "wb") as out:
            with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9,
                               mtime=0) as packed:
                packed.write(data)
        if brotli:
            subprocess.run([brotli, "--quality=11", "--force", "--no-copy-stat",
                            f"--output={path}.br", str(path)], check=True)
            path.with_name(path.name + ".br").chmod(0o644)  # brotli makes it private


# Home-screen icons: iOS takes a PNG (apple-touch-icon, 180 px); Android's
# launchers take "maskable" PNGs, cut to a circle or a squircle, whose
# picture must lie within the middle 80 %.
HOME_SCREEN_ICONS = {"apple-touch-icon.png": (180, 0.10), "icon-192.png": (192, 0.0),
                     "icon-512.png": (512, 0.0), "icon-maskable-192.png": (192, 0.12),
                     "icon-maskable-512.png": (512, 0.12)}


def home_screen_icons(icon, site):
    """The PNG icons, drawn from the SVG by rsvg-convert; those with a margin
    on the page's background colour."""
    ElementTree.register_namespace("", "http://www.w3.org/2000/svg")
    for name, (size, margin) in HOME_SCREEN_ICONS.items():
        inner = ElementTree.parse(icon).getroot()
        outer = ElementTree.Element("{http://www.w3.org/2000/svg}svg",
                                    {"width": str(size), "height": str(size),
                                     "viewBox": f"0 0 {size} {size}"})
        if margin:
            ElementTree.SubElement(outer, "{http://www.w3.org/2000/svg}rect",
                                   {"width": str(size), "height": str(size),
                                    "fill": "#80ffff"})
        inset = round(size * margin)
        inner.set("x", str(inset))
        inner.set("y", str(inset))
        inner.set("width", str(size - 2 * inset))
        inner.set("height", str(size - 2 * inset))
        outer.append(inner)
        subprocess.run(["rsvg-convert", "--format=png", f"--output={site / name}"],
                       input=ElementTree.tostring(outer), check=True)


def source_archive(source, path):
    """The source of the page, as the licence asks: the core, the page, the
    catalogue and how they are built; the same bytes for the same files."""
    parts = ["CMakeLists.txt", "CMakePresets.json", "COPYING", "README.md", "REUSE.toml",
             "LICENSES", "cmake", "data", "po", "src/core", "tools", "web"]
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w", format=tarfile.PAX_FORMAT) as archive:
        for part in parts:
            top = source / part
            files = [top] if top.is_file() else sorted(p for p in top.rglob("*") if p.is_file())
            for file in files:
                if "__pycache__" in file.parts:
                    continue
                info = tarfile.TarInfo(f"vemra/{file.relative_to(source).as_posix()}")
                data = file.read_bytes()
                info.size = len(data)
                info.mode = 0o755 if os.access(file, os.X_OK) else 0o644
                info.mtime = 0
                archive.addfile(info, io.BytesIO(data))
    with open(path, "wb") as out:
        with gzip.GzipFile(filename="", mode="wb", fileobj=out, compresslevel=9,
                           mtime=0) as packed:
            packed.write(buffer.getvalue())


def script(text, name, element_id=None, kind=None):
    if "</script" in text.lower() or "<!--" in text:
        raise SystemExit(f"assemble: {name} holds '</script' or '<!--' and cannot be inlined")
    attributes = (f' type="{kind}"' if kind else "") + (f' id="{element_id}"' if element_id else "")
    return f"<script{attributes}>\n{text}\n</script>"


def startup_windows(source, build):
    """The window as it opens in each language, as the compiled core describes it."""
    done = subprocess.run(["node", str(source / "web" / "startup.js"), str(build)],
                          capture_output=True, text=True, encoding="utf-8")
    if done.returncode != 0:
        raise SystemExit(f"assemble: the core could not be started in node:\n{done.stderr}")
    return json.loads(done.stdout)


SVG = "{http://www.w3.org/2000/svg}"
INHERITED = ("fill", "stroke", "stroke-width", "stroke-linecap")


def picture_shapes(svg_file):
    """The shapes of a picture as the page draws them with Path2D: its size
    (the view box) and, back to front, each shape's path data, fill, stroke,
    stroke width and line cap. Only what the program's pictures use: view
    box, groups passing on their paint, rectangles and paths."""
    root = ElementTree.parse(svg_file).getroot()
    box = [float(v) for v in root.get("viewBox").replace(",", " ").split()]
    if box[:2] != [0, 0]:
        raise SystemExit(f"assemble: {svg_file.name}: the view box must start at 0 0")
    shapes = []

    def walk(element, paint):
        paint = {**paint, **{k: element.get(k) for k in INHERITED if element.get(k)}}
        for child in element:
            tag = child.tag.removeprefix(SVG)
            if tag == "g":
                walk(child, paint)
                continue
            own = {**paint, **{k: child.get(k) for k in INHERITED if child.get(k)}}
            if tag == "rect":
                x, y, w, h = (float(child.get(k, 0)) for k in ("x", "y", "width", "height"))
                path = f"M{x},{y}h{w}v{h}h{-w}Z"
            elif tag == "path":
                path = child.get("d")
            else:
                raise SystemExit(f"assemble: {svg_file.name}: <{tag}> is not drawn by the page")
            fill = own.get("fill", "#000000")
            stroke = own.get("stroke", "none")
            shapes.append([path, None if fill == "none" else fill,
                           None if stroke == "none" else stroke,
                           float(own.get("stroke-width", 1)), own.get("stroke-linecap", "butt")])

    walk(root, {})
    return {"width": box[2], "height": box[3], "shapes": shapes}


def main():
    source, build, site = (pathlib.Path(p) for p in sys.argv[1:4])
    web = source / "web"
    site.mkdir(parents=True, exist_ok=True)
    for old in site.iterdir():
        if old.is_dir():
            shutil.rmtree(old)
        else:
            old.unlink()

    # The page in ASCII alone, its Japanese as character references and
    # escapes: Chromium then keeps the whole page and its scripts as one-byte
    # strings, which it decodes, parses and compiles faster (about 10 ms of
    # the first frame here) than text with other characters in it.
    html = (web / "index.html").read_text(encoding="utf-8")
    html = html.encode("ascii", "xmlcharrefreplace").decode("ascii")
    css = minify((web / "style.css").read_text(encoding="utf-8"), "css")
    if "</style" in css.lower():
        raise SystemExit("assemble: style.css holds '</style'")
    html = inline(html, '<link rel="stylesheet" href="style.css">', f"<style>\n{css}</style>")
    windows = startup_windows(source, build)
    texts = {language: window.pop("texts") for language, window in windows.items()}
    html = inline(html, '<script src="page-texts.json"></script>',
                  script(json.dumps(texts, ensure_ascii=True, separators=(",", ":")),
                         "page-texts.json", element_id="page-texts", kind="application/json"))
    for language, window in windows.items():
        html = inline(html, f'<script src="start.{language}.json"></script>',
                      script(json.dumps(window, ensure_ascii=True, separators=(",", ":")),
                             f"start.{language}.json", element_id=f"start-{language}",
                             kind="application/json"))
    pictures = {"eye.svg": picture_shapes(source / "data" / "pictures" / "eye.svg")}
    html = inline(html, '<script src="pictures.js"></script>',
                  script("window.vemraPictures = " + json.dumps(pictures, separators=(",", ":"))
                         + ";", "pictures"))
    # Nearly every function of the script runs while the window opens: the magic
    # comment asks V8 to compile them all with the script instead of one by
    # one on their first calls, which parses each of them twice.
    app = "//# allFunctionsCalledOnLoad\n" + bundle(web / "src" / "main.js")
    html = inline(html, '<script src="app.js" id="app"></script>',
                  script(app, "app.js", element_id="app"))
    # The core in plain base64, decoded in one synchronous call; where a
    # server compresses its responses, the wire carries no more than a
    # gzipped core would. Its name carries a digest of its content, so that a
    # page never runs with a core of another build: a cache may keep it for
    # ever, and a new page asks for its own.
    glue = minify((build / "vemra.js").read_text(encoding="utf-8"), "js")
    core = base64.b64encode((build / "vemra.wasm").read_bytes()).decode("ascii")
    core_text = f'{glue}window.vemraCore = "{core}";\n'
    core_name = f"vemra.{hashlib.sha256(core_text.encode()).hexdigest()[:12]}.js"
    (site / core_name).write_text(core_text, encoding="ascii")
    version = re.search(r"project\(Vemra VERSION ([0-9.]+)",
                        (source / "CMakeLists.txt").read_text(encoding="utf-8")).group(1)
    html = inline(html, '<script id="app">',
                  f'<script id="app" data-core="{core_name}" data-version="{version}">')
    if not html.isascii():
        raise SystemExit("assemble: index.html must come out in ASCII")
    (site / "index.html").write_text(html, encoding="ascii")
    for manifest in ("manifest.webmanifest", "manifest.en.webmanifest"):
        shutil.copyfile(web / manifest, site / manifest)
    shutil.copyfile(source / "data" / "icons" / "org.ostrevia.Vemra.svg", site / "icon.svg")
    home_screen_icons(source / "data" / "icons" / "org.ostrevia.Vemra.svg", site)
    source_archive(source, site / "vemra-source.tar.gz")

    # The service worker keeps the page and these files for use offline; its
    # version is the digest of all of them, so that a rebuilt page installs
    # a new worker, which tells an open page that a new version is there.
    # (The PNG icons are fetched by the browser when the page is installed,
    # online, and not kept: a first visit stays light.)
    cached = [core_name, "icon.svg", "manifest.webmanifest", "manifest.en.webmanifest"]
    worker = (web / "sw.js").read_text(encoding="utf-8")
    digest = hashlib.sha256(worker.encode())
    for name in ["index.html", *cached]:
        digest.update((site / name).read_bytes())
    files = ", ".join(f'"./{name}"' for name in ["", *cached])
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", files)
    (site / "sw.js").write_text(worker, encoding="utf-8")
    compress(site)

    total = sum(f.stat().st_size for f in site.iterdir() if f.suffix not in (".gz", ".br"))
    print(f"web: page put together in {site} ({total} bytes)")


if __name__ == "__main__":
    main()
