#!/usr/bin/python3
"""Generates platform/font_data.cpp: code page 437 glyphs in 8x16, 8x14 and 8x8.

The glyphs come from the console PSF fonts in /usr/share/consolefonts, looked
up through each font's Unicode table, so every code page 437 byte gets the
glyph of its Unicode character. For each size the fonts are tried in order and
the first one that has a glyph wins; the few characters no font has are drawn
here. Run from the repository root:

    /usr/bin/python3 scripts/make_fonts.py [--report]
"""

import gzip
import os
import shutil
import struct
import subprocess
import sys

FONT_DIR = "/usr/share/consolefonts"
OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "platform", "font_data.cpp")

# Fonts per glyph height, best first; the remaining VGA-style fonts of the
# folder follow them as further fallbacks.
PREFERRED = ["Uni2-VGA{h}.psf.gz", "Uni1-VGA{h}.psf.gz", "FullGreek-VGA{h}.psf.gz"]

# Characters several fonts only have under a neighbouring code point.
ALTERNATES = {0x25BA: 0x25B6, 0x25C4: 0x25C0}


def candidates(height):
    names = [n.format(h=height) for n in PREFERRED]
    others = sorted(
        n for n in os.listdir(FONT_DIR)
        if n.endswith(f"-VGA{height}.psf.gz") and "Terminus" not in n and n not in names)
    return names + others


# Code page 437 control range 0x00..0x1F and 0x7F as the graphic symbols the
# display shows for them.
LOW = [
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]


def cp437_table():
    table = list(LOW)
    table += list(range(0x20, 0x7F))
    table.append(0x2302)
    table += [ord(bytes([b]).decode("cp437")) for b in range(0x80, 0x100)]
    assert len(table) == 256
    return table


def read_psf(path):
    """Returns (height, {codepoint: glyph index}, [glyph rows as lists of ints])."""
    data = gzip.open(path).read()
    glyphs = []
    mapping = {}
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        pos = 4
        for i in range(count):
            glyphs.append(list(data[pos:pos + height]))
            pos += height
        if mode & 6:
            for i in range(count):
                while True:
                    (u,) = struct.unpack_from("<H", data, pos)
                    pos += 2
                    if u == 0xFFFF:
                        break
                    if u == 0xFFFE:
                        continue  # sequences follow; skip their code points
                    mapping.setdefault(u, i)
    else:
        magic, _, hsize, flags, count, size, height, width = struct.unpack_from("<8I", data, 0)
        assert magic == 0x864AB572 and width == 8, path
        pos = hsize
        for i in range(count):
            glyphs.append(list(data[pos:pos + size]))
            pos += size
        if flags & 1:
            for i in range(count):
                in_sequence = False
                while data[pos] != 0xFF:
                    if data[pos] == 0xFE:
                        in_sequence = True
                        pos += 1
                        continue
                    text = bytearray()
                    text.append(data[pos])
                    pos += 1
                    while pos < len(data) and data[pos] & 0xC0 == 0x80:
                        text.append(data[pos])
                        pos += 1
                    if not in_sequence:
                        mapping.setdefault(ord(text.decode("utf-8")), i)
                pos += 1
    return height, mapping, glyphs


