#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into fuzz/corpus/<target>/.

    python3 fuzz/make_corpus.py [GAMEDATA]

GAMEDATA is a generated install folder (default build/gamedata); the seeds of the DDS,
TGA, string table, font, level and INI targets are taken from it. The archive, profile,
input script and replay seeds are written here. Each folder is replaced.

PNG and JPEG: the system decoders carry no coverage instrumentation, so the fuzzer cannot find their
paths by itself: the seeds must already take them. The PNGs are written here byte by
byte (every colour type and bit depth, interlaced and not, every row filter, palettes
with and without transparency, ancillary chunks, split and stored data). The JPEGs come
from cjpeg, jpegtran and wrjpgcom (Debian's libjpeg-turbo-progs) fed with pictures made
here: baseline, progressive, arithmetic, optimised, grey, every common sampling, restart
markers, comments, odd sizes. Pictures are small so that every run of a target is fast.

"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def pixel(x, y, w, h, channels, maximum):
    """A gradient with a little pattern, so filters and compression have work to do."""
    values = []
    for c in range(channels):
        v = ((x * 255 // max(w - 1, 1)) * (c + 1) + (y * 255 // max(h - 1, 1)) * (3 - c % 3)
             + ((x ^ y) & 7) * 9) % 256
        values.append(v * maximum // 255)
    return values


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def pack_row(samples, depth):
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    out, acc, bits = bytearray(), 0, 0
    for s in samples:
        acc = (acc << depth) | s
        bits += depth
        if bits == 8:
            out.append(acc)
            acc, bits = 0, 0
    if bits:
        out.append(acc << (8 - bits))
    return bytes(out)


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filter_row(kind, row, prior, bpp):
    out = bytearray([kind])
    for i, x in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = prior[i] if prior else 0
        c = prior[i - bpp] if prior and i >= bpp else 0
        predictor = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
        out.append((x - predictor) & 0xFF)
    return bytes(out)


CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}
ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2)]


def scanlines(w, h, colour, depth, filters, sample):
    """The filtered rows of one (sub)image; `sample(x, y)` gives a pixel's samples."""
    channels = CHANNELS[colour]
    bpp = max(1, channels * depth // 8)
    out, prior = bytearray(), None
    for y in range(h):
        samples = []
        for x in range(w):
            samples.extend(sample(x, y))
        row = pack_row(samples, depth)
        out += filter_row(filters[y % len(filters)], row, prior, bpp)
        prior = row
    return bytes(out)


def png(w, h, colour, depth, interlace=False, filters=(0, 1, 2, 3, 4), palette=None,
        transparency=None, extra=b"", idat_split=0, level=9, sample=None):
    channels = CHANNELS[colour]
    maximum = (1 << depth) - 1
    if sample is None:
        if colour == 3:
            count = len(palette) // 3
            sample = lambda x, y: [(x + y * 3) % count]
        else:
            sample = lambda x, y: pixel(x, y, w, h, channels, maximum)
    if interlace:
        raw = bytearray()
        for x0, y0, dx, dy in ADAM7:
            pw, ph = (w - x0 + dx - 1) // dx, (h - y0 + dy - 1) // dy
            if pw > 0 and ph > 0:
                raw += scanlines(pw, ph, colour, depth, filters,
                                 lambda x, y, x0=x0, y0=y0, dx=dx, dy=dy:
                                 sample(x0 + x * dx, y0 + y * dy))
    else:
        raw = scanlines(w, h, colour, depth, filters, sample)
    data = zlib.compress(bytes(raw), level)
    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, colour, 0, 0, 1 if interlace else 0))
    out += extra
    if palette is not None:
        out += chunk(b"PLTE", bytes(palette))
    if transparency is not None:
        out += chunk(b"tRNS", transparency)
    if idat_split:
        for i in range(0, len(data), idat_split):
            out += chunk(b"IDAT", data[i:i + idat_split])
        out += chunk(b"IDAT", b"")
    else:
        out += chunk(b"IDAT", data)
    out += chunk(b"IEND", b"")
    return out


def palette_of(count):
    return [v for i in range(count) for v in ((i * 53) % 256, (i * 97) % 256, (255 - i * 31) % 256)]


