#!/usr/bin/env python3
"""Draws every picture of the Lexidrop start screen and writes res/.

The pictures are source code: this script is what we edit, and res/ holds its
output so that a build needs no Python. Everything it writes is byte-for-byte
reproducible (same fonts, same Pillow, same bytes), which is what lets
tests/resources/test_pictures.py compare the committed files with a fresh run.

    python3 tools/make_pictures.py            rewrite res/
    python3 tools/make_pictures.py --check    compare with res/, exit 1 on a difference
    python3 tools/make_pictures.py --out DIR  write (or with --check compare) DIR instead

What the program relies on, and what the generator therefore guarantees:
  * every bitmap is a bottom-up BMP with a BITMAPINFOHEADER, 8 bits per
    pixel, a full 256-entry colour table and its pixels run-length encoded
    (BI_RLE8: the art is flat colour, so the frames shrink to a sixth): every
    row is written out whole and closed by an end of line, the last by the
    end of the bitmap, and no delta skips a pixel;
  * palette index 253 is magenta (255, 0, 255), the transparent colour of the
    shaped windows, and no pixel uses it (no other entry is magenta either);
  * frames 129..140 are 349 x 202, the start window's size;
  * the gesture labels 141..146 are 16 pixels high and cut out of frame 137
    (or of a copy of it with another choice marked), so the buttons lie over
    that frame without a seam; 144, 145 and 146 are frame 137's own pixels;
  * the same frames and labels are drawn again at 125, 150, 175 and 200 %
    (res/125/ and so on, ids 1000, 2000, 3000 and 4000 higher) by the same
    code: places and font sizes scaled, text laid out again. Frame and label
    sizes, and where the labels are cut, follow the program's rounding of
    the 100 % layout (half up, edges scaled each), so a window of the scale
    is exactly one frame and its buttons lie on it without a seam;
  * icon 128 holds 16-colour images of 16, 20, 24, 32, 40, 48 and 64 pixels,
    what Windows asks for from 100 to 200 %, and a 256-pixel PNG.
"""

import argparse
import collections
import math
import os
import struct
import sys

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    # Pillow comes from Debian's python3-pil, which only the system interpreter
    # sees. A python3 from pyenv or a venv earlier on PATH lacks it, so hand
    # over to the system one instead of failing.
    _SYSTEM_PYTHON = "/usr/bin/python3"
    if (os.path.exists(_SYSTEM_PYTHON)
            and os.path.realpath(sys.executable) != os.path.realpath(_SYSTEM_PYTHON)):
        os.execv(_SYSTEM_PYTHON, [_SYSTEM_PYTHON] + sys.argv)
    sys.exit("make_pictures.py needs Pillow (Debian package python3-pil)")

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OUT = os.path.join(ROOT, "res")
FONT_DIR = "/usr/share/fonts/truetype/dejavu"

FRAME_W, FRAME_H = 349, 202
LABEL_H = 16
TRANSPARENT_INDEX = 253
MAGENTA = (255, 0, 255)

# ---------------------------------------------------------------------------
# Colours and the fixed palette
# ---------------------------------------------------------------------------

WHITE = (255, 255, 255)
INK = (31, 41, 51)            # body text
INK_SOFT = (82, 96, 109)      # secondary text, outlines
ACCENT = (29, 95, 167)        # the one accent colour
ACCENT_DARK = (19, 66, 120)   # title bars, frame border
ACCENT_TINT = (228, 238, 249) # highlight bands, selections
PAPER = (241, 243, 246)       # panels inside the little screenshots
LINE = (197, 204, 213)        # text lines and grids in the screenshots
GREY = (138, 149, 163)        # mouse body outline, inactive things
CREAM = (255, 250, 232)       # translation popup

KEY_COLOURS = [WHITE, INK, INK_SOFT, ACCENT, ACCENT_DARK, ACCENT_TINT,
               PAPER, LINE, GREY, CREAM]

# Pairs that meet along anti-aliased text and curved edges get a fine ramp;
# every other pair of key colours a coarse one.
FINE_PAIRS = [
    (INK, WHITE), (INK_SOFT, WHITE), (ACCENT, WHITE), (ACCENT_DARK, WHITE),
    (GREY, WHITE), (INK, ACCENT_TINT), (ACCENT, ACCENT_TINT),
    (INK_SOFT, ACCENT_TINT), (INK, CREAM), (ACCENT, CREAM),
    (ACCENT_TINT, ACCENT_DARK), (INK_SOFT, PAPER), (LINE, WHITE),
]
FINE_STEPS = 7
COARSE_STEPS = 3

# The twenty static colours of the standard system palette keep their places,
# which puts magenta at 253 where the program expects it.
SYSTEM_LOW = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128),
              (128, 0, 128), (0, 128, 128), (192, 192, 192), (192, 220, 192),
              (166, 202, 240)]
SYSTEM_HIGH = [(255, 251, 240), (160, 160, 164), (128, 128, 128), (255, 0, 0),
               (0, 255, 0), (255, 255, 0), (0, 0, 255), MAGENTA, (0, 255, 255),
               (255, 255, 255)]


