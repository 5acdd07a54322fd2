#!/usr/bin/env python3
"""The picture polyfit --plot writes, rendered by headless Chromium and
checked pixel by pixel: every point and residual where the data put it, the
curve where the printed fit puts it and nowhere beyond the data, the axes,
their ticks and labels, and the polynomial in the title.

    check_plot.py POLYFIT SCRATCH_DIR

Positions follow the picture's layout rules: the frames are read from the
SVG, the x and y axes span the data and the curve with 5% to spare on each
side, the residual axis runs to 1.15 times the largest residual either way.
Standard library only (the PNG is decoded with zlib).
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

POINT = (0x1F, 0x77, 0xB4)
CURVE = (0xD6, 0x27, 0x28)
RESIDUAL = (0x2C, 0xA0, 0x2C)
WHITE = (0xFF, 0xFF, 0xFF)
WIDTH, HEIGHT = 800, 600

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def read_png(path):
    """Rows of (r, g, b) from an 8-bit RGB or RGBA PNG, as Chromium writes."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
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


def render(svg, png):
    profile = tempfile.mkdtemp()
    command = [shutil.which("chromium") or "/usr/bin/chromium", "--headless", "--disable-gpu",
               "--disable-quic", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--hide-scrollbars",
               "--force-device-scale-factor=1", "--user-data-dir=" + profile,
               "--screenshot=" + png, "--window-size=%d,%d" % (WIDTH, HEIGHT), svg]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    try:
        subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=120, check=True)
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def padded(lo, hi):
    margin = 0.05 * (hi - lo)
    if not margin > 0:
        margin = 0.1 * abs(lo) if lo != 0 else 1.0
    return lo - margin, hi + margin


def frame(svg, name):
    m = re.search(r'<rect id="%s" x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)"' % name, svg)
    return tuple(int(v) for v in m.groups())


def check(polyfit, work, name, options):
    # A line with alternating errors of +-1: the residuals above and below 0.
    xs = [float(k) for k in range(11)]
    ys = [2 * x + 1 + (1 if k % 2 == 0 else -1) for k, x in enumerate(xs)]
    data = os.path.join(work, name + ".csv")
    svg_path = os.path.join(work, name + ".svg")
    png_path = os.path.join(work, name + ".png")
    with open(data, "w") as f:
        f.writelines("%g,%g\n" % point for point in zip(xs, ys))
    run = subprocess.run([polyfit, "--degree", "1", "--plot", svg_path] + options + [data],
                         stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if run.returncode != 0 or run.stderr:
        fail("%s: exit %d, stderr %r" % (name, run.returncode, run.stderr))
        return
    out = run.stdout
    coefficients = [float(v) for v in re.findall(r"^  [xs]\^\d+ +(\S+)$", out, re.M)]
    m = re.search(r"^centred +: s = \(x - (\S+)\)/(\S+)$", out, re.M)
    c, h = (float(m.group(1)), float(m.group(2))) if m else (0.0, 1.0)
    if (m is not None) != ("--center" in options) or len(coefficients) != 2:
        fail("%s: unexpected output: %s" % (name, out))
        return

    def p(x):
        s = (x - c) / h
        return coefficients[0] * s + coefficients[1]

    with open(svg_path) as f:
        svg = f.read()
    # The title is the printed polynomial, powers as superscripts.
    title = re.search(r'<text id="title"[^>]*>(.*?)</text>', svg).group(1)
    printed = re.search(r"^p\([xs]\) = .*$", out, re.M).group(0).replace("^", "")
    if m:
        printed += ",  s = (x - %s)/%s" % (m.group(1), m.group(2))
    if re.sub(r"<[^>]+>", "", title) != printed:
        fail("%s: title %r, printed %r" % (name, title, printed))
    for label in (">x</text>", ">y</text>", ">residual</text>"):
        if label not in svg:
            fail("%s: no axis label %s" % (name, label))

    fit_frame, res_frame = frame(svg, "fit-frame"), frame(svg, "residual-frame")
    curve_x = [xs[0] + (xs[-1] - xs[0]) * k / 599 for k in range(600)]
    curve_y = [p(x) for x in curve_x]
    rx = padded(min(xs), max(xs))
    ry = padded(min(ys + curve_y), max(ys + curve_y))
    residuals = [y - p(x) for x, y in zip(xs, ys)]
    r_max = 1.15 * max(abs(r) for r in residuals)

    def at(fr, x, y, y_range):
        left, top, width, height = fr
        return (left + (x - rx[0]) / (rx[1] - rx[0]) * width,
                top + height - (y - y_range[0]) / (y_range[1] - y_range[0]) * height)

    render(svg_path, png_path)
    image = read_png(png_path)
    if len(image) != HEIGHT or len(image[0]) != WIDTH:
        fail("%s: picture of %dx%d" % (name, len(image[0]), len(image)))
        return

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
    for x in [k + 0.5 for k in range(10)]:
        px, py = at(fit_frame, x, p(x), ry)
        if not any(near(pixel(px, py + d), CURVE, 60) for d in range(-2, 3)):
            fail("%s: curve not at (%.1f, %.1f) for x = %g" % (name, px, py, x))
    # Nowhere beyond the data's range, and nothing in the empty corner.
    left, top, width, height = fit_frame
    for edge in (xs[0], xs[-1]):
        side = -1 if edge == xs[0] else 1
        px = at(fit_frame, edge, 0, ry)[0] + side * 6
        for py in range(top + 2, top + height - 2):
            if near(pixel(px, py), CURVE, 60):
                fail("%s: curve beyond the data at (%.1f, %d)" % (name, px, py))
                break
    if pixel(left + 15, top + 15) != WHITE:
        fail("%s: the empty corner is %s" % (name, pixel(left + 15, top + 15)))
    # Frames drawn; x ticks 0, 2, ..., 10 labelled under the residuals, in ink.
    for fr in (fit_frame, res_frame):
        if min(max(pixel(fr[0] + d, fr[1] + fr[3] // 2)) for d in (-1, 0)) > 120:
            fail("%s: no frame line at x = %d" % (name, fr[0]))
    labels = re.findall(r'<text x="([\d.]+)" y="(\d+)" text-anchor="middle" class="tick">([^<]*)</text>', svg)
    if [v for _, _, v in labels] != [str(k) for k in range(0, 11, 2)]:
        fail("%s: x tick labels %s" % (name, [v for _, _, v in labels]))
    for x, y, value in labels:
        want = at(res_frame, float(value), 0, (-1, 1))[0]
        ink = [pixel(cx, cy) for cx in range(int(want) - 6, int(want) + 7)
               for cy in range(int(y) - 10, int(y) + 2)]
        if abs(float(x) - want) > 0.01 or not any(max(q) < 120 for q in ink):
            fail("%s: tick label %s at %s, expected at %.2f, drawn: %s"
                 % (name, value, x, want, any(max(q) < 120 for q in ink)))


def main():
    polyfit, work = os.path.abspath(sys.argv[1]), sys.argv[2]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    for name, options in (("in_x", []), ("centred", ["--center"])):
        check(polyfit, work, name, options)
    if failures:
        print("%d check(s) failed" % len(failures), file=sys.stderr)
        sys.exit(1)
    print("polyfit --plot: all checks passed")


if __name__ == "__main__":
    main()
