#!/usr/bin/env python3
"""Checks the committed pictures and resource script in res/.

Run as: python3 tests/resources/test_pictures.py  (exit status 1 on a failure)

The files are read with struct, not with an image library, because what
matters is what Windows will see in them: header fields, the colour table and
the raw palette indices, decoded here from their BI_RLE8 codes by the letter
of the format. Pillow reads them too, for the end-to-end tests compare the
screen with them.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RES = os.path.join(ROOT, "res")
GENERATOR = os.path.join(ROOT, "tools", "make_pictures.py")

FRAME_SIZE = (349, 202)
LABEL_WIDTHS = {141: 101, 142: 64, 143: 61, 144: 61, 145: 101, 146: 64}
# Gesture buttons over frame 137: (normal face, selected face, x); y is 109.
BUTTONS = [(143, 144, 54), (145, 141, 115), (146, 142, 216)]
BUTTON_Y = 109
OK_BOX = (262, 162, 337, 185)
MAGENTA = (255, 0, 255)
TOOLTIPS = {
    1: "Hier klicken um die rechte Maustaste als Start für das Lexidrop auszuwählen",
    2: "Hier klicken um die rechte Maustaste mit gedrückter Shift- (Umschlat-) Taste "
       "als Start für das Lexidrop auszuwählen",
    3: "Hier klicken um die mittlere Maustaste als Start für das Lexidrop auszuwählen",
}


sys.path.insert(0, os.path.dirname(GENERATOR))
import make_pictures  # noqa: E402  (the scales and the rounding of their places)
from make_pictures import SCALES, SET_ID_STEP, layout  # noqa: E402

sys.path.pop(0)


def sets():
    """(percent, what the scale's ids add to those of 100 %) of every scale."""
    return [(percent, i * SET_ID_STEP) for i, percent in enumerate(SCALES)]


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run_generator(*args, env=None):
    return subprocess.run([sys.executable, GENERATOR] + list(args), env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


BI_RLE8 = 1


def decode_rle8(codes, width, height):
    """Rows of palette indices, bottom row first, of BI_RLE8 `codes` as the
    generator promises to write them: each row whole, closed by an end of
    line (the last by the end of the bitmap), no delta, literal blocks of at
    least three pixels padded to a word with a zero. Raises ValueError on
    anything else."""
    rows, row, pos = [], bytearray(), 0
    while True:
        if pos + 2 > len(codes):
            raise ValueError("codes end without the end of the bitmap")
        count, value = codes[pos], codes[pos + 1]
        pos += 2
        if count:
            row += bytes((value,)) * count
        elif value in (0, 1):
            if len(row) != width:
                raise ValueError("row %d holds %d pixels" % (len(rows), len(row)))
            rows.append(bytes(row))
            row = bytearray()
            if value == 1:
                break
        elif value == 2:
            raise ValueError("a delta skips pixels")
        else:
            pad = value & 1
            if pos + value + pad > len(codes) or (pad and codes[pos + value] != 0):
                raise ValueError("literal block of %d pixels is cut or badly padded" % value)
            row += codes[pos:pos + value]
            pos += value + pad
        if len(row) > width:
            raise ValueError("row %d runs over the width" % len(rows))
    if len(rows) != height or pos != len(codes):
        raise ValueError("%d rows and %d bytes after them" % (len(rows), len(codes) - pos))
    return rows


class Bmp:
    """The fields of an 8-bit BI_RLE8 BMP that the program depends on."""

    def __init__(self, data):
        magic, self.file_size, _, _, self.offset = struct.unpack_from("<2sIHHI", data, 0)
        (self.header_size, self.width, self.height, self.planes, self.bpp,
         self.compression, self.image_size, _, _, self.colours_used, _) = struct.unpack_from(
             "<IiiHHIIiiII", data, 14)
        self.magic, self.data = magic, data
        count = self.colours_used or (1 << self.bpp)
        self.palette = [struct.unpack_from("<BBBB", data, 54 + 4 * i)[2::-1]
                        for i in range(count)]
        rows = decode_rle8(data[self.offset:self.offset + self.image_size], self.width,
                           abs(self.height))
        self.rows = rows[::-1] if self.height > 0 else rows  # top row first
        self.image_end = self.offset + self.image_size

    def crop(self, x, y, w, h):
        return [row[x:x + w] for row in self.rows[y:y + h]]


def parse_defines(text):
    return {m.group(1): int(m.group(2))
            for m in re.finditer(r"^#define\s+(\w+)\s+(\d+)", text, re.M)}


def parse_rc():
    """(bitmaps {id: file}, icons {id: file}, strings {id: literal}) of the .rc."""
    ids = parse_defines(read(os.path.join(RES, "resource.h")).decode("ascii"))
    rc = read(os.path.join(RES, "lexidrop.rc")).decode("ascii")
    bitmaps, icons = {}, {}
    for name, kind, path in re.findall(r"^(\w+)\s+(BITMAP|ICON)\s+\"([^\"]+)\"", rc, re.M):
        table = bitmaps if kind == "BITMAP" else icons
        assert ids[name] not in table, "id %d used twice" % ids[name]
        table[ids[name]] = path
    block = re.search(r"^STRINGTABLE\s*\nBEGIN\n(.*?)^END", rc, re.M | re.S).group(1)
    strings = {ids[name]: lit for name, lit in
               re.findall(r"^\s*(\w+)\s+(\"(?:[^\"\\]|\\.)*\")\s*$", block, re.M)}
    return bitmaps, icons, strings


def decode_rc_literal(literal):
    """Bytes of a C-style .rc string literal with octal and simple escapes."""
    body, out, i = literal[1:-1], bytearray(), 0
    while i < len(body):
        if body[i] != "\\":
            out += body[i].encode("ascii")
            i += 1
            continue
        m = re.match(r"[0-7]{1,3}", body[i + 1:])
        if m:
            out.append(int(m.group(0), 8))
            i += 1 + len(m.group(0))
        else:
            out += {"\\": b"\\", '"': b'"', "n": b"\n", "t": b"\t"}[body[i + 1]]
            i += 2
    return bytes(out)


def setUpModule():
    global FRESH, BITMAPS, ICONS, STRINGS
    FRESH = tempfile.mkdtemp(prefix="pictures-")
    result = run_generator("--out", FRESH)
    if result.returncode != 0:
        raise RuntimeError("generator failed:\n" + result.stdout + result.stderr)
    BITMAPS, ICONS, STRINGS = parse_rc()


def tearDownModule():
    shutil.rmtree(FRESH, ignore_errors=True)


def bitmap(resource_id):
    return Bmp(read(os.path.join(RES, BITMAPS[resource_id])))


def files_below(folder):
    """Every file below `folder`, as paths relative to it."""
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, _, names in os.walk(folder) for name in names)


class GeneratorOutput(unittest.TestCase):
    def test_committed_files_are_what_the_generator_makes(self):
        made = files_below(FRESH)
        self.assertIn("lexidrop.rc", made)
        stale = [n for n in made
                 if not os.path.exists(os.path.join(RES, n))
                 or read(os.path.join(RES, n)) != read(os.path.join(FRESH, n))]
        self.assertEqual(stale, [], "run python3 tools/make_pictures.py and commit res/")

    def test_output_does_not_depend_on_hash_seed(self):
        with tempfile.TemporaryDirectory() as other:
            env = dict(os.environ, PYTHONHASHSEED="12345")
            self.assertEqual(run_generator("--out", other, env=env).returncode, 0)
            for name in files_below(FRESH):
                self.assertEqual(read(os.path.join(other, name)),
                                 read(os.path.join(FRESH, name)), name)

    def test_check_mode_reports_a_changed_file(self):
        with tempfile.TemporaryDirectory() as copy:
            shutil.copytree(FRESH, copy, dirs_exist_ok=True)
            self.assertEqual(run_generator("--check", "--out", copy).returncode, 0)
            victim = os.path.join(copy, BITMAPS[137])
            data = bytearray(read(victim))
            data[-1] ^= 1
            with open(victim, "wb") as f:
                f.write(data)
            result = run_generator("--check", "--out", copy)
            self.assertEqual(result.returncode, 1)
            self.assertIn(BITMAPS[137], result.stdout)
            self.assertEqual(read(victim), bytes(data), "--check must not write")


class BitmapFormat(unittest.TestCase):
    def test_resource_script_names_every_picture_once(self):
        self.assertEqual(sorted(BITMAPS), [n + offset for _, offset in sets()
                                           for n in range(129, 147)])
        self.assertEqual(sorted(ICONS), [128])
        self.assertEqual(len(set(BITMAPS.values())), 18 * len(SCALES))

    def test_every_bitmap_is_8_bit_rle_with_magenta_at_253(self):
        for rid, name in sorted(BITMAPS.items()):
            with self.subTest(bitmap=rid):
                bmp = Bmp(read(os.path.join(RES, name)))
                self.assertEqual(bmp.magic, b"BM")
                self.assertEqual(bmp.file_size, len(bmp.data))
                self.assertEqual(bmp.header_size, 40)  # BITMAPINFOHEADER
                self.assertEqual((bmp.planes, bmp.bpp, bmp.compression), (1, 8, BI_RLE8))
                self.assertGreater(bmp.height, 0, "rows must be stored bottom-up")
                self.assertEqual(len(bmp.palette), 256)
                self.assertEqual(bmp.offset, 14 + 40 + 256 * 4)
                self.assertEqual(bmp.image_end, len(bmp.data))
                self.assertEqual(bmp.palette[253], MAGENTA)
                percent = SCALES[rid // SET_ID_STEP]
                base = rid % SET_ID_STEP
                # As large as the window lays it out, edges scaled each.
                if base <= 140:
                    expected = tuple(layout(v, percent) for v in FRAME_SIZE)
                else:
                    x = [b[2] for b in BUTTONS if base in b[:2]][0]
                    expected = (layout(x + LABEL_WIDTHS[base], percent) - layout(x, percent),
                                layout(BUTTON_Y + 16, percent) - layout(BUTTON_Y, percent))
                self.assertEqual((bmp.width, bmp.height), expected)

    def test_no_pixel_is_transparent(self):
        # A magenta pixel would punch a hole into the window or button, be it
        # by index 253 or by another entry that holds magenta.
        for rid in sorted(BITMAPS):
            with self.subTest(bitmap=rid):
                bmp = bitmap(rid)
                used = set(b"".join(bmp.rows))
                self.assertNotIn(253, used)
                self.assertEqual([i for i in used if bmp.palette[i] == MAGENTA], [])


class InstallerPictures(unittest.TestCase):
    def test_one_per_scale_of_its_size_with_one_colour_all_round(self):
        # Shown 1:1 and centred in a box that may be larger, whose rest takes
        # the edge's colour: any other colour on the edge would be a seam.
        for percent in (100, 125, 150, 175, 200):
            bmp = Bmp(read(os.path.join(RES, "setup_wizard_%d.bmp" % percent)))
            self.assertEqual((bmp.bpp, bmp.compression, bmp.width, bmp.height), (
                8, BI_RLE8, round(164 * percent / 100), round(314 * percent / 100)))
            edge = bmp.rows[0] + bmp.rows[-1] + bytes(r[i] for r in bmp.rows for i in (0, -1))
            self.assertEqual({bmp.palette[i] for i in edge}, {(29, 95, 167)}, percent)


class Compression(unittest.TestCase):
    def test_codes_hold_exactly_the_drawn_pictures(self):
        drawn = make_pictures.render_pictures()
        self.assertEqual(sorted(drawn), sorted(BITMAPS.values()))
        for name, pic in sorted(drawn.items()):
            with self.subTest(bitmap=name):
                bmp = Bmp(read(os.path.join(RES, name)))
                self.assertEqual((bmp.width, bmp.height), (pic.width, pic.height))
                self.assertEqual(b"".join(bmp.rows), pic.pixels)
                self.assertLess(bmp.image_size, (pic.width + 3) // 4 * 4 * pic.height,
                                "no smaller than the uncompressed pixels")

    def test_pillow_reads_the_pixels_the_codes_hold(self):
        # The end-to-end tests compare screenshots with res/ through Pillow.
        from PIL import Image
        for rid, name in sorted(BITMAPS.items()):
            with self.subTest(bitmap=rid):
                bmp = bitmap(rid)
                with Image.open(os.path.join(RES, name)) as image:
                    rgb = image.convert("RGB").tobytes()
                expected = b"".join(bytes(bmp.palette[i]) for i in b"".join(bmp.rows))
                self.assertEqual(rgb, expected)

    def test_decoder_refuses_what_the_program_must_not_get(self):
        good = bytes((3, 7, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1))  # two rows of three
        self.assertEqual(decode_rle8(good, 3, 2), [b"\7\7\7", b"\1\2\3"])
        broken = {
            "short row": bytes((2, 7, 0, 0, 3, 1, 0, 1)),
            "long row": bytes((4, 7, 0, 0, 3, 1, 0, 1)),
            "delta": bytes((3, 7, 0, 0, 0, 2, 1, 0, 0, 1)),
            "no end": bytes((3, 7, 0, 0, 3, 1)),
            "bad pad": bytes((3, 7, 0, 0, 0, 3, 1, 2, 3, 9, 0, 1)),
            "rows missing": bytes((3, 7, 0, 1)),
        }
        for what, codes in broken.items():
            with self.subTest(what), self.assertRaises(ValueError):
                decode_rle8(codes, 3, 2)


class FramesAndLabels(unittest.TestCase):
    """Every check at every scale, with the places laid out as the program
    lays them out there."""

    def test_unselected_faces_and_right_selected_are_frame_137_pixels(self):
        face_on_frame = {143: 144, 145: 145, 146: 146}  # frame shows "rechts" marked
        for percent, offset in sets():
            frame = bitmap(137 + offset)
            for normal, _, x in BUTTONS:
                face = bitmap(face_on_frame[normal] + offset)
                with self.subTest(face=face_on_frame[normal] + offset):
                    self.assertEqual(face.rows, frame.crop(layout(x, percent),
                                                           layout(BUTTON_Y, percent),
                                                           face.width, face.height))

    def test_selected_and_normal_faces_differ_only_in_the_radio_mark(self):
        for percent, offset in sets():
            for normal, selected, _ in BUTTONS:
                with self.subTest(button=normal + offset):
                    a, b = bitmap(normal + offset), bitmap(selected + offset)
                    self.assertEqual(a.width, b.width)
                    changed = {x for ra, rb in zip(a.rows, b.rows)
                               for x in range(a.width) if ra[x] != rb[x]}
                    self.assertTrue(changed, "selected face looks like the normal one")
                    self.assertLess(max(changed), layout(18, percent),
                                    "text differs between the faces")

    def test_ok_button_place_is_plain(self):
        for percent, offset in sets():
            x0, y0, x1, y1 = (layout(v, percent) for v in OK_BOX)
            rows = bitmap(137 + offset).crop(x0, y0, x1 - x0, y1 - y0)
            self.assertEqual(len(set(b"".join(rows))), 1, percent)

    def test_frames_are_distinct_and_the_blink_is_small(self):
        for percent, offset in sets():
            frames = {rid: b"".join(bitmap(rid + offset).rows) for rid in range(129, 141)}
            self.assertEqual(len(set(frames.values())), 12, percent)
            a, b = frames[138], frames[139]
            changed = sum(1 for p, q in zip(a, b) if p != q)
            self.assertLess(changed, len(a) * 0.03, percent)


class Icon(unittest.TestCase):
    def test_icon_holds_every_size_of_100_to_200_percent_and_a_large_one(self):
        data = read(os.path.join(RES, ICONS[128]))
        reserved, kind, count = struct.unpack_from("<HHH", data, 0)
        self.assertEqual((reserved, kind, count), (0, 1, 8))
        sizes = []
        for i in range(count):
            w, h, colours, _, planes, bpp, length, offset = struct.unpack_from(
                "<BBBBHHII", data, 6 + 16 * i)
            self.assertLessEqual(offset + length, len(data))
            if w == 0:
                # 256 pixels: a PNG, as Windows takes it at that size.
                from PIL import Image
                import io
                self.assertEqual((h, colours, planes, bpp), (0, 0, 1, 32))
                self.assertEqual(data[offset:offset + 8], b"\x89PNG\r\n\x1a\n")
                with Image.open(io.BytesIO(data[offset:offset + length])) as png:
                    self.assertEqual((png.size, png.mode), ((256, 256), "RGBA"))
                    alpha = png.getchannel("A").getextrema()
                self.assertEqual(alpha, (0, 255), "icon must have a shape")
                sizes.append(256)
                continue
            self.assertEqual((w, colours, planes, bpp), (h, 16, 1, 4))
            hsize, bw, bh, bplanes, bbpp, comp = struct.unpack_from("<IiiHHI", data, offset)
            self.assertEqual((hsize, bw, bh, bplanes, bbpp, comp), (40, w, 2 * w, 1, 4, 0))
            xor = ((w * 4 + 31) // 32 * 4) * w
            mask_stride = (w + 31) // 32 * 4
            self.assertEqual(length, 40 + 16 * 4 + xor + mask_stride * w)
            mask = data[offset + 40 + 64 + xor:offset + length]
            bits = "".join(format(byte, "08b") for byte in mask)  # 1 = transparent
            visible = sum(bits[r * mask_stride * 8:r * mask_stride * 8 + w].count("0")
                          for r in range(w))
            self.assertTrue(0 < visible < w * w, "icon must have a shape")
            sizes.append(w)
        self.assertEqual(sizes, [16, 20, 24, 32, 40, 48, 64, 256])


class Strings(unittest.TestCase):
    def test_resource_script_is_ascii(self):
        read(os.path.join(RES, "lexidrop.rc")).decode("ascii")
        read(os.path.join(RES, "resource.h")).decode("ascii")

    def test_tooltip_escapes_decode_to_the_texts(self):
        self.assertEqual(sorted(STRINGS), [1, 2, 3])
        for rid, text in TOOLTIPS.items():
            with self.subTest(string=rid):
                self.assertEqual(decode_rc_literal(STRINGS[rid]).decode("cp1252"), text)

    @unittest.skipUnless(shutil.which("i686-w64-mingw32-windres"), "windres not installed")
    def test_compiled_resources_hold_the_right_bytes(self):
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "lexidrop.res")
            subprocess.run(["i686-w64-mingw32-windres", "-I", RES,
                            os.path.join(RES, "lexidrop.rc"), "-O", "res", "-o", out],
                           check=True)
            entries = parse_res(read(out))
        by_key = {(kind, name): (lang, data) for kind, name, lang, data in entries}
        # String ids 0..15 share block 1: sixteen counted UTF-16 strings.
        lang, block = by_key[(6, 1)]
        self.assertEqual(lang, 0x0407)
        texts, pos = [], 0
        for _ in range(16):
            (n,) = struct.unpack_from("<H", block, pos)
            texts.append(block[pos + 2:pos + 2 + 2 * n].decode("utf-16-le"))
            pos += 2 + 2 * n
        self.assertEqual({i: texts[i] for i in (1, 2, 3)}, TOOLTIPS)
        for rid, name in BITMAPS.items():
            # A bitmap resource is the file without its 14-byte file header.
            self.assertEqual(by_key[(2, rid)][1], read(os.path.join(RES, name))[14:], rid)
        group = by_key[(14, 128)][1]
        self.assertEqual(struct.unpack_from("<HHH", group, 0), (0, 1, 8))


def parse_res(data):
    """(type, name, language, data) of every entry of a 32-bit .res file."""
    entries, pos = [], 0
    while pos < len(data):
        size, header = struct.unpack_from("<II", data, pos)
        fields, p = [], pos + 8
        for _ in range(2):
            if struct.unpack_from("<H", data, p)[0] == 0xFFFF:
                fields.append(struct.unpack_from("<H", data, p + 2)[0])
                p += 4
            else:
                end = data.index(b"\0\0", p)
                while (end - p) % 2:
                    end = data.index(b"\0\0", end + 1)
                fields.append(data[p:end].decode("utf-16-le"))
                p = end + 2
        p = (p + 3) & ~3
        lang = struct.unpack_from("<H", data, p + 6)[0]
        body = data[pos + header:pos + header + size]
        if size:
            entries.append((fields[0], fields[1], lang, body))
        pos = (pos + header + size + 3) & ~3
    return entries


if __name__ == "__main__":
    unittest.main()