def _mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def build_palette():
    """The one 256-entry palette that every bitmap of the program shares."""
    designed = []
    seen = set(SYSTEM_LOW) | set(SYSTEM_HIGH)

    def add(colour):
        if colour not in seen:
            seen.add(colour)
            designed.append(colour)

    for colour in KEY_COLOURS:
        add(colour)
    fine = {frozenset(p) for p in FINE_PAIRS}
    for i, a in enumerate(KEY_COLOURS):
        for b in KEY_COLOURS[i + 1:]:
            steps = FINE_STEPS if frozenset((a, b)) in fine else COARSE_STEPS
            for s in range(1, steps + 1):
                add(_mix(a, b, s / (steps + 1)))
    free = 256 - len(SYSTEM_LOW) - len(SYSTEM_HIGH)
    if len(designed) > free:
        raise SystemExit("palette overflow: %d designed colours for %d places"
                         % (len(designed), free))
    # Whatever is left becomes a neutral grey ramp.
    spare = free - len(designed)
    for s in range(spare):
        designed.append((s * 255 // max(spare - 1, 1),) * 3)
    palette = SYSTEM_LOW + designed + SYSTEM_HIGH
    assert len(palette) == 256 and palette[TRANSPARENT_INDEX] == MAGENTA
    assert palette.count(MAGENTA) == 1
    return palette


PALETTE = build_palette()
_NEAREST = {}


def _nearest_index(colour):
    r, g, b = colour
    best, best_d = None, None
    for i, (pr, pg, pb) in enumerate(PALETTE):
        if i == TRANSPARENT_INDEX:
            continue  # a hole in the window is never drawn on purpose
        d = 3 * (r - pr) ** 2 + 4 * (g - pg) ** 2 + 2 * (b - pb) ** 2
        if best_d is None or d < best_d:
            best, best_d = i, d
    return best


def to_indices(img):
    """Maps an RGB picture to palette indices by nearest colour, no dithering."""
    out = bytearray(img.width * img.height)
    cache = _NEAREST
    for n, colour in enumerate(img.getdata()):
        idx = cache.get(colour)
        if idx is None:
            idx = cache[colour] = _nearest_index(colour)
        out[n] = idx
    return out


class Indexed:
    """An 8-bit picture: width, height and one palette index per pixel, top row first."""

    def __init__(self, width, height, pixels):
        assert len(pixels) == width * height
        self.width, self.height, self.pixels = width, height, bytes(pixels)

    def crop(self, x, y, w, h):
        rows = [self.pixels[(y + r) * self.width + x:(y + r) * self.width + x + w]
                for r in range(h)]
        return Indexed(w, h, b"".join(rows))


# ---------------------------------------------------------------------------
# File formats, written by hand so that every byte is ours
# ---------------------------------------------------------------------------

BI_RLE8 = 1
RLE_MAX = 255           # longest run or literal block of one code
RLE_MIN_LITERAL = 3     # shorter literal blocks are escape codes


def rle8_row(row):
    """The shortest BI_RLE8 codes of one row of palette indices.

    A run of up to 255 equal pixels costs two bytes; a literal block of 3 to
    255 pixels costs two bytes, the pixels and a pad byte after an odd count.
    best[i] is the fewest bytes for the first i pixels; it never falls as i
    grows, so the run ending at i is best started as early as its pixels
    allow, and the literal block ending at i is best started at the j of the
    right parity that minimises best[j] - j, which a sliding minimum per
    parity of j keeps at hand."""
    n = len(row)
    best = [0] * (n + 1)
    step = [None] * (n + 1)
    window = (collections.deque(), collections.deque())
    same = 0
    for i in range(1, n + 1):
        same = same + 1 if i > 1 and row[i - 1] == row[i - 2] else 1
        start = i - RLE_MIN_LITERAL
        if start >= 0:
            queue = window[start & 1]
            while queue and best[queue[-1]] - queue[-1] >= best[start] - start:
                queue.pop()
            queue.append(start)
        length = min(same, RLE_MAX)
        cost, how = best[i - length] + 2, ("run", length)
        for queue in window:
            while queue and queue[0] < i - RLE_MAX:
                queue.popleft()
            if queue:
                count = i - queue[0]
                literal = best[queue[0]] + 2 + count + (count & 1)
                if literal < cost:
                    cost, how = literal, ("literal", count)
        best[i], step[i] = cost, how
    codes, i = [], n
    while i > 0:
        kind, count = step[i]
        pixels = row[i - count:i]
        if kind == "run":
            codes.append(bytes((count, pixels[0])))
        else:
            codes.append(bytes((0, count)) + pixels + b"\0" * (count & 1))
        i -= count
    return b"".join(reversed(codes))


def rle8_bytes(pic):
    """The BI_RLE8 pixel data of a picture, bottom row first."""
    rows = [rle8_row(pic.pixels[y * pic.width:(y + 1) * pic.width])
            for y in range(pic.height - 1, -1, -1)]
    return b"\0\0".join(rows) + b"\0\1"


def bmp_bytes(pic, palette=PALETTE):
    """Bottom-up 8-bit BI_RLE8 BMP with a 256-entry colour table."""
    image = rle8_bytes(pic)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(table)
    info = struct.pack("<IiiHHIIiiII", 40, pic.width, pic.height, 1, 8, BI_RLE8,
                       len(image), 3780, 3780, 256, 0)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    return header + info + table + image


ICON_COLOURS = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
                (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
                (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
                (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def png_icon_bytes(size, rows):
    """A PNG of an icon image, as an .ico holds its 256-pixel one: 32-bit with
    alpha, transparent where the rows hold None."""
    import io

    image = Image.new("RGBA", (size, size))
    image.putdata([(0, 0, 0, 0) if v is None else ICON_COLOURS[v] + (255,)
                   for row in rows for v in row])
    out = io.BytesIO()
    image.save(out, "PNG")
    return out.getvalue()


def ico_bytes(images):
    """An .ico of 4-bit images; each image is (size, rows of palette indices or None).
    An image of 256 pixels goes in as a PNG, as 16 colours uncompressed would
    take 40 KB for it."""
    blobs = []
    for size, rows in images:
        if size == 256:
            blobs.append((size, png_icon_bytes(size, rows)))
            continue
        xor_stride = ((size * 4 + 31) // 32) * 4
        and_stride = ((size + 31) // 32) * 4
        xor, mask = [], []
        for row in reversed(rows):
            nibbles = [0 if v is None else v for v in row]
            packed = bytes((nibbles[i] << 4) | nibbles[i + 1]
                           for i in range(0, size, 2))
            xor.append(packed + b"\0" * (xor_stride - len(packed)))
            bits = 0
            for v in row:
                bits = (bits << 1) | (1 if v is None else 0)
            bits <<= and_stride * 8 - size
            mask.append(bits.to_bytes(and_stride, "big"))
        data = b"".join(xor) + b"".join(mask)
        info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                           len(data), 0, 0, 0, 0)
        table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in ICON_COLOURS)
        blobs.append((size, info + table + data))
    out = struct.pack("<HHH", 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    entries = b""
    for size, blob in blobs:
        colours, bpp = (0, 32) if size == 256 else (16, 4)
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bpp,
                               len(blob), offset)
        offset += len(blob)
    return out + entries + b"".join(blob for _, blob in blobs)


# ---------------------------------------------------------------------------
# Drawing
# ---------------------------------------------------------------------------

_FONTS = {}

# The scale the frames and labels are being drawn at, in percent. Their code
# speaks in places and sizes of the 100 % layout; the canvas and the fonts
# turn them into pixels of this scale (see drawn_at).
_PERCENT = 100


def layout(value, percent):
    """A place or size of the 100 % layout at `percent`, rounded half up:
    the program's own rule for its windows, so that a picture and the
    window or button that shows it agree to the pixel."""
    return (value * percent + 50) // 100


class drawn_at:
    """Within `with drawn_at(125):` new canvases and fonts are of that
    scale: coordinates and font sizes scaled, the text laid out again."""

    def __init__(self, percent):
        self.percent = percent

    def __enter__(self):
        global _PERCENT
        self.outer, _PERCENT = _PERCENT, self.percent

    def __exit__(self, *exc):
        global _PERCENT
        _PERCENT = self.outer


def _half_up(value):
    return int(math.floor(value + 0.5))


class ScaledFont:
    """A font of `size` pixels at 100 %, drawn at the scale it was made for.
    Lengths come back in units of the 100 % layout, so that code laying out
    text works unchanged at every scale."""

    def __init__(self, real, scale):
        self.real, self.scale = real, scale

    def getlength(self, text):
        return self.real.getlength(text) / self.scale


def font(size, bold=False):
    key = (size, bold, _PERCENT)
    if key not in _FONTS:
        name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
        # The basic layout engine: the output must not depend on whether
        # libraqm happens to be installed.
        real = ImageFont.truetype(os.path.join(FONT_DIR, name), _half_up(size * _PERCENT / 100),
                                  layout_engine=ImageFont.Layout.BASIC)
        _FONTS[key] = ScaledFont(real, _PERCENT / 100)
    return _FONTS[key]


class Canvas:
    """An RGB drawing surface. Coordinates of shapes are pixel edges, so a
    box (0, 0, 10, 10) covers exactly ten by ten pixels. Curved shapes are
    drawn as 4x masks and box-filtered down, which gives clean edges that the
    palette's ramps can carry."""

    SS = 4

    def __init__(self, width, height, background):
        # Width, height and every coordinate below are of the 100 % layout;
        # the pixels are of the scale in force (drawn_at).
        self.percent = _PERCENT
        self.s = _PERCENT / 100
        self.img = Image.new("RGB", (layout(width, self.percent), layout(height, self.percent)),
                             background)
        self.draw = ImageDraw.Draw(self.img)

    def px(self, value):
        """The pixel edge of a layout coordinate."""
        return _half_up(value * self.s)

    # -- crisp shapes -------------------------------------------------------
    def rect(self, box, colour):
        x0, y0, x1, y1 = (self.px(v) for v in box)
        if x1 > x0 and y1 > y0:
            self.draw.rectangle([x0, y0, x1 - 1, y1 - 1], fill=colour)

    def frame_rect(self, box, colour, fill=None):
        x0, y0, x1, y1 = (self.px(v) for v in box)
        self.draw.rectangle([x0, y0, x1 - 1, y1 - 1], fill=fill, outline=colour,
                            width=max(1, _half_up(self.s)))

    def pattern(self, x, y, rows, colours):
        """Pixel art: each character one pixel at 100 %, a square of the
        scale's size elsewhere."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in colours:
                    self.rect((x + dx, y + dy, x + dx + 1, y + dy + 1), colours[ch])

    # -- smooth shapes ------------------------------------------------------
    def _masked(self, bounds, colour, paint):
        s = self.s
        x0 = max(int(math.floor(bounds[0] * s)) - 1, 0)
        y0 = max(int(math.floor(bounds[1] * s)) - 1, 0)
        x1 = min(int(math.ceil(bounds[2] * s)) + 1, self.img.width)
        y1 = min(int(math.ceil(bounds[3] * s)) + 1, self.img.height)
        if x1 <= x0 or y1 <= y0:
            return
        ss = self.SS
        mask = Image.new("L", ((x1 - x0) * ss, (y1 - y0) * ss), 0)

        def at(x, y):
            return ((x * s - x0) * ss, (y * s - y0) * ss)

        paint(ImageDraw.Draw(mask), at)
        self.img.paste(colour, (x0, y0, x1, y1), mask.reduce(ss))

    def _box(self, at, box):
        a, b = at(box[0], box[1]), at(box[2], box[3])
        return [a[0], a[1], b[0] - 1, b[1] - 1]

    def ellipse(self, box, colour):
        self._masked(box, colour, lambda d, at: d.ellipse(self._box(at, box), fill=255))

    def rrect(self, box, radius, colour):
        self._masked(box, colour, lambda d, at: d.rounded_rectangle(
            self._box(at, box), radius=self.mask_length(radius), fill=255))

    def panel(self, box, radius, fill, outline, width=1):
        """A rounded box with an outline of the given width."""
        self.rrect(box, radius, outline)
        inner = (box[0] + width, box[1] + width, box[2] - width, box[3] - width)
        self.rrect(inner, max(radius - width, 0), fill)

    def polygon(self, points, colour):
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self._masked((min(xs), min(ys), max(xs), max(ys)), colour,
                     lambda d, at: d.polygon([at(*p) for p in points], fill=255))

    def line(self, points, width, colour):
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        bounds = (min(xs) - width, min(ys) - width, max(xs) + width, max(ys) + width)
        self._masked(bounds, colour, lambda d, at: d.line(
            [at(*p) for p in points], fill=255, width=int(self.mask_length(width)),
            joint="curve"))

    def masked(self, bounds, colour, paint):
        """Free-form smooth shape: paint(draw, at) draws white on a 4x mask."""
        self._masked(bounds, colour, paint)

    def mask_length(self, length):
        """A length of the layout on the masks that smooth shapes are drawn on."""
        return length * self.s * self.SS

    # -- text ---------------------------------------------------------------
    def text(self, x, baseline, s, fnt, colour, anchor="ls"):
        self.draw.text((x * self.s, baseline * self.s), s, font=fnt.real, fill=colour,
                       anchor=anchor)

    def rich(self, x, baseline, parts):
        """Runs of (text, font, colour) on one baseline; returns the end x."""
        for s, fnt, colour in parts:
            self.text(x, baseline, s, fnt, colour)
            x += fnt.getlength(s)
        return x


def wrap(s, fnt, width):
    lines, line = [], ""
    for word in s.split():
        candidate = word if not line else line + " " + word
        if line and fnt.getlength(candidate) > width:
            lines.append(line)
            line = word
        else:
            line = candidate
    if line:
        lines.append(line)
    return lines


def drop_points(cx, cy, r, steps=40):
    """A water drop: a circle of radius r round (cx, cy) drawn up to a point."""
    tip_dist = 2.05 * r
    spread = math.acos(r / tip_dist)
    start = -math.pi / 2 + spread
    end = 3 * math.pi / 2 - spread
    pts = [(cx, cy - tip_dist)]
    for i in range(steps + 1):
        a = start + (end - start) * i / steps
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------------------
# Parts shared by the frames
# ---------------------------------------------------------------------------

HEADER_H = 32
MARGIN = 16


def new_frame():
    return Canvas(FRAME_W, FRAME_H, WHITE)


def header(c):
    c.rect((0, 0, FRAME_W, HEADER_H), ACCENT)
    c.polygon(drop_points(19, 20.5, 6.5), WHITE)
    c.ellipse((15.5, 18, 18.5, 22.5), ACCENT_TINT)
    c.text(32, 22, "Lexidrop", font(16, True), WHITE)
    tagline = "Das Wörterbuch per Mausklick"
    c.text(FRAME_W - MARGIN - font(11).getlength(tagline), 21, tagline,
           font(11), ACCENT_TINT)


def border(c):
    c.frame_rect((0, 0, FRAME_W, FRAME_H), ACCENT_DARK)


def window_chrome(c, box, title=None):
    """A small application window: outline, title bar, white client area.
    Returns the client box."""
    x0, y0, x1, y1 = box
    bar = max(4, int(round((y1 - y0) * 0.16))) if title is None else 14
    c.rect(box, GREY)
    c.rect((x0 + 1, y0 + 1, x1 - 1, y1 - 1), WHITE)
    c.rect((x0 + 1, y0 + 1, x1 - 1, y0 + 1 + bar), ACCENT_DARK)
    if title:
        c.text(x0 + 6, y0 + 11, title, font(10), WHITE)
    if bar >= 6:
        # three little window buttons at the right of the title bar
        size = max(2, bar // 3)
        for i in range(3):
            bx = x1 - 3 - (i + 1) * (size + 2)
            c.rect((bx, y0 + 1 + (bar - size) // 2, bx + size,
                    y0 + 1 + (bar - size) // 2 + size), ACCENT_TINT)
    return (x0 + 1, y0 + 1 + bar, x1 - 1, y1 - 1)


def text_lines(c, x0, y0, x1, y1, gap, colour, lengths, thickness=1):
    """Placeholder text: lines of the given relative lengths."""
    y = y0
    for frac in lengths:
        if y + thickness > y1:
            break
        c.rect((x0, y, x0 + max(2, int(round((x1 - x0) * frac))), y + thickness), colour)
        y += gap


def thumb_browser(c, box):
    x0, y0, x1, y1 = window_chrome(c, box)
    w, h = x1 - x0, y1 - y0
    c.rect((x0, y0, x1, y0 + max(3, h // 5)), PAPER)
    c.rect((x0 + w // 8, y0 + 1, x1 - w // 8, y0 + max(3, h // 5) - 1), WHITE)
    top = y0 + max(3, h // 5) + 2
    c.rect((x0 + 2, top, x0 + w // 2 - 1, top + max(2, h // 6)), ACCENT)
    thick = 2 if h > 24 else 1
    text_lines(c, x0 + 2, top + max(2, h // 6) + 2, x1 - 2, y1 - 1, thick + 2,
               LINE, [0.95, 0.8, 0.9, 0.6], thick)
    c.rect((x0 + w // 2 + 2, top, x1 - 2, top + h // 3), ACCENT_TINT)


def thumb_mail(c, box):
    x0, y0, x1, y1 = window_chrome(c, box)
    w, h = x1 - x0, y1 - y0
    split = x0 + w // 3
    c.rect((x0, y0, split, y1), PAPER)
    c.rect((split, y0, split + 1, y1), LINE)
    step = max(3, h // 5)
    for i, y in enumerate(range(y0 + 2, y1 - 2, step)):
        c.rect((x0 + 2, y, split - 2, y + 1), ACCENT if i == 0 else LINE)
    thick = 2 if h > 24 else 1
    text_lines(c, split + 3, y0 + 2, x1 - 2, y1 - 1, thick + 2, LINE,
               [0.5, 0.95, 0.85, 0.9, 0.4], thick)


def thumb_sheet(c, box):
    x0, y0, x1, y1 = window_chrome(c, box)
    w, h = x1 - x0, y1 - y0
    cols = 5
    rows = 4 if h < 24 else 5
    cw, rh = w / cols, h / rows
    c.rect((x0, y0, x1, y0 + int(rh)), PAPER)
    c.rect((x0, y0, x0 + int(cw * 0.6), y1), PAPER)
    for i in range(1, cols):
        c.rect((x0 + int(i * cw), y0, x0 + int(i * cw) + 1, y1), LINE)
    for j in range(1, rows):
        c.rect((x0, y0 + int(j * rh), x1, y0 + int(j * rh) + 1), LINE)
    # one selected cell
    c.frame_rect((x0 + int(2 * cw), y0 + int(2 * rh), x0 + int(3 * cw) + 1,
                  y0 + int(3 * rh) + 1), ACCENT)


def thumb_word(c, box):
    x0, y0, x1, y1 = window_chrome(c, box)
    w, h = x1 - x0, y1 - y0
    bar = max(2, h // 6)
    c.rect((x0, y0, x1, y0 + bar), PAPER)
    for i in range(4):
        bx = x0 + 2 + i * max(3, w // 10)
        c.rect((bx, y0 + 1, bx + max(1, w // 16), y0 + bar - 1), GREY)
    c.rect((x0, y0 + bar, x1, y1), LINE)
    page = (x0 + w // 6, y0 + bar + 2, x1 - w // 6, y1)
    c.rect(page, WHITE)
    thick = 2 if h > 24 else 1
    text_lines(c, page[0] + 2, page[1] + 2, page[2] - 2, page[3] - 1, thick + 2,
               LINE, [0.6, 1.0, 0.95, 1.0, 0.7], thick)
    c.rect((page[0] + 2, page[1] + 2, page[0] + 2 + int((page[2] - page[0] - 4) * 0.6),
            page[1] + 2 + thick), INK_SOFT)


def radio_mark(c, x, y, selected):
    """An 11-pixel radio circle with its top-left corner at (x, y)."""
    c.ellipse((x, y, x + 11, y + 11), INK_SOFT)
    c.ellipse((x + 1, y + 1, x + 10, y + 10), WHITE)
    if selected:
        c.ellipse((x + 3, y + 3, x + 8, y + 8), ACCENT)


def mouse(c, x, y, w, h, right_lit=False):
    """A two-button mouse with a wheel, body box (x, y, x+w, y+h)."""
    split_y = y + h * 0.42
    c.rrect((x, y, x + w, y + h), w / 2, GREY)
    c.rrect((x + 1.5, y + 1.5, x + w - 1.5, y + h - 1.5), w / 2 - 1.5, WHITE)
    if right_lit:
        body = (x + 1.5, y + 1.5, x + w - 1.5, y + h - 1.5)

        def right_button(d, at):
            b0, b1 = at(body[0], body[1]), at(body[2], body[3])
            d.rounded_rectangle([b0[0], b0[1], b1[0] - 1, b1[1] - 1],
                                radius=int(c.mask_length(w / 2 - 1.5)), fill=255)
            mid = at(x + w / 2 + 1, split_y)
            d.rectangle([0, 0, mid[0] - 1, 100000], fill=0)
            d.rectangle([0, mid[1], 100000, 100000], fill=0)

        c.masked(body, ACCENT, right_button)
    c.line([(x + 2, split_y), (x + w - 2, split_y)], 1.5, GREY)
    c.line([(x + w / 2, y + 2), (x + w / 2, split_y)], 1.5, GREY)
    wheel_w, wheel_h = w * 0.16, h * 0.2
    c.rrect((x + w / 2 - wheel_w / 2 - 1, y + h * 0.12 - 1, x + w / 2 + wheel_w / 2 + 1,
             y + h * 0.12 + wheel_h + 1), wheel_w / 2 + 1, WHITE)
    c.rrect((x + w / 2 - wheel_w / 2, y + h * 0.12, x + w / 2 + wheel_w / 2,
             y + h * 0.12 + wheel_h), wheel_w / 2, INK_SOFT)


ARROW = [
    "X",
    "XX",
    "X.X",
    "X..X",
    "X...X",
    "X....X",
    "X.....X",
    "X......X",
    "X.......X",
    "X........X",
    "X.....XXXXX",
    "X..X..X",
    "X.X X..X",
    "XX  X..X",
    "X    X..X",
    "     X..X",
    "      X..X",
    "      X..X",
    "       XX",
]


def pointer(c, x, y):
    """The standard arrow pointer with its hot spot at (x, y)."""
    c.pattern(x, y, ARROW, {"X": (0, 0, 0), ".": WHITE})


# ---------------------------------------------------------------------------
# Phase 1: the word mark and where Lexidrop works (131, 130, 129, 140)
# ---------------------------------------------------------------------------

APPLICATIONS = [("Webbrowser", thumb_browser), ("E-Mail-Programm", thumb_mail),
                ("Tabellenkalkulation", thumb_sheet), ("Textverarbeitung", thumb_word)]
PHASE1_FRAMES = [131, 130, 129, 140]


def draw_phase1(active):
    c = new_frame()
    header(c)
    row_h, top = 36, 41
    for i, (name, thumb) in enumerate(APPLICATIONS):
        y = top + i * row_h
        if i == active:
            c.rrect((10, y, FRAME_W - 10, y + row_h - 1), 6, ACCENT_TINT)
            thumb(c, (20, y + 3, 72, y + row_h - 4))
            c.text(86, y + 24, name, font(16, True), ACCENT)
            check_x = FRAME_W - 34
            c.ellipse((check_x, y + 9, check_x + 17, y + 26), ACCENT)
            c.line([(check_x + 4.5, y + 17.5), (check_x + 7.5, y + 21),
                    (check_x + 12.5, y + 13.5)], 2, WHITE)
        else:
            thumb(c, (26, y + 6, 66, y + row_h - 7))
            c.text(86, y + 22, name, font(12), INK_SOFT)
    border(c)
    return c


# ---------------------------------------------------------------------------
# Phase 2: a right click on a word in an e-mail (136, 133, 134, 135, 132)
# ---------------------------------------------------------------------------

MAIL_BOX = (116, 66, FRAME_W - MARGIN, 188)
MAIL_BODY = ["Hi Tom,", "can we move the meeting", "to Friday at ten?", "Best, Anna"]
WORD_LINE, WORD = 1, "meeting"


def _mail_word_box():
    body_x = MAIL_BOX[0] + 8
    baseline = _mail_baseline(WORD_LINE)
    line = MAIL_BODY[WORD_LINE]
    start = body_x + font(11).getlength(line[:line.index(WORD)])
    return (start, baseline - 10, start + font(11).getlength(WORD), baseline + 3)


def _mail_baseline(i):
    return MAIL_BOX[1] + 62 + 14 * i


def draw_phase2(pointer_on, right_lit, popup):
    c = new_frame()
    header(c)
    c.rich(MARGIN, 52, [("Klicken Sie mit der ", font(11), INK),
                        ("rechten Maustaste", font(11, True), ACCENT),
                        (" auf ein Wort", font(11), INK)])
    mouse(c, 38, 82, 50, 84, right_lit=right_lit)

    x0, y0, x1, y1 = window_chrome(c, MAIL_BOX, "E-Mail")
    c.text(x0 + 7, y0 + 14, "Von:", font(10), INK_SOFT)
    c.text(x0 + 56, y0 + 14, "anna@example.com", font(10), INK)
    c.text(x0 + 7, y0 + 28, "Betreff:", font(10), INK_SOFT)
    c.text(x0 + 56, y0 + 28, "Meeting", font(10), INK)
    c.rect((x0 + 6, y0 + 34, x1 - 6, y0 + 35), LINE)
    wx0, wy0, wx1, wy1 = _mail_word_box()
    if right_lit and pointer_on:
        c.rect((wx0 - 1, wy0, wx1 + 1, wy1), ACCENT_TINT)
    for i, line in enumerate(MAIL_BODY):
        c.text(x0 + 7, _mail_baseline(i), line, font(11), INK)

    hot_x, hot_y = int(wx0 + (wx1 - wx0) * 0.5), int(wy0 + 6)
    if popup:
        meaning = "die Besprechung, das Treffen"
        pw = int(math.ceil(font(10).getlength(meaning))) + 16
        ph = 38
        px = int(min(wx0 - 30, FRAME_W - MARGIN - pw))
        py = int(wy0 - ph - 6)
        c.rrect((px + 2, py + 2, px + pw + 2, py + ph + 2), 4, LINE)  # shadow
        c.panel((px, py, px + pw, py + ph), 4, CREAM, ACCENT)
        tail_x = hot_x
        c.polygon([(tail_x - 6, py + ph - 1), (tail_x + 6, py + ph - 1), (tail_x, py + ph + 6)],
                  ACCENT)
        c.polygon([(tail_x - 4.5, py + ph - 1.5), (tail_x + 4.5, py + ph - 1.5),
                   (tail_x, py + ph + 4)], CREAM)
        c.polygon(drop_points(px + 10, py + 13, 3.2), ACCENT)
        c.text(px + 17, py + 16, WORD, font(11, True), INK)
        c.text(px + 8, py + 31, meaning, font(10), INK_SOFT)
    if pointer_on:
        pointer(c, hot_x, hot_y)
    border(c)
    return c


# ---------------------------------------------------------------------------
# Phase 3: what else it does (139, 138 blink)
# ---------------------------------------------------------------------------

FEATURES = ["Startet auf Wunsch mit Windows",
            "Merkt sich gesuchte Wörter in einer Lernkartei",
            "Hält sich selbst aktuell"]


def draw_phase3(lit):
    c = new_frame()
    header(c)
    c.text(MARGIN, 54, "Und außerdem:", font(13, True), ACCENT)
    y = 76
    text_w = 180 - 36
    for feature in FEATURES:
        c.ellipse((MARGIN, y - 11, MARGIN + 14, y + 3), ACCENT)
        c.line([(MARGIN + 3.5, y - 4), (MARGIN + 6, y - 1.2), (MARGIN + 10.5, y - 7.5)],
               1.6, WHITE)
        for line in wrap(feature, font(11), text_w):
            c.text(MARGIN + 22, y, line, font(11), INK)
            y += 14
        y += 10

    # A little desktop: the flash card window and the task bar with our icon.
    sx0, sy0, sx1, sy1 = 196, 44, FRAME_W - MARGIN, 186
    c.rect((sx0, sy0, sx1, sy1), GREY)
    c.rect((sx0 + 1, sy0 + 1, sx1 - 1, sy1 - 1), PAPER)
    cx0, cy0, cx1, cy1 = window_chrome(c, (sx0 + 10, sy0 + 10, sx1 - 10, sy1 - 34),
                                       "Lernkartei")
    c.panel((cx0 + 8, cy0 + 8, cx1 - 8, cy1 - 18), 4, WHITE, LINE)
    mid = (cx0 + cx1) / 2
    c.text(mid, cy0 + 28, "meeting", font(12, True), INK, anchor="ms")
    c.rect((cx0 + 16, cy0 + 34, cx1 - 16, cy0 + 35), LINE)
    c.text(mid, cy0 + 49, "das Treffen", font(11), INK_SOFT, anchor="ms")
    for i in range(5):
        dot_x = mid - 20 + i * 10
        c.ellipse((dot_x - 2, cy1 - 11, dot_x + 2, cy1 - 7), ACCENT if i < 3 else LINE)

    bar_y = sy1 - 16
    c.rect((sx0 + 1, bar_y, sx1 - 1, sy1 - 1), ACCENT_DARK)
    c.rect((sx0 + 4, bar_y + 3, sx0 + 24, sy1 - 4), ACCENT)
    tray_x = sx1 - 20
    if lit:
        c.ellipse((tray_x - 7, bar_y + 0.5, tray_x + 7, bar_y + 14.5), ACCENT)
        c.polygon(drop_points(tray_x, bar_y + 9, 3.2), WHITE)
        c.panel((sx1 - 104, bar_y - 20, sx1 - 4, bar_y - 3), 3, CREAM, ACCENT)
        c.polygon([(tray_x - 4, bar_y - 3.5), (tray_x + 4, bar_y - 3.5), (tray_x, bar_y + 0.5)],
                  ACCENT)
        c.text(sx1 - 54, bar_y - 8, "Neue Version!", font(10), INK, anchor="ms")
    else:
        c.polygon(drop_points(tray_x, bar_y + 9, 3.2), ACCENT_TINT)
    border(c)
    return c


# ---------------------------------------------------------------------------
# Phase 4: get ready, and the gesture choice (137) with its labels (141..146)
# ---------------------------------------------------------------------------

# Where the program lays its gesture buttons over frame 137, left to right:
# (normal bitmap id, selected bitmap id, label, x, width); all at y 109, 16 high.
GESTURE_BUTTONS = [(143, 144, "rechts", 54, 61),
                   (145, 141, "Shift + rechts", 115, 101),
                   (146, 142, "mittel", 216, 64)]
BUTTON_Y = 109
# The standard "Ok!" button covers x 262..337, y 162..185: nothing is drawn there.


def draw_phase4(selected=0):
    c = new_frame()
    header(c)
    c.text(MARGIN, 53, "Machen Sie sich bereit!", font(15, True), ACCENT)
    c.text(MARGIN, 70, "Voreingestellt ist die rechte Maustaste.", font(11), INK_SOFT)
    c.text(MARGIN, 84, "Hier können Sie das ändern:", font(11), INK_SOFT)
    c.text(MARGIN + 1, 101, "Mit welcher Maustaste sollen Wörter übersetzt werden?",
           font(11), INK)
    mouse(c, 296, 44, 28, 44, right_lit=True)

    c.rrect((44, BUTTON_Y - 5, 290, BUTTON_Y + LABEL_H + 5), 6, ACCENT_TINT)
    for i, (_, _, label, x, width) in enumerate(GESTURE_BUTTONS):
        # A label running into its neighbour's button would be cut in two.
        assert 18 + font(11).getlength(label) <= width - 2, label
        radio_mark(c, x + 3, BUTTON_Y + 2.5, selected == i)
        c.text(x + 18, BUTTON_Y + 12, label, font(11), INK)

    c.text(MARGIN, 178, "Mit \u201eOk!\u201c startet Lexidrop.", font(11), INK_SOFT)
    border(c)
    return c


# ---------------------------------------------------------------------------
# The icon
# ---------------------------------------------------------------------------

def icon_rows(size):
    """A blue drop with a white gleam, on a transparent background."""
    ss = 8
    scale = size / 32.0

    def shape(paint):
        m = Image.new("L", (size * ss, size * ss), 0)
        paint(ImageDraw.Draw(m), ss * scale)
        m = m.reduce(ss)
        return [[m.getpixel((x, y)) >= 128 for x in range(size)] for y in range(size)]

    outer = shape(lambda d, k: d.polygon([(x * k, y * k) for x, y in
                                          drop_points(16, 20.5, 10.5)], fill=255))
    inner = shape(lambda d, k: d.polygon([(x * k, y * k) for x, y in
                                          drop_points(16, 20.5, 8.8)], fill=255))
    gleam = shape(lambda d, k: d.ellipse([9.5 * k, 17 * k, 13 * k, 25 * k], fill=255))
    navy, blue, white = 4, 12, 15
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if not outer[y][x]:
                row.append(None)
            elif not inner[y][x]:
                row.append(navy)
            elif gleam[y][x]:
                row.append(white)
            else:
                row.append(blue)
        rows.append(row)
    return rows


# ---------------------------------------------------------------------------
# The installer's welcome and last pages (installer/lexidrop.nsi)
# ---------------------------------------------------------------------------

# One picture per display scale of the frames (SCALES), each the size of the
# pages' picture box at that scale (109 x 193 dialog units: 164 x 314 pixels at 100 %). The
# installer shows the one nearest its box 1:1, centred, never stretched;
# the box's rest, if any, takes the colour of the picture's edge, which is
# therefore one colour all round.
WIZARD_SIZE = (164, 314)


def wizard_file(percent):
    return "setup_wizard_%d.bmp" % percent


def draw_wizard(percent):
    """The drop, the name and the line of the start screen's header, large,
    over a translation popup, on the accent colour."""
    k = percent / 100.0
    w, h = (int(round(v * k)) for v in WIZARD_SIZE)
    c = Canvas(w, h, ACCENT)
    cx = w / 2.0

    r = 21 * k
    cy = 0.30 * h
    c.polygon(drop_points(cx, cy, r), WHITE)
    # The header's gleam, grown with the drop.
    g = r / 6.5
    c.ellipse((cx - 3.5 * g, cy - 2.5 * g, cx - 0.5 * g, cy + 2 * g), ACCENT_TINT)

    y = cy + r + 36 * k
    c.text(cx, y, "Lexidrop", font(int(round(22 * k)), True), WHITE, anchor="ms")
    tagline = font(int(round(12 * k)))
    for line in ("Das Wörterbuch", "per Mausklick"):
        y += 17 * k
        c.text(cx, y, line, tagline, ACCENT_TINT, anchor="ms")

    # What it does: a word and its translation in the popup of phase 2.
    word, meaning = font(int(round(12 * k)), True), font(int(round(11 * k)))
    pw = max(word.getlength("meeting") + 22 * k, meaning.getlength("das Treffen")) + 16 * k
    ph = 40 * k
    px, py = cx - pw / 2, 0.70 * h
    c.rrect((px + 2 * k, py + 2 * k, px + pw + 2 * k, py + ph + 2 * k), 4 * k, ACCENT_DARK)
    c.panel((px, py, px + pw, py + ph), 4 * k, CREAM, ACCENT_DARK, max(1, int(round(k))))
    c.polygon(drop_points(px + 11 * k, py + 14 * k, 3.4 * k), ACCENT)
    c.text(px + 19 * k, py + 17 * k, "meeting", word, INK)
    c.text(px + 8 * k, py + 33 * k, "das Treffen", meaning, INK_SOFT)
    return c


def render_wizard_files():
    """The installer's pictures: {file name: BMP bytes}."""
    return {wizard_file(p): bmp_bytes(indexed(draw_wizard(p))) for p in SCALES}


# ---------------------------------------------------------------------------
# Resource script
# ---------------------------------------------------------------------------

FRAME_ROLES = {
    129: "phase 1: list with \"Tabellenkalkulation\" enlarged",
    130: "phase 1: list with \"E-Mail-Programm\" enlarged",
    131: "phase 1: list with \"Webbrowser\" enlarged",
    132: "phase 2: translation popup over the word",
    133: "phase 2: pointer on the word",
    134: "phase 2: right mouse button lit",
    135: "phase 2: pointer on the word and right button lit",
    136: "phase 2: mouse and e-mail, no pointer",
    137: "phase 4: get ready, background of the gesture choice",
    138: "phase 3: further features, task bar icon lit",
    139: "phase 3: further features, task bar icon dark",
    140: "phase 1: list with \"Textverarbeitung\" enlarged",
}

LABELS = [  # id, define, file
    (141, "IDB_LABEL_SHIFTRIGHT_SELECTED", "label_shiftright_selected.bmp"),
    (142, "IDB_LABEL_MIDDLE_SELECTED", "label_middle_selected.bmp"),
    (143, "IDB_LABEL_RIGHT", "label_right.bmp"),
    (144, "IDB_LABEL_RIGHT_SELECTED", "label_right_selected.bmp"),
    (145, "IDB_LABEL_SHIFTRIGHT", "label_shiftright.bmp"),
    (146, "IDB_LABEL_MIDDLE", "label_middle.bmp"),
]

TOOLTIPS = [
    (1, "IDS_TIP_RIGHT",
     "Hier klicken um die rechte Maustaste als Start für das Lexidrop auszuwählen"),
    (2, "IDS_TIP_SHIFTRIGHT",
     "Hier klicken um die rechte Maustaste mit gedrückter Shift- (Umschlat-) Taste "
     "als Start für das Lexidrop auszuwählen"),
    (3, "IDS_TIP_MIDDLE",
     "Hier klicken um die mittlere Maustaste als Start für das Lexidrop auszuwählen"),
]


# The scales the frames and labels are drawn at, in percent. The 100 % set
# lies in res/, each other in a folder named after its scale; set i has the
# ids of the 100 % set plus i * SET_ID_STEP.
SCALES = [100, 125, 150, 175, 200]
SET_ID_STEP = 1000
# The icon's sizes: what Windows asks for from 100 to 200 %, and the large one.
ICON_SIZES = [16, 20, 24, 32, 40, 48, 64, 256]


def frame_file(n):
    return "frame_%d.bmp" % n


def set_file(name, percent):
    return name if percent == 100 else "%d/%s" % (percent, name)


def bitmap_resources():
    """(id, define, file) of every bitmap at 100 %, frames first."""
    frames = [(n, "IDB_FRAME_%d" % n, frame_file(n)) for n in range(129, 141)]
    return frames + sorted(LABELS, key=lambda e: e[0])


def set_resources():
    """(id, define, file below res/) of every bitmap of every scale."""
    return [(n + i * SET_ID_STEP, define if percent == 100 else "%s_%d" % (define, percent),
             set_file(name, percent))
            for i, percent in enumerate(SCALES) for n, define, name in bitmap_resources()]


def rc_string(text):
    """A .rc string literal in plain ASCII: Windows-1252 bytes above 127 as
    octal escapes, so windres stores the right characters whatever the
    locale of the build machine."""
    out = []
    for byte in text.encode("cp1252"):
        ch = chr(byte)
        if ch in '"\\':
            out.append("\\" + ch)
        elif 32 <= byte < 127:
            out.append(ch)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


GENERATED_NOTE = ("Written by tools/make_pictures.py: change the generator and run it "
                  "again, never this file.")


def resource_h():
    lines = ["/* Resource ids of the Lexidrop start screen.",
             " * " + GENERATED_NOTE, " */",
             "#ifndef LEXIDROP_RES_RESOURCE_H", "#define LEXIDROP_RES_RESOURCE_H", "",
             "/* Class icon of the start window. */",
             "#define IDI_APP 128", "",
             "/* Slide show frames, 349 x 202, 8 bits per pixel. The phase tables",
             " * name them by number. */"]
    for n in range(129, 141):
        lines.append("#define IDB_FRAME_%d %d /* %s */" % (n, n, FRAME_ROLES[n]))
    lines += ["", "/* Faces of the gesture buttons, 16 pixels high. The normal face's id",
              " * is also the button's command id. */"]
    for n, define, _ in sorted(LABELS, key=lambda e: e[0]):
        lines.append("#define %s %d" % (define, n))
    lines += ["", "/* The same frames and faces drawn at %s %%: the set of scale i in that" %
              ", ".join(str(p) for p in SCALES[1:]),
              " * list (100 % is 0) has the ids above plus i * IDB_SET_STEP. */",
              "#define IDB_SET_STEP %d" % SET_ID_STEP]
    for n, define, _ in set_resources()[len(bitmap_resources()):]:
        lines.append("#define %s %d" % (define, n))
    lines += ["", "/* Tooltip texts of the gesture buttons (string table). */"]
    for n, define, _ in TOOLTIPS:
        lines.append("#define %s %d" % (define, n))
    lines += ["", "#endif", ""]
    return "\n".join(lines).encode("ascii")


def lexidrop_rc():
    lines = ["/* Resources of the Lexidrop start screen.",
             " * " + GENERATED_NOTE,
             " * Plain ASCII on purpose: text beyond ASCII is written as octal",
             " * escapes of its Windows-1252 bytes. */",
             '#include "resource.h"', "",
             "/* German (Germany): LANG_GERMAN, SUBLANG_GERMAN */",
             "LANGUAGE 0x07, 0x01", "",
             "/* Icon */",
             'IDI_APP ICON "lexidrop.ico"', "",
             "/* Bitmaps */"]
    for _, define, name in set_resources():
        lines.append('%s BITMAP "%s"' % (define, name))
    lines += ["", "/* Strings */", "STRINGTABLE", "BEGIN"]
    for n, define, text in TOOLTIPS:
        lines.append("    %s %s" % (define, rc_string(text)))
    lines += ["END", ""]
    return "\n".join(lines).encode("ascii")


# ---------------------------------------------------------------------------
# Putting it together
# ---------------------------------------------------------------------------

def indexed(canvas):
    return Indexed(canvas.img.width, canvas.img.height, to_indices(canvas.img))


def render_set(percent):
    """The frames and labels of one scale as drawn: {file name: Indexed}."""
    with drawn_at(percent):
        return _render_set(percent)


def _render_set(percent):
    pictures = {}
    for i, n in enumerate(PHASE1_FRAMES):
        pictures[frame_file(n)] = indexed(draw_phase1(i))
    phase2 = {136: (False, False, False), 133: (True, False, False),
              134: (False, True, False), 135: (True, True, False),
              132: (True, True, True)}
    for n, args in phase2.items():
        pictures[frame_file(n)] = indexed(draw_phase2(*args))
    pictures[frame_file(139)] = indexed(draw_phase3(False))
    pictures[frame_file(138)] = indexed(draw_phase3(True))

    # Frame 137 shows "rechts" selected. Every label is cut out of a version
    # of that frame in which its own button is selected (or none is), so a
    # face and the frame below it agree pixel for pixel.
    variants = {i: indexed(draw_phase4(selected=i)) for i in (-1, 0, 1, 2)}
    pictures[frame_file(137)] = variants[0]
    label_file = {n: name for n, _, name in LABELS}
    # Cut where the program lays the buttons at this scale: edges scaled by
    # its rule, so that neighbours still meet without a seam.
    top, bottom = layout(BUTTON_Y, percent), layout(BUTTON_Y + LABEL_H, percent)
    for i, (normal_id, selected_id, _, x, width) in enumerate(GESTURE_BUTTONS):
        left, right = layout(x, percent), layout(x + width, percent)
        box = (left, top, right - left, bottom - top)
        pictures[label_file[normal_id]] = variants[-1].crop(*box)
        pictures[label_file[selected_id]] = variants[i].crop(*box)
    return pictures


def render_pictures():
    """Every bitmap of res/ as it is drawn, every scale:
    {file name below res/: Indexed}."""
    pictures = {}
    for percent in SCALES:
        for name, pic in render_set(percent).items():
            pictures[set_file(name, percent)] = pic
    return pictures


def render_all():
    """Every file of res/ that the generator owns: {file name: bytes}."""
    files = {name: bmp_bytes(pic) for name, pic in render_pictures().items()}
    files["lexidrop.ico"] = ico_bytes([(size, icon_rows(size)) for size in ICON_SIZES])
    files["resource.h"] = resource_h()
    files["lexidrop.rc"] = lexidrop_rc()
    files.update(render_wizard_files())
    return dict(sorted(files.items()))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=DEFAULT_OUT,
                        help="folder to write or compare (default: res/)")
    parser.add_argument("--check", action="store_true",
                        help="compare with the folder instead of writing; exit 1 on a difference")
    args = parser.parse_args(argv)

    files = render_all()
    if args.check:
        stale = []
        for name, data in files.items():
            path = os.path.join(args.out, name)
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append("differs: " + path)
            except OSError:
                stale.append("missing: " + path)
        for line in stale:
            print(line)
        return 1 if stale else 0

    for name, data in files.items():
        path = os.path.join(args.out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    print("wrote %d files to %s" % (len(files), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