def png_corpus(folder):
    files = {}
    for depth in (1, 2, 4, 8, 16):
        files[f"grey{depth}.png"] = png(13, 7, 0, depth)
        files[f"grey{depth}_interlaced.png"] = png(11, 9, 0, depth, interlace=True)
    for depth in (8, 16):
        files[f"rgb{depth}.png"] = png(9, 6, 2, depth)
        files[f"grey_alpha{depth}.png"] = png(7, 5, 4, depth)
        files[f"rgba{depth}.png"] = png(10, 4, 6, depth)
        files[f"rgba{depth}_interlaced.png"] = png(9, 9, 6, depth, interlace=True)
    for depth in (1, 2, 4, 8):
        count = min(1 << depth, 40)
        files[f"palette{depth}.png"] = png(15, 5, 3, depth, palette=palette_of(count))
        files[f"palette{depth}_trns.png"] = png(6, 6, 3, depth, palette=palette_of(count),
                                                transparency=bytes(range(0, 255, 64))[:count])
    files["palette8_interlaced.png"] = png(17, 11, 3, 8, interlace=True, palette=palette_of(200))
    files["grey8_trns.png"] = png(8, 8, 0, 8, transparency=struct.pack(">H", 40))
    files["grey16_trns.png"] = png(5, 5, 0, 16, transparency=struct.pack(">H", 1000))
    files["rgb8_trns.png"] = png(8, 8, 2, 8, transparency=struct.pack(">HHH", 10, 20, 30))
    files["rgb16_trns.png"] = png(4, 4, 2, 16, transparency=struct.pack(">HHH", 1, 2, 3))
    for kind, name in enumerate(("none", "sub", "up", "average", "paeth")):
        files[f"rgba8_filter_{name}.png"] = png(16, 6, 6, 8, filters=(kind,))
    files["one_pixel.png"] = png(1, 1, 6, 8)
    files["one_row.png"] = png(64, 1, 2, 8)
    files["one_column.png"] = png(1, 40, 0, 8)
    files["stored.png"] = png(12, 12, 6, 8, level=0)
    files["split_idat.png"] = png(12, 12, 2, 8, idat_split=7)
    files["one_byte_idat.png"] = png(5, 5, 0, 8, idat_split=1)
    ancillary = (chunk(b"gAMA", struct.pack(">I", 45455))
                 + chunk(b"cHRM", struct.pack(">8I", 31270, 32900, 64000, 33000, 30000, 60000,
                                             15000, 6000))
                 + chunk(b"sBIT", bytes([5, 6, 5, 4]))
                 + chunk(b"pHYs", struct.pack(">IIB", 2835, 2835, 1))
                 + chunk(b"tIME", struct.pack(">HBBBBB", 2024, 2, 29, 23, 59, 60))
                 + chunk(b"tEXt", b"Title\x00Gemrake seed")
                 + chunk(b"zTXt", b"Comment\x00\x00" + zlib.compress(b"compressed text " * 4))
                 + chunk(b"iTXt", b"Author\x00\x00\x00en\x00Autor\x00Pellow")
                 + chunk(b"bKGD", struct.pack(">HHH", 1, 2, 3))
                 + chunk(b"prVt", b"private chunk the decoder skips"))
    files["ancillary.png"] = png(8, 8, 6, 8, extra=ancillary)
    files["srgb.png"] = png(6, 6, 2, 8, extra=chunk(b"sRGB", b"\x00"))
    files["iccp.png"] = png(6, 6, 2, 8,
                            extra=chunk(b"iCCP", b"profile\x00\x00" + zlib.compress(b"\x00" * 128)))
    files["palette_bkgd_hist.png"] = png(6, 6, 3, 8, palette=palette_of(16),
                                         transparency=bytes([0, 128]),
                                         extra=chunk(b"bKGD", b"\x03"))
    files["larger_rgba.png"] = png(48, 40, 6, 8)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    return len(files)


def write_pnm(path, w, h, grey):
    channels = 1 if grey else 3
    with open(path, "wb") as f:
        f.write(f"{'P5' if grey else 'P6'}\n{w} {h}\n255\n".encode())
        for y in range(h):
            for x in range(w):
                f.write(bytes(pixel(x, y, w, h, channels, 255)))


