#!/usr/bin/env python3
"""Where the Karnaugh map of four variables is on the X screen, and what ground its cells have,
read from the screen's pixels (Xlib through ctypes, no other package).

  map-cells.py grid X Y W H       the map's grid inside that rectangle of the screen:
                                  "LEFT TOP CELL" (pixels), from its dark top border; nothing
                                  when there is none
  map-cells.py ground LEFT TOP CELL SET…
                                  for each set, "red" (the light red of a wrong cell), "white"
                                  or "other", from the cell's ground left and right of its value
"""
import ctypes
import ctypes.util
import re
import sys


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def grab(x, y, w, h):
    """The rectangle's pixels: rows of bytes, 4 a pixel, blue, green, red, unused."""
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGetImage.restype = ctypes.POINTER(XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("no display")
    image = xlib.XGetImage(display, xlib.XDefaultRootWindow(display), x, y, w, h, 0xFFFFFFFF, 2).contents
    if image.bits_per_pixel != 32 or image.byte_order != 0:
        sys.exit("expected 32 bits a pixel, least significant byte first")
    data = ctypes.string_at(image.data, image.bytes_per_line * h)
    return [data[j * image.bytes_per_line:j * image.bytes_per_line + 4 * w] for j in range(h)]


# The border's grey (#404040, smoothed): each colour byte 0x1C–0x64.
DARK = bytes(1 if 0x1C <= v <= 0x64 else 0 for v in range(256))
DARK_RUN = re.compile(b"(?:\\x01\\x01\\x01.){3,}", re.DOTALL)


def grid(x, y, w, h):
    """The top border: the topmost longest dark line, counted through the few pixels where a
    group's outline crosses it."""
    best = None  # (length, row, start)
    rows = grab(x, y, w, h)
    for j, row in enumerate(rows):
        runs = [(m.start() // 4, m.end() // 4) for m in DARK_RUN.finditer(row.translate(DARK))]
        merged = []
        for a, b in runs:
            if merged and a - merged[-1][1] <= 8:
                merged[-1] = (merged[-1][0], b)
            else:
                merged.append((a, b))
        for a, b in merged:
            if b - a >= 60 and (best is None or b - a > best[0] + 2):
                best = (b - a, j, a)
    if best:
        length, j, start = best
        # Crosses on the top row's cells break the top border into short pieces: the line found
        # is then the bottom one, with the left border going up from it the map's height.
        def dark(row, col):
            return all(DARK[v] for v in row[4 * col:4 * col + 3])
        up = [dark(rows[j - k], start + 1) or dark(rows[j - k], start) for k in range(4, int(length) - 4)
              if j - k >= 0]
        if up and sum(up) > 0.8 * len(up) and j - length >= 0:
            j -= int(round(length))
        print(x + start, y + j, length / 4)


def ground(left, top, cell, sets):
    """Most of a cell's ground is one colour: its values, numbers, crosses and outlines are thin."""
    order = [0, 1, 3, 2]  # Gray code positions
    rows = grab(int(left), int(top), int(4 * cell) + 1, int(4 * cell) + 1)
    out = []
    for s in sets:
        row, col = order.index(s >> 2), order.index(s & 3)
        red = white = total = 0
        for fy in range(1, 10):
            for fx in range(1, 10):
                px, py = int((col + fx / 10) * cell), int((row + fy / 10) * cell)
                b, g, r = rows[py][4 * px:4 * px + 3]
                total += 1
                red += abs(r - 0xFF) <= 8 and abs(g - 0xDD) <= 8 and abs(b - 0xDD) <= 8
                white += r >= 250 and g >= 250 and b >= 250
        out.append("red" if red > total / 2 else "white" if white > total / 2 else "other")
    print(" ".join(out))


if __name__ == "__main__":
    if sys.argv[1] == "grid":
        grid(*map(int, sys.argv[2:6]))
    else:
        ground(float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), [int(a) for a in sys.argv[5:]])
