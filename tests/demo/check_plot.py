#!/usr/bin/env python3
"""The pictures polyfit --plot writes, checked pixel by pixel: the SVG as
headless Chromium renders it, the PNG as polyfit's cairo draws it.  Every
point and residual where the data put it, the curve where the printed fit
puts it and nowhere beyond the data, the frames, ticks and labels; the
title (the polynomial, with its map when centred) whole and inside the
picture at any degree; the axes named from the header; the legend; names
from the file system that are not UTF-8 or hold control characters still
well-formed XML; the picture of x at the ends of the double range.

    check_plot.py POLYFIT SCRATCH_DIR

Positions follow the picture's layout rules: the frames are read from the
SVG, the x and y axes span the data and the curve with 5% to spare on each
side (reckoned in halves, as polyfit does, so that the widest range of
doubles has a width), the residual axis runs to 1.15 times the largest
residual either way.  Standard library only (the PNG is decoded with zlib).
"""
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zlib

POINT = (0x1F, 0x77, 0xB4)
CURVE = (0xD6, 0x27, 0x28)
RESIDUAL = (0x2C, 0xA0, 0x2C)
WHITE = (0xFF, 0xFF, 0xFF)
WIDTH = 800
DBL_MAX = sys.float_info.max
SVG = "{http://www.w3.org/2000/svg}"

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def read_png(path):
    """Rows of (r, g, b) from an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        assert zlib.crc32(data[pos + 4:pos + 8 + length]) == struct.unpack(
            ">I", data[pos + 8 + length:pos + 12 + length])[0], "bad CRC in " + str(kind)
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    assert kind == b"IEND", "no IEND: the PNG is cut short"
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    assert len(raw) == height * (stride + 1), "wrong amount of image data"
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


def near(pixel, colour, tolerance=40):
    return all(abs(p - c) <= tolerance for p, c in zip(pixel, colour))


def chromium(args, timeout=120):
    profile = tempfile.mkdtemp()
    command = [shutil.which("chromium") or "/usr/bin/chromium", "--headless", "--disable-gpu",
               "--disable-quic", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--hide-scrollbars",
               "--force-device-scale-factor=1", "--user-data-dir=" + profile] + args
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    try:
        return subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=timeout, check=True).stdout.decode("utf-8", "replace")
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def svg_size(svg):
    m = re.search(r'<svg [^>]*width="(\d+)" height="(\d+)"', svg)
    return int(m.group(1)), int(m.group(2))


def render(svg_path, png_path):
    with open(svg_path) as f:
        width, height = svg_size(f.read())
    chromium(["--screenshot=" + png_path, "--window-size=%d,%d" % (width, height), svg_path])


def measure(svg_path, work):
    """Every text element of the SVG as Chromium lays it out: class or id,
    left, right, top, bottom and text."""
    with open(svg_path) as f:
        svg = f.read()
    width, height = svg_size(svg)
    page = os.path.join(work, "measure.html")
    with open(page, "w") as f:
        f.write('<!DOCTYPE html><html><body style="margin:0">%s<script>'
                'var out = [];'
                'document.querySelectorAll("text").forEach(function (t) {'
                '  var b = t.getBoundingClientRect();'
                '  out.push([t.getAttribute("class") || t.id, b.left, b.right, b.top, b.bottom,'
                '            t.textContent]);'
                '});'
                'var p = document.createElement("pre"); p.id = "measured";'
                'p.textContent = JSON.stringify(out); document.body.appendChild(p);'
                '</script></body></html>' % svg.split("?>", 1)[1])
    dom = chromium(["--window-size=%d,%d" % (width, height), "--dump-dom", page])
    m = re.search(r'<pre id="measured">(.*?)</pre>', dom, re.S)
    text = m.group(1).replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"')
    return json.loads(text.replace("&amp;", "&"))


def padded(lo, hi):
    margin = 0.1 * (hi / 2 - lo / 2)
    if not margin > 0:
        margin = 0.1 * abs(lo) if lo != 0 else 1.0
    return max(lo - margin, -DBL_MAX), min(hi + margin, DBL_MAX)


def frame(svg, name):
    m = re.search(r'<rect id="%s" x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)"' % name, svg)
    return tuple(int(v) for v in m.groups())


def run_polyfit(polyfit, args, name, warnings=False):
    run = subprocess.run([polyfit] + args, stdin=subprocess.DEVNULL, capture_output=True)
    if run.returncode != 0 or (run.stderr and not warnings):
        fail("%s: exit %d, stderr %r" % (name, run.returncode, run.stderr))
        return None
    return run.stdout.decode()


def fit_of(out):
    """The printed coefficients and map (c, h; 0 and 1 when not centred)."""
    coefficients = [float(v) for v in re.findall(r"^  [xs]\^\d+ +(\S+)$", out, re.M)]
    m = re.search(r"^centred +: s = \(x - (\S+)\)/(\S+)$", out, re.M)
    c, h = (float(m.group(1)), float(m.group(2))) if m else (0.0, 1.0)
    return coefficients, c, h, m


def title_of(svg):
    """The title's lines, joined by a space, with the superscripts' markup taken away."""
    root = ElementTree.fromstring(svg)
    lines = ["".join(t.itertext()) for t in root.iter(SVG + "text") if t.get("class") == "title"]
    return " ".join(lines)


def printed_title(out, m):
    printed = re.search(r"^p\([xs]\) = .*$", out, re.M).group(0).replace("^", "")
    if m:
        printed += ", s = (x - %s)/%s" % (m.group(1), m.group(2))
    return printed


def check_layers(name, image, svg, xs, ys, coefficients, c, h, labels=("x", "y")):
    """The pixels of a picture of a straight-line fit, from its SVG's layout."""
    def p(x):
        return coefficients[0] * ((x - c) / h) + coefficients[1]

    width, height = svg_size(svg)
    if len(image) != height or len(image[0]) != width:
        fail("%s: picture of %dx%d, the SVG says %dx%d" % (name, len(image[0]), len(image), width, height))
        return
    fit_frame, res_frame = frame(svg, "fit-frame"), frame(svg, "residual-frame")
    half = xs[-1] / 2 - xs[0] / 2
    curve_x = [xs[0] + half * (k / 599) + half * (k / 599) for k in range(600)]
    curve_y = [p(x) for x in curve_x]
    rx = padded(min(xs), max(xs))
    ry = padded(min(ys + curve_y), max(ys + curve_y))
    residuals = [y - p(x) for x, y in zip(xs, ys)]
    r_max = min(1.15 * max(abs(r) for r in residuals), DBL_MAX) or 1.0

    def at(fr, x, y, y_range):
        left, top, fw, fh = fr
        return (left + (x / 2 - rx[0] / 2) / (rx[1] / 2 - rx[0] / 2) * fw,
                top + fh - (y / 2 - y_range[0] / 2) / (y_range[1] / 2 - y_range[0] / 2) * fh)

    def pixel(x, y):
        return image[int(y)][int(x)]

    for x, y, r in zip(xs, ys, residuals):
        px, py = at(fit_frame, x, y, ry)
        if not near(pixel(px, py), POINT):
            fail("%s: point (%g, %g) at (%.1f, %.1f): pixel %s" % (name, x, y, px, py, pixel(px, py)))
        px, py = at(res_frame, x, r, (-r_max, r_max))
        if not near(pixel(px, py), RESIDUAL):
            fail("%s: residual %g at x = %g, (%.1f, %.1f): pixel %s" % (name, r, x, px, py, pixel(px, py)))
    # The curve, halfway between points, within a pixel or two of the fit.
    for a, b in zip(xs, xs[1:]):
        x = a / 2 + b / 2
        px, py = at(fit_frame, x, p(x), ry)
        if not any(near(pixel(px, py + d), CURVE, 60) for d in range(-2, 3)):
            fail("%s: curve not at (%.1f, %.1f) for x = %g" % (name, px, py, x))
    # Nowhere beyond the data's range, and nothing in the empty corner.
    left, top, fw, fh = fit_frame
    for edge, side in ((xs[0], -1), (xs[-1], 1)):
        px = at(fit_frame, edge, 0, ry)[0] + side * 6
        for py in range(top + 2, top + fh - 2):
            if near(pixel(px, py), CURVE, 60):
                fail("%s: curve beyond the data at (%.1f, %d)" % (name, px, py))
                break
    corner = (left + 15, top + 15) if p(xs[0]) < p(xs[-1]) else (left + fw - 15, top + 15)
    if pixel(*corner) != WHITE:
        fail("%s: the empty corner is %s" % (name, pixel(*corner)))
    # Frames drawn; x tick labels under the residuals where their values lie, in ink.
    for fr in (fit_frame, res_frame):
        if min(max(pixel(fr[0] + d, fr[1] + fr[3] // 2)) for d in (-1, 0, 1)) > 120:
            fail("%s: no frame line at x = %d" % (name, fr[0]))
    ticks = re.findall(r'<text class="tick" x="([-\d.]+)" y="([\d.]+)" font-size="\d+"'
                       r' text-anchor="middle">([^<]*)</text>', svg)
    if len(ticks) < 2:
        fail("%s: x tick labels %s" % (name, ticks))
    for x, y, value in ticks:
        want = at(res_frame, float(value), 0, (-1, 1))[0]
        step = abs(float(ticks[1][2]) - float(ticks[0][2]))
        ink = [pixel(cx, cy) for cx in range(int(float(x)) - 6, int(float(x)) + 7)
               for cy in range(int(float(y)) - 10, int(float(y)) + 2)]
        # The label's value is rounded to its digits: within a tenth of a step.
        if abs(float(x) - want) > 0.1 * step / (rx[1] / 2 - rx[0] / 2) * res_frame[2] / 2 + 0.01 \
                or not any(max(q) < 120 for q in ink):
            fail("%s: tick label %s at %s, expected at %.2f" % (name, value, x, want))
    for label, want in (("x-label", labels[0]), ("y-label", labels[1]), ("residual-label", "residual")):
        m = re.search(r'<text id="%s"[^>]*>([^<]*)</text>' % label, svg)
        if m is None or m.group(1) != want:
            fail("%s: %s is %s, not %r" % (name, label, m and m.group(1), want))
    check_legend(name, image, res_frame)


def check_legend(name, image, res_frame):
    """Under the axes, a dot of the points' colour, a stroke of the curve's and
    a dot of the residuals', in that order."""
    top = res_frame[1] + res_frame[3] + 58
    found = []
    for colour in (POINT, CURVE, RESIDUAL):
        xs = [x for y in range(top, min(top + 20, len(image))) for x in range(WIDTH)
              if near(image[y][x], colour, 30)]
        found.append(min(xs) if xs else None)
    if None in found or found != sorted(found):
        fail("%s: the legend's symbols at %s" % (name, found))


def ink_columns(image, top, bottom):
    """The first and last column with dark pixels between two rows."""
    cols = [x for y in range(top, bottom) for x in range(WIDTH) if max(image[y][x]) < 160]
    return (min(cols), max(cols)) if cols else (None, None)


def line_data(work, name, xs, ys, header=None, separator=","):
    path = os.path.join(work, name + ".csv")
    with open(path, "w") as f:
        if header:
            f.write(header + "\n")
        for x, y in zip(xs, ys):
            f.write("%s%s%s\n" % (repr(x), separator, repr(y)))
    return path


def check_line_fit(polyfit, work, name, xs, ys, options, header=None, labels=("x", "y")):
    """A straight-line fit drawn as SVG (rendered by Chromium) and as PNG."""
    data = line_data(work, name, xs, ys, header)
    svg_path, shot = os.path.join(work, name + ".svg"), os.path.join(work, name + "-svg.png")
    png_path = os.path.join(work, name + ".png")
    out = run_polyfit(polyfit, ["--degree", "1", "--plot", svg_path] + options + [data], name)
    out_png = run_polyfit(polyfit, ["--degree", "1", "--plot", png_path] + options + [data], name)
    if out is None or out_png is None:
        return
    if out != out_png:
        fail("%s: the results differ with --plot .png: %r against %r" % (name, out_png, out))
    coefficients, c, h, m = fit_of(out)
    if (m is not None) != ("--center" in options) or len(coefficients) != 2:
        fail("%s: unexpected output: %s" % (name, out))
        return
    with open(svg_path) as f:
        svg = f.read()
    if title_of(svg) != printed_title(out, m):
        fail("%s: title %r, printed %r" % (name, title_of(svg), printed_title(out, m)))
    render(svg_path, shot)
    check_layers(name + " (SVG in Chromium)", read_png(shot), svg, xs, ys, coefficients, c, h, labels)
    check_layers(name + " (PNG from cairo)", read_png(png_path), svg, xs, ys, coefficients, c, h, labels)


def check_title(polyfit, work, name, degree, options, header=None):
    """A polynomial of high degree: its title lines, as Chromium lays them out,
    inside the picture and above the note, every other text inside the
    picture too (axis labels from a long header among them), and the PNG's
    title ink inside it."""
    xs = [1990.0 + k for k in range(31)]
    ys = [20 + 0.3 * k + 2 * ((k * 7919) % 13) / 13.0 for k in range(31)]
    data = line_data(work, name, xs, ys, header)
    svg_path, png_path = os.path.join(work, name + ".svg"), os.path.join(work, name + ".png")
    args = ["--degree", str(degree)] + options + [data]
    # Without --center the fit in x may lose digits and say so.
    out = run_polyfit(polyfit, ["--plot", svg_path] + args, name, True)
    if out is None or run_polyfit(polyfit, ["--plot", png_path] + args, name, True) is None:
        return
    _, _, _, m = fit_of(out)
    with open(svg_path) as f:
        svg = f.read()
    if title_of(svg) != printed_title(out, m):
        fail("%s: title %r, printed %r" % (name, title_of(svg), printed_title(out, m)))
    texts = measure(svg_path, work)
    height = svg_size(svg)[1]
    titles = [t for t in texts if t[0] == "title"]
    note_top = min(t[3] for t in texts if t[0] == "note")
    if len(titles) < 2:
        fail("%s: the title takes %d line(s); expected it wrapped" % (name, len(titles)))
    for kind, left, right, top, bottom, text in texts:
        if left < 0 or right > WIDTH or top < 0 or bottom > height:
            fail("%s: %s %r drawn at %.1f..%.1f, %.1f..%.1f, outside the picture"
                 % (name, kind, text, left, right, top, bottom))
        if kind == "title" and bottom > note_top + 1:
            fail("%s: title line %r reaches down to the note" % (name, text))
    image = read_png(png_path)
    first, last = ink_columns(image, 0, frame(svg, "fit-frame")[1] - 16)
    if first is None or first < 4 or last > WIDTH - 5:
        fail("%s: the PNG's title ink spans columns %s..%s" % (name, first, last))


def check_names(polyfit, work):
    """A file name with XML's specials, control characters and bytes that are
    not UTF-8: the SVG is well-formed, the name shown as given where it can be
    and with U+FFFD where not, and the PNG is drawn."""
    raw = b'a&b<c>"d\x01e\x7f\xc2\x85\xff\xc0\xaf\xed\xa0\x80\xe2\x82z\xef\xbf\xbe.csv'
    data = os.path.join(os.fsencode(work), raw)
    with open(data, "w") as f:
        f.write("0,1\n1,3\n2,2\n")
    svg_path = os.path.join(work, "names.svg")
    for plot in (svg_path, os.path.join(work, "names.png")):
        run = subprocess.run([os.fsencode(polyfit), b"-q", b"-d", b"1", b"--plot",
                              os.fsencode(plot), data], stdin=subprocess.DEVNULL, capture_output=True)
        if run.returncode != 0:
            fail("names: exit %d for %s: %r" % (run.returncode, plot, run.stderr))
            return
    try:
        root = ElementTree.parse(svg_path).getroot()
    except ElementTree.ParseError as e:
        fail("names: the SVG is not well-formed XML: %s" % e)
        return
    shown = data.decode("utf-8", "replace")
    shown = "".join("\ufffd" if ord(ch) < 0x20 or 0x7F <= ord(ch) < 0xA0 or ch in "\ufffe\uffff"
                    else ch for ch in shown)
    note = " ".join("".join(t.itertext()) for t in root.iter(SVG + "text") if t.get("class") == "note")
    if not note.replace("/ ", "/").startswith(shown + ":"):
        fail("names: the note reads %r, expected %r" % (note, shown))
    read_png(os.path.join(work, "names.png"))


def main():
    polyfit, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    # A line with alternating errors of +-1: the residuals above and below 0.
    xs = [float(k) for k in range(11)]
    ys = [2 * x + 1 + (1 if k % 2 == 0 else -1) for k, x in enumerate(xs)]
    check_line_fit(polyfit, work, "in_x", xs, ys, [])
    check_line_fit(polyfit, work, "centred", xs, ys, ["--center"])
    # The axes named by the header.
    check_line_fit(polyfit, work, "named", xs, ys, [], header="time,height",
                   labels=("time", "height"))
    # x at the ends of the double range; y of 1e300.
    check_line_fit(polyfit, work, "huge_x", [-1e308, -5e307, 0.0, 5e307, 1e308],
                   [1.0, 3.0, 2.0, 5.0, 4.0], ["--center"])
    check_line_fit(polyfit, work, "huge_y", xs, [1e300 * (1 if k % 2 else -1) + 1e299 * k for k in range(11)], [])
    check_title(polyfit, work, "degree6_centred", 6, ["--center"])
    check_title(polyfit, work, "degree6", 6, [])
    check_title(polyfit, work, "degree20_centred", 20, ["--center"],
                header='"%s","%s"' % ("year of the measurement, " * 20, "height " * 40))
    check_names(polyfit, work)
    if failures:
        print("%d check(s) failed" % len(failures), file=sys.stderr)
        sys.exit(1)
    print("polyfit --plot: all checks passed")


if __name__ == "__main__":
    main()
