#!/usr/bin/env python3
"""Writes the flat-interface regression scripts (tests/fuzz/regress/flatapi) in the byte language
of fuzz_flatapi.cpp: one op byte (op % 14), then that op's argument bytes. Run from tests/fuzz."""
import os

SIDES = [0, 1, 2, 3, 4, 7, 16, 33, 64, 100, 257, -1, 20000, 0x40000000, 0x80000000]
EFFECTS = ["Miniature", "ColdLomo", "Golden", "Lomo2", "GaussianBlur2", "GaussianBlur3", "Pravo13ModifiedDark",
           "EarlyBird", "Zorav"]
# Index of each filter in filters/filter_list.h (the script picks effects by list position).
INDEX = {"Miniature": 8, "ColdLomo": 18, "Golden": 25, "Lomo2": 27, "GaussianBlur2": 56, "GaussianBlur3": 57,
         "Pravo13ModifiedDark": 80, "GaussianBlur": 86, "EarlyBird": 87, "Zorav": 88}
PATHS = {"samples": 0, "none": 1, "dot": 2, "missing": 3, "samples/": 4, "file": 5}


def side(v):
    return SIDES.index(v)


def surface_created():
    return [0]


def surface_changed(w, h):
    return [1, side(w), side(h)]


def output(w, h, level=0):
    # fbo 0, size, rect (0, 0, w, h), filter id 0, level pick, aux words, ten params, six floats
    return [2, 0, side(w), side(h), 0, 0, side(w), side(h)] + [0] * 4 + [0, level] + [0] * 8 + [0] * 20 + [128] * 6


def texture_frame(w, h):
    # declared size, the harness's texture, valid rect (0, 0, w, h), no turn
    return [4, side(w), side(h), 0, 0, 0, side(w), side(h), 0, 0]


def select(name, path):
    return [5, INDEX[name], PATHS[path]]


def draw():
    return [6]


def capture():
    return [8, 2]


def lose_context():
    return [12]


def write(name, ops):
    data = bytes(b for op in ops for b in op)
    with open(os.path.join("regress", "flatapi", name), "wb") as f:
        f.write(data)


def base(w, h):
    return [surface_created(), surface_changed(64, 64), output(w, h), texture_frame(64, 64)]


# Caller sizes far above the GPU: the filters' framebuffers are refused at once, every frame.
write("gaussianblur3-output-20000.bin", base(20000, 20000) + [select("GaussianBlur3", "samples")] + [draw()] * 4)
write("gaussianblur2-texture-20000.bin", base(64, 64)[:3] + [texture_frame(20000, 20000),
                                                              select("GaussianBlur2", "samples")] + [draw()] * 4)
write("pravo13modifieddark-output-20000.bin", base(20000, 20000) + [select("Pravo13ModifiedDark", "samples")] +
      [draw()] * 4)
# Resource filters with a missing, a wrong or a file-named resource folder: nothing drawn, no
# retry per frame, captures still complete.
for n in ["Zorav", "EarlyBird", "Lomo2", "ColdLomo", "Golden", "Pravo13ModifiedDark"]:
    write("%s-missing-resources.bin" % n.lower(),
          base(64, 64) + [select(n, "missing"), draw(), draw(), capture(), draw(), select(n, "dot"), draw(),
                          select(n, "file"), draw(), lose_context(), surface_created(), draw()])
