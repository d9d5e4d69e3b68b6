#!/usr/bin/env python3
"""Draws shell/zandrel.ico: one 32 x 32 image in 256 colours.

The motif is a traffic trunk: four call lines gather into a switch and leave
as one thick trunk, on a rounded blue tile.

    python3 scripts/make-icon.py shell/zandrel.ico
    python3 scripts/make-icon.py --png 48 zandrel-48.png
        -> the same motif, 48 x 48, in true colour with smooth edges (the
           desktop icons of the Debian package)
    python3 scripts/make-icon.py --maskable 512 zandrel-maskable-512.png
        -> the motif in the middle 60 % of a square filled with the tile's
           blue, so that a launcher's mask (a circle, down to 80 % across)
           cuts only the tile (the installed web app's icon)
"""
import struct
import sys
import zlib

SIZE = 32
SCALE = 8  # supersampling for smooth edges
BIG = SIZE * SCALE


def inside_rounded_square(x, y, lo, hi, radius):
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)
    t = min(max(t, 0.0), 1.0)
    qx, qy = ax + t * dx, ay + t * dy
    return ((px - qx) ** 2 + (py - qy) ** 2) ** 0.5


TILE = (0, 102, 153)
LINE = (204, 255, 255)
SWITCH = (255, 153, 0)
TRUNK = (255, 255, 255)
CALLS = [(3.5, 6.0), (3.5, 12.0), (3.5, 20.0), (3.5, 26.0)]
SWITCH_BOX = (13.0, 10.5, 19.0, 21.5)  # left, top, right, bottom


def colour_at(x, y):
    """Colour of the supersampled point (x, y) in icon pixels, or None."""
    if not inside_rounded_square(x, y, 0.5, 31.5, 6.0):
        return None
    left, top, right, bottom = SWITCH_BOX
    if left <= x <= right and top <= y <= bottom:
        return SWITCH
    if right <= x <= 28.0 and 14.0 <= y <= 18.0:
        return TRUNK
    for cx, cy in CALLS:
        if distance_to_segment(x, y, cx, cy, left, 16.0) <= 1.1:
            return LINE
    return TILE


def sample(px, py, scale, unit):
    """The mean colour of the motif over one pixel and the share of it the
    motif covers, from scale x scale samples; unit is the pixel's side in
    motif units (the motif is SIZE units wide)."""
    total = [0, 0, 0]
    covered = 0
    for sy in range(scale):
        for sx in range(scale):
            c = colour_at((px + (sx + 0.5) / scale) * unit,
                          (py + (sy + 0.5) / scale) * unit)
            if c is None:
                continue
            covered += 1
            for i in range(3):
                total[i] += c[i]
    if covered == 0:
        return None, 0
    return tuple(t // covered for t in total), covered


def render():
    """Rows of colours at SIZE x SIZE, None where the motif covers less than
    half a pixel (the icon's transparent mask)."""
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            colour, covered = sample(px, py, SCALE, 1.0)
            row.append(None if covered * 2 < SCALE * SCALE else colour)
        pixels.append(row)
    return pixels


def standard_palette():
    """A 6 x 6 x 6 colour cube and 40 greys: 256 entries."""
    palette = [(r * 51, g * 51, b * 51) for r in range(6) for g in range(6)
               for b in range(6)]
    palette += [(round(i * 255 / 39),) * 3 for i in range(40)]
    return palette


def nearest(palette, colour):
    return min(range(len(palette)),
               key=lambda i: sum((palette[i][k] - colour[k]) ** 2 for k in range(3)))


def ico_bytes(pixels):
    palette = standard_palette()
    assert len(palette) == 256
    indexes, mask = [], []
    for row in reversed(pixels):  # DIB rows run bottom-up
        mask_bits = 0
        for x, colour in enumerate(row):
            if colour is None:
                indexes.append(0)
                mask_bits |= 1 << (31 - x)
            else:
                indexes.append(nearest(palette, colour))
        mask.append(struct.pack(">I", mask_bits))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 8, 0, 0, 0, 0,
                         256, 0)
    colours = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in palette)
    image = header + colours + bytes(indexes) + b"".join(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 22)
    return directory + entry + image


def render_rgba(size):
    """Rows of (r, g, b, a) at size x size; alpha is the covered share."""
    scale = max(2, 256 // size)  # samples per pixel side
    unit = SIZE / float(size)
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            colour, covered = sample(px, py, scale, unit)
            if colour is None:
                row.append((0, 0, 0, 0))
            else:
                row.append(colour + (covered * 255 // (scale * scale),))
        rows.append(row)
    return rows


MASKABLE_SHARE = 0.6  # of the side the motif takes, centred


def render_maskable(size):
    """Rows of (r, g, b, 255): the tile's colour to every edge, the motif
    in the middle MASKABLE_SHARE of the side."""
    scale = max(2, 256 // size)
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0, 0, 0]
            for sy in range(scale):
                for sx in range(scale):
                    # The point in motif units, the motif's square at 0..SIZE.
                    x = ((px + (sx + 0.5) / scale) / size - (1 - MASKABLE_SHARE) / 2) * SIZE / MASKABLE_SHARE
                    y = ((py + (sy + 0.5) / scale) / size - (1 - MASKABLE_SHARE) / 2) * SIZE / MASKABLE_SHARE
                    c = colour_at(x, y) if 0 <= x <= SIZE and 0 <= y <= SIZE else None
                    for i in range(3):
                        total[i] += (c or TILE)[i]
            row.append(tuple(t // (scale * scale) for t in total) + (255,))
        rows.append(row)
    return rows


def png_bytes(rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    size = len(rows)
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel)
                   for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) == 4 and sys.argv[1] in ("--png", "--maskable"):
        render_at = render_rgba if sys.argv[1] == "--png" else render_maskable
        with open(sys.argv[3], "wb") as f:
            f.write(png_bytes(render_at(int(sys.argv[2]))))
        return
    out = sys.argv[1] if len(sys.argv) > 1 else "shell/zandrel.ico"
    with open(out, "wb") as f:
        f.write(ico_bytes(render()))


if __name__ == "__main__":
    main()