def jpeg_corpus(folder):
    count = 0
    with tempfile.TemporaryDirectory() as tmp:
        sources = {}
        for w, h in ((1, 1), (7, 13), (17, 9), (32, 24), (40, 33)):
            for grey in (False, True):
                path = os.path.join(tmp, f"{w}x{h}{'g' if grey else ''}.pnm")
                write_pnm(path, w, h, grey)
                sources[(w, h, grey)] = path
        variants = [
            ("q05", (32, 24, False), ["-quality", "5"]),
            ("q50", (32, 24, False), ["-quality", "50"]),
            ("q100", (32, 24, False), ["-quality", "100"]),
            ("one_pixel", (1, 1, False), []),
            ("odd_7x13", (7, 13, False), []),
            ("odd_17x9", (17, 9, False), []),
            ("grey", (17, 9, True), []),
            ("grey_from_colour", (32, 24, False), ["-grayscale"]),
            ("progressive", (40, 33, False), ["-progressive"]),
            ("progressive_grey", (17, 9, True), ["-progressive"]),
            ("arithmetic", (32, 24, False), ["-arithmetic"]),
            ("arithmetic_progressive", (40, 33, False), ["-arithmetic", "-progressive"]),
            ("optimised", (32, 24, False), ["-optimize"]),
            ("sample_1x1", (40, 33, False), ["-sample", "1x1"]),
            ("sample_2x1", (40, 33, False), ["-sample", "2x1"]),
            ("sample_1x2", (40, 33, False), ["-sample", "1x2"]),
            ("sample_2x2", (40, 33, False), ["-sample", "2x2"]),
            ("sample_4x1", (40, 33, False), ["-sample", "4x1"]),
            ("sample_3x2", (40, 33, False), ["-sample", "3x2,1x1,1x1"]),
            ("restart_rows", (40, 33, False), ["-restart", "1"]),
            ("restart_blocks", (40, 33, False), ["-restart", "2B"]),
            ("rgb_no_ycc", (17, 9, False), ["-rgb"]),
            ("dct_float", (17, 9, False), ["-dct", "float"]),
            ("dct_fast", (17, 9, False), ["-dct", "fast"]),
            ("smoothed", (32, 24, False), ["-smooth", "40"]),
            ("baseline_low_quality", (32, 24, False), ["-quality", "1", "-baseline"]),
        ]
        for name, source, options in variants:
            out = os.path.join(folder, name + ".jpg")
            subprocess.run(["cjpeg", *options, "-outfile", out, sources[source]], check=True)
            count += 1
        base = os.path.join(folder, "q50.jpg")
        for name, options in (("transcoded_progressive", ["-progressive"]),
                              ("transcoded_restart", ["-restart", "1B"]),
                              ("transcoded_flip", ["-flip", "horizontal"]),
                              ("transcoded_grey", ["-grayscale"])):
            out = os.path.join(folder, name + ".jpg")
            subprocess.run(["jpegtran", *options, "-outfile", out, base], check=True)
            count += 1
        out = os.path.join(folder, "comment.jpg")
        subprocess.run(["wrjpgcom", "-comment", "seed picture with a comment marker",
                        os.path.join(folder, "odd_17x9.jpg")], check=True,
                       stdout=open(out, "wb"))
        count += 1
    return count


def write_all(folder, files):
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    return len(files)


def smallest(gamedata, extension, count, keep=lambda data: True):
    """The smallest files of a kind in the data set, at most one per distinct size."""
    found = []
    for base, _, names in os.walk(gamedata):
        for name in names:
            if name.lower().endswith(extension):
                path = os.path.join(base, name)
                found.append((os.path.getsize(path), path))
    files, sizes = {}, set()
    for size, path in sorted(found):
        data = open(path, "rb").read()
        if size in sizes or not keep(data):
            continue
        sizes.add(size)
        files[os.path.basename(path).lower()] = data
        if len(files) == count:
            break
    return files