def scale_rows(rows, height):
    """Resamples a glyph drawn here on a 16-row grid to `height` rows."""
    return [rows[min(15, (r * 16) // height)] for r in range(height)]


# 8x8 glyphs drawn here with "#" for a set pixel: symbols no console font has,
# and the Greek letters of code page 437, which the 8x8 console fonts show
# with the wrong glyphs. These take precedence over the fonts.
DRAWN_8 = {
    0x20A7: ["###.....", "#..#....", "###..#..", "#...###.", "#....#..", "#....#.#", "#.....#.", "........"],
    0x2310: ["........", "........", "........", "######..", "##......", "##......", "........", "........"],
    0x221E: ["........", "........", ".##.##..", "#..#..#.", "#..#..#.", ".##.##..", "........", "........"],
    0x2229: ["........", ".####...", "##..##..", "##..##..", "##..##..", "##..##..", "##..##..", "........"],
    0x2261: ["........", "######..", "........", "######..", "........", "######..", "........", "........"],
    0x03B1: ["........", "........", ".###.##.", "##.###..", "##..#...", "##.###..", ".###.##.", "........"],  # α
    0x0393: ["#######.", "##...##.", "##......", "##......", "##......", "##......", "##......", "........"],  # Γ
    0x03C0: ["........", "#######.", ".##.##..", ".##.##..", ".##.##..", ".##.##..", ".##.##..", "........"],  # π
    0x03A3: ["#######.", "##...##.", ".##.....", "..##....", ".##.....", "##...##.", "#######.", "........"],  # Σ
    0x03C3: ["........", "........", ".######.", "##.##...", "##.##...", "##.##...", ".###....", "........"],  # σ
    0x03C4: ["........", ".###.##.", "##.###..", "...##...", "...##...", "...##...", "...##...", "........"],  # τ
    0x03A6: ["######..", "..##....", ".####...", "##..##..", "##..##..", ".####...", "..##....", "######.."],  # Φ
    0x0398: ["..###...", ".##.##..", "##...##.", "#######.", "##...##.", ".##.##..", "..###...", "........"],  # Θ
    0x03A9: ["..###...", ".##.##..", "##...##.", "##...##.", ".##.##..", ".##.##..", "###.###.", "........"],  # Ω
    0x03B4: ["..###...", ".##.....", "..##....", ".####...", "##..##..", "##..##..", ".####...", "........"],  # δ
    0x03C6: ["........", "........", ".######.", "##.##.##", "##.##.##", ".######.", ".##.....", "##......"],  # φ
    0x03B5: ["..###...", ".##.....", "##......", "#####...", "##......", ".##.....", "..###...", "........"],  # ε
}

# Glyphs of the 8x14 fonts that show another character; the 8x16 glyph, cut to
# 14 rows, replaces them.
WRONG_14 = {0x207F}


def squeeze_box(tall):
    """A box character of 16 rows as 8: the crossing rows 6..8 become rows
    2..4, and the arms above and below keep their columns."""
    assert len(set(tall[0:6])) == 1 and len(set(tall[9:16])) == 1, tall
    return [tall[0], tall[0], tall[6], tall[7], tall[8], tall[15], tall[15], tall[15]]


def lookup(fonts, u, table):
    """The glyph of `u`: from the first font that has a glyph of its own for
    it, else from the first that has one at all. Several fonts show, say, the
    double box lines with the single-line glyphs; those shared glyphs are only
    taken as the last resort."""
    fallback = (None, None)
    for name, mapping, glyphs in fonts:
        for code in (u, ALTERNATES.get(u)):
            if code not in mapping:
                continue
            index = mapping[code]
            shared = any(mapping.get(other) == index for other in table if other != u)
            if not any(glyphs[index]):
                continue  # an empty glyph for a visible character is a gap in the font
            if not shared:
                return glyphs[index], name
            if fallback[0] is None:
                fallback = (glyphs[index], name + " (shared glyph)")
    return fallback


def build(height, report, glyphs16=None):
    names = candidates(height)
    fonts = []
    for name in names:
        h, mapping, glyphs = read_psf(os.path.join(FONT_DIR, name))
        if h == height:
            fonts.append((name, mapping, glyphs))
    table = cp437_table()
    out = []
    for byte, u in enumerate(table):
        if u in (0, 0x20, 0xA0):
            out.append([0] * height)
            continue
        glyph, source = None, None
        if height == 8 and u in DRAWN_8:
            glyph = [int(line.replace("#", "1").replace(".", "0"), 2) for line in DRAWN_8[u]]
            source = "drawn here"
        elif not (height == 14 and u in WRONG_14):
            glyph, source = lookup(fonts, u, table)
        if height == 8 and 0xB3 <= byte <= 0xDA and glyphs16 is not None:
            # The 8x8 fonts mix line widths among the box characters, so their
            # lines do not join; squeezing the 8x16 ones keeps them uniform.
            glyph, source = squeeze_box(glyphs16[byte]), "the 8x16 glyph, squeezed"
        if glyph is None and height == 14 and glyphs16 is not None:
            # The 16-row VGA glyphs share the 14-row ones' baseline (row 11);
            # their last two rows are blank for these symbols.
            tall = glyphs16[byte]
            if not any(tall[14:]):
                glyph, source = tall[:14], "the 8x16 glyph, cut to 14 rows"
        if glyph is None:
            sys.exit(f"no glyph for 0x{byte:02X} U+{u:04X} at height {height}")
        if report and source != names[0]:
            print(f"8x{height}: 0x{byte:02X} U+{u:04X} {chr(u)} from {source}")
        out.append(list(glyph))
    return out


def emit(fonts):
    table = cp437_table()
    lines = [
        "// Generated by scripts/make_fonts.py from the console fonts of",
        "// /usr/share/consolefonts; do not edit.",
        '#include "platform/font.h"',
        "",
        "namespace kalmiro::font_data {",
        "",
        "// Code page 437 byte -> Unicode code point.",
        "extern const char32_t kCp437[256] = {",
    ]
    for i in range(0, 256, 8):
        lines.append("    " + " ".join(f"0x{u:04X}," for u in table[i:i + 8]))
    lines.append("};")
    for height in (16, 14, 8):
        lines.append("")
        lines.append(f"extern const uint8_t kGlyphs8x{height}[256 * {height}] = {{")
        for byte, glyph in enumerate(fonts[height]):
            body = " ".join(f"0x{r:02X}," for r in glyph)
            lines.append(f"    {body}  // 0x{byte:02X}")
        lines.append("};")
    lines.append("")
    lines.append("}  // namespace kalmiro::font_data")
    return "\n".join(lines) + "\n"


def main():
    report = "--report" in sys.argv
    fonts = {16: build(16, report)}
    fonts[14] = build(14, report, fonts[16])
    fonts[8] = build(8, report, fonts[16])
    with open(OUTPUT, "w") as f:
        f.write(emit(fonts))
    # The generated file follows the repository's formatting like any other.
    if shutil.which("clang-format"):
        subprocess.run(["clang-format", "-i", OUTPUT], check=True)


if __name__ == "__main__":
    main()
