#!/usr/bin/env python3
"""web/page/squeeze_png.py: rewrites a PNG smaller with the same pixels: each
row takes the filter that suits it best, and the image data is deflated at
zlib's strongest level. The icons are painted by the game's own PNG writer,
which is made for screenshots (fast, fixed filter), while the phone's first
visit downloads the home-screen icon.

    squeeze_png.py FILE...        (each FILE rewritten in place)
"""
import struct
import sys
import zlib


def chunks(data):
    pos = 8
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        yield data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)


def unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 255
        rows.append(bytes(line))
        prev = line
    return rows


def refilter(rows, bpp):
    out, prev = bytearray(), bytes(len(rows[0]))
    for line in rows:
        best = None
        for kind in range(5):
            filtered = bytearray(len(line))
            for i, x in enumerate(line):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                filtered[i] = (x - (0, a, b, (a + b) // 2, paeth(a, b, c))[kind]) & 255
            cost = sum(v if v < 128 else 256 - v for v in filtered)
            if best is None or cost < best[0]:
                best = (cost, kind, filtered)
        out.append(best[1])
        out += best[2]
        prev = line
    return bytes(out)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def squeeze(path):
    data = open(path, "rb").read()
    parts = list(chunks(data))
    header = next(body for kind, body in parts if kind == b"IHDR")
    width, height, depth, colour = struct.unpack(">IIBB", header[:10])
    if depth != 8 or colour not in (2, 6):
        return  # only the writer's own RGB and RGBA images
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    image = zlib.compress(refilter(unfilter(raw, width, height, bpp), bpp), 9)
    out = data[:8] + chunk(b"IHDR", header) + chunk(b"IDAT", image) + chunk(b"IEND", b"")
    if len(out) < len(data):
        open(path, "wb").write(out)


if __name__ == "__main__":
    for name in sys.argv[1:]:
        squeeze(name)