def dds(w, h, fourcc=b"", bits=32, masks=(0xFF0000, 0xFF00, 0xFF, 0xFF000000), flags=0x41,
        mips=1, data=None):
    if fourcc:
        block = 8 if fourcc == b"DXT1" else 16
        size = max(1, (w + 3) // 4) * max(1, (h + 3) // 4) * block
        pf = struct.pack("<II4sIIIII", 32, 0x4, fourcc, 0, 0, 0, 0, 0)
    else:
        size = w * h * bits // 8
        pf = struct.pack("<II4sIIIII", 32, flags, b"\0" * 4, bits, *masks)
    if data is None:
        data = bytes((i * 37 + (i >> 5) * 11) % 256 for i in range(size * (2 if mips > 1 else 1)))
    header = struct.pack("<IIIIIII", 124, 0x1007 | (0x20000 if mips > 1 else 0), h, w, size, 0,
                         mips) + b"\0" * 44 + pf + struct.pack("<IIIII", 0x1000, 0, 0, 0, 0)
    return b"DDS " + header + data


def dds_corpus(folder, gamedata):
    files = {
        "a8r8g8b8.dds": dds(8, 4),
        "x8r8g8b8.dds": dds(5, 3, masks=(0xFF0000, 0xFF00, 0xFF, 0), flags=0x40),
        "a8b8g8r8.dds": dds(4, 4, masks=(0xFF, 0xFF00, 0xFF0000, 0xFF000000)),
        "r8g8b8.dds": dds(7, 2, bits=24, masks=(0xFF0000, 0xFF00, 0xFF, 0), flags=0x40),
        "r5g6b5.dds": dds(6, 6, bits=16, masks=(0xF800, 0x07E0, 0x001F, 0), flags=0x40),
        "a1r5g5b5.dds": dds(4, 3, bits=16, masks=(0x7C00, 0x03E0, 0x001F, 0x8000)),
        "a4r4g4b4.dds": dds(3, 5, bits=16, masks=(0x0F00, 0x00F0, 0x000F, 0xF000)),
        "luminance8.dds": dds(4, 4, bits=8, masks=(0xFF, 0, 0, 0), flags=0x20000),
        "alpha8.dds": dds(4, 4, bits=8, masks=(0, 0, 0, 0xFF), flags=0x2),
        "odd_masks.dds": dds(4, 2, bits=32, masks=(0x3FF00000, 0xFFC00, 0x3FF, 0xC0000000)),
        "dxt1.dds": dds(8, 8, b"DXT1"),
        "dxt1_odd.dds": dds(5, 7, b"DXT1"),
        "dxt3.dds": dds(8, 4, b"DXT3"),
        "dxt5.dds": dds(4, 12, b"DXT5"),
        "dxt5_mipmapped.dds": dds(16, 16, b"DXT5", mips=5),
    }
    data = smallest(gamedata, ".dds", 1, lambda d: d[84:88] == b"DXT5")
    files.update({"shipped_" + k: v for k, v in data.items()})
    return write_all(folder, files)


def tga(w, h, kind, bits, top_down=False, alpha_bits=0, id_field=b"", colour_map=False):
    gray = kind in (3, 11)
    per = bits // 8 if bits != 15 else 2
    pixels = [bytes(((x * 40 + y * 7 + c * 90) % 256) for c in range(per))
              for y in range(h) for x in range(w)]
    if kind in (10, 11):
        body, i = b"", 0
        while i < len(pixels):
            run = 1
            while i + run < len(pixels) and run < 128 and pixels[i + run] == pixels[i]:
                run += 1
            if run > 1:
                body += bytes([0x80 | (run - 1)]) + pixels[i]
                i += run
            else:
                count = min(128, len(pixels) - i)
                body += bytes([count - 1]) + b"".join(pixels[i:i + count])
                i += count
    else:
        body = b"".join(pixels)
    descriptor = alpha_bits | (0x20 if top_down else 0)
    cmap = struct.pack("<HHB", 0, 2, 24) if colour_map else b"\0" * 5
    header = struct.pack("<BBB", len(id_field), 1 if colour_map else 0, kind) + cmap + \
        struct.pack("<HHHHBB", 0, 0, w, h, bits, descriptor)
    return header + id_field + (b"\1\2\3\4\5\6" if colour_map else b"") + body


def tga_corpus(folder, gamedata):
    files = {
        "rgb24.tga": tga(6, 4, 2, 24),
        "rgba32_top_down.tga": tga(5, 5, 2, 32, top_down=True, alpha_bits=8),
        "rgb15.tga": tga(4, 3, 2, 15),
        "argb16.tga": tga(4, 4, 2, 16, alpha_bits=1),
        "grey8.tga": tga(7, 3, 3, 8),
        "grey_alpha16.tga": tga(3, 3, 3, 16, alpha_bits=8),
        "rle_rgb24.tga": tga(9, 4, 10, 24),
        "rle_rgba32.tga": tga(16, 2, 10, 32, alpha_bits=8),
        "rle_grey8.tga": tga(12, 3, 11, 8, top_down=True),
        "with_id_and_colour_map.tga": tga(4, 2, 2, 24, id_field=b"seed", colour_map=True),
    }
    rle = smallest(gamedata, ".tga", 1, lambda d: d[2] == 10)
    files.update({"shipped_" + k: v for k, v in rle.items()})
    return write_all(folder, files)


def copy_corpus(folder, gamedata, extension):
    return write_all(folder, smallest(gamedata, extension, 10))


def level_records(gamedata):
    records = []
    packs = os.path.join(gamedata, "packs", "standard")
    for name in sorted(os.listdir(packs)):
        data = open(os.path.join(packs, name), "rb").read()
        count = struct.unpack_from("<I", data, 8)[0]
        for i in range(count):
            records.append((name, i, data[12 + i * 15808:12 + (i + 1) * 15808]))
    return records


def level_pack_corpus(folder, gamedata):
    files = {}
    for name, i, record in level_records(gamedata)[::2]:
        files[f"{name[:-4]}_{i}.gkp"] = struct.pack("<III", 0x3347, 0, 1) + record
    files["empty.gkp"] = struct.pack("<III", 0x3347, 0, 0)
    return write_all(folder, files)


def level_record_corpus(folder, gamedata):
    # Each record is followed by the hero's commands: run, dig both ways, climb, use.
    commands = bytes([1] * 40 + [5, 4] * 6 + [0] * 30 + [2] * 20 + [3] * 20 + [0x81] * 4)
    files = {f"{name[:-4]}_{i}.lvl": record + commands for name, i, record in level_records(gamedata)}
    return write_all(folder, files)


def ini_corpus(folder, gamedata):
    # Section, key, value, a second section and key (each ended by a zero byte), the read
    # buffer's size byte, then the file.
    picks = [("Config.ini", b"CONFIG", b"Depth", b"16", b"CONFIG", b"VSync"),
             ("Controls.ini", b"CONTROLS", b"Left", b"30", b"controls", b"JOYPLUSX"),
             ("Hero.ini", b"HERO", b"vx_run_ground", b"2.5", b"HERO", b"Run_NumFrames"),
             ("MenuButtons.ini", b"NewSection", b"Xpos", b"-7", b"Glow", b"Speed"),
             ("interface.ini", b"MAP_BUTTON", b"SizeX", b"1e30", b"MAP_BUTTON", b"Xpos")]
    files = {}
    for base, _, names in os.walk(os.path.join(gamedata, "Data")):
        for name in names:
            for file, *fields in picks:
                if name == file:
                    text = open(os.path.join(base, name), "rb").read()
                    files[name.lower()] = b"\0".join(fields) + b"\0\xff" + text
    files["crlf_duplicates.ini"] = (b"A\0k\0v\0B\0k\0\x10"
                                    b"; comment\r\n[A]\r\nk=1\r\n[B]\r\nk = \"2\"\r\n[a]\r\nK=3\r\n[A")
    return write_all(folder, files)


def input_script_corpus(folder):
    files = {
        "every_action.txt": b"""# Every action of the format.
frame 0: down Right DIK_LEFT 0x2C z
frame 1: up Right
frame 1: type JUMPAHEADS zq 1.
frame 2: mouse move 10000 -10000
frame 2: mouse move -3 4
frame 3: mouse down left
frame 3: mouse up 7
frame 4: mouse down middle
frame 5: pad axis x -1000
frame 5: pad axis rz 1000
frame 6: pad down 0 1 31
frame 7: pad up 31
frame 8: pad attach
frame 9: up Left 0x2C Z
frame 1000000: down Escape
""",
        "play.txt": b"frame 0: down Right\r\nframe 85: up Right\r\nframe 86: down X\t# dig\r\n"
                    b"frame 90: up X\r\nframe 200: down Escape\r\nframe 201: up Escape\r\n",
        "backwards.txt": b"frame 5: down Left\nframe 4: up Left\n",
        "unknown_key.txt": b"frame 1: down Lft\n",
    }
    return write_all(folder, files)


def fnv1a64(data):
    h = 0xcbf29ce484222325
    for b in data:
        h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h


def replay(steps=b"steps 12*30 10 11 12 10 11 12 10 11 12 10\n", length=40,
           inputs=b"frame 0: down RIGHT\nframe 12: up RIGHT\nframe 39: type SKIPDOOR\n"):
    """A replay file with a correct end line around the given frames and input."""
    body = (b"Gemrake 3 replay\nformat 1\nprogram 0.1.0\n"
            b"pack 0123456789abcdef packs/standard/1_forest.gkp\nlevel 3\nseeds 4000000000 17\n"
            b"start lives 4 score 1230\ncheats 0\ncontrols "
            + b" ".join(b"%d" % v for v in range(200, 224)) + b" -1\n"
            + b"length %d\n" % length + steps + b"input\n" + inputs)
    return body + b"end %016x\n" % fnv1a64(body)


def replay_file_corpus(folder):
    good = replay()
    files = {
        "attempt.replay": good,
        "long.replay": replay(steps=b"".join(b"steps " + b" ".join(b"%d" % (11 + i % 3)
                                                                 for i in range(16)) + b"\n"
                                             for _ in range(4)) + b"steps 12*1000\n",
                              length=1064,
                              inputs=b"frame 0: pad attach\nframe 5: pad axis x -1000\n"
                                     b"frame 9: mouse move 3 -4\nframe 1063: up Z\n"),
        "truncated.replay": good[: len(good) // 2],
        "damaged.replay": good.replace(b"level 3", b"level 4"),
        "beyond_end.replay": replay(inputs=b"frame 40: down Z\n"),
    }
    return write_all(folder, files)

def arf_entry_name(name, key):
    out = bytearray()
    whole = len(name) // 4 * 4
    for i in range(0, whole, 4):
        out += struct.pack("<I", struct.unpack_from("<I", name, i)[0] ^ key)
    return bytes(out) + name[whole:]


def archive(entries, key=0x5A17C3E1, data_key=0x3C):
    names = b"".join(bytes([len(n)]) + arf_entry_name(n, key) for n, _ in entries)
    table_offset = 16 + len(names)
    data_offset = table_offset + 16 * len(entries)
    table, blobs = b"", b""
    for name, data in entries:
        stored = bytes(b ^ data_key for b in data[:20]) + data[20:]
        table += struct.pack("<IIIB3x", 0, data_offset + len(blobs), len(data), data_key)
        blobs += stored
    return struct.pack("<IIII", 0x5241, len(entries), key, table_offset) + names + table + blobs


def archive_corpus(folder):
    entries = [(b"game\\hero\\run.dds", b"DDS picture bytes, more than twenty of them"),
               (b"menu/cursor.dds", b"short"),
               (b"Data\\config\\Hero.ini", b"[HERO]\r\nHeight=20\r\n"),
               (b"abc", b"")]
    files = {"four_entries.arf": archive(entries), "one_entry.arf": archive(entries[:1]),
             "empty.arf": archive([])}
    return write_all(folder, files)


def profile(profiles, current=0):
    out = struct.pack("<IIBBBBii", 0x5353, 16, 10, 0, 1, 1, 70, 90)
    for i in range(10):
        name = f"Pellow {i}".encode("utf-16-le") if i < 3 else b""
        out += bytes([len(name) // 2]) + name + struct.pack("<i", 1000 - i * 100)
    out += bytes([len(profiles)])
    for name, progress, saved_items in profiles:
        record = bytearray(424)
        units = name.encode("utf-16-le")
        record[:len(units)] = units
        for p, value in enumerate(progress):
            struct.pack_into("<H", record, 200 + p * 2, value)
        struct.pack_into("<HHHHHHI", record, 400, 1, 1 if saved_items else 0, 3, 1234, 0, 5,
                         len(saved_items))
        out += bytes(record)
        for code, column, row in saved_items:
            out += struct.pack("<iHH", code, column, row)
    return out + struct.pack("<iB", current, 1)


def profile_corpus(folder):
    files = {
        "one_player.ssp": profile([("Ada", [3, 0, 0], [])]),
        "saved_game.ssp": profile([("Ada", [9, 4, 1], [(373, 4, 5), (374, 39, 29)]),
                                   ("Bo", [0], [])], current=1),
        "no_player.ssp": profile([]),
    }
    return write_all(folder, files)


def main():
    gamedata = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "gamedata")
    if not os.path.isdir(os.path.join(gamedata, "Data")):
        sys.exit(f"{gamedata} holds no generated data set: build first or name it")
    for tool in ("cjpeg", "jpegtran", "wrjpgcom"):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is missing: apt-get install libjpeg-turbo-progs")
    makers = {
        "png": png_corpus,
        "jpeg": jpeg_corpus,
        "dds": lambda f: dds_corpus(f, gamedata),
        "tga": lambda f: tga_corpus(f, gamedata),
        "string_table": lambda f: copy_corpus(f, gamedata, ".uini"),
        "bitmap_font": lambda f: copy_corpus(f, gamedata, ".ufpt"),
        "level_pack": lambda f: level_pack_corpus(f, gamedata),
        "level_record": lambda f: level_record_corpus(f, gamedata),
        "ini_file": lambda f: ini_corpus(f, gamedata),
        "input_script": input_script_corpus,
        "replay_file": replay_file_corpus,
        "archive": archive_corpus,
        "profile_file": profile_corpus,
    }
    for name, make in makers.items():
        folder = os.path.join(HERE, "corpus", name)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        print(f"{name}: {make(folder)} seeds")


if __name__ == "__main__":
    main()
