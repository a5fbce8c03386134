#!/usr/bin/env python3
"""Seeds and dictionaries for the fuzz targets, made from the project's own content.

    fuzz/seeds.py BUILD_DIR

writes BUILD_DIR/fuzz/seeds/TARGET/ (replaced on every run) and BUILD_DIR/fuzz/TARGET.dict
(fuzz/dict/TARGET.dict plus the names the content uses). Nothing here is committed: the
seeds follow the content as it changes (scenes of content/scenes and rooms/*/scenes, the
build's sounds, pictures rasterized from the SVGs, the sample catalogue, the test scripts).
"""
import glob
import json
import os
import shutil
import struct
import subprocess
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def png(width, height, colour, depth, interlace=0, extra=b""):
    """A small PNG of any colour type and depth, rows of a gradient."""
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    row_bytes = (width * channels * depth + 7) // 8
    rows = b"".join(b"\0" + bytes((x * 37 + y * 11) & 0xFF for x in range(row_bytes)) for y in range(height))
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace))
    if colour == 3:
        out += chunk(b"PLTE", bytes(range(48)))
    out += extra + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
    return out


def wav(channels, rate, bits, frames, float_format=False, extensible=False):
    """A short WAV of 16-bit integer or 32-bit float samples."""
    block = channels * bits // 8
    if float_format:
        data = b"".join(struct.pack("<f", ((i * 7) % 200 - 100) / 100.0) for i in range(frames * channels))
    else:
        data = b"".join(struct.pack("<h", (i * 997) % 65536 - 32768) for i in range(frames * channels))
    code = 3 if float_format else 1
    if extensible:
        guid = struct.pack("<H", code) + b"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71"
        fmt = struct.pack("<HHIIHHHHI", 0xFFFE, channels, rate, rate * block, block, bits, 22, bits, 3) + guid
    else:
        fmt = struct.pack("<HHIIHH", code, channels, rate, rate * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def scene_files():
    return sorted(glob.glob(os.path.join(ROOT, "content/scenes/*.json")) +
                  glob.glob(os.path.join(ROOT, "rooms/*/scenes/*.json")))


def scene_names():
    """Keys, component types, methods, node paths and string values of every scene."""
    keys, types, methods, paths, strings = set(), set(), set(), set(), set()

    def walk_value(v):
        if isinstance(v, dict):
            for k, x in v.items():
                keys.add(k)
                walk_value(x)
            if "method" in v and isinstance(v.get("component"), str):
                methods.add(v["component"] + "." + str(v["method"]))
        elif isinstance(v, list):
            for x in v:
                walk_value(x)
        elif isinstance(v, str) and len(v) < 40:
            strings.add(v)

    def walk_node(n, prefix):
        if not isinstance(n, dict) or not isinstance(n.get("name"), str):
            return
        path = prefix + "/" + n["name"]
        paths.add(path)
        for c in n.get("components", []):
            if isinstance(c, dict) and isinstance(c.get("type"), str):
                types.add(c["type"])
        for child in n.get("children", []):
            walk_node(child, path)

    for f in scene_files():
        try:
            data = json.load(open(f))
        except ValueError:
            continue
        walk_value(data)
        for n in data.get("nodes", []):
            walk_node(n, "")
    return keys, types, methods, paths, strings


def quoted(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def plain(s):
    """Fit for a dictionary entry: printable ASCII, and not empty (libFuzzer refuses those)."""
    return s != "" and all(32 <= ord(c) < 127 for c in s)


def main():
    build = sys.argv[1]
    out = os.path.join(build, "fuzz")
    seeds = {t: os.path.join(out, "seeds", t) for t in
             ("catalog_body", "image_decode", "wav_read", "ogg_read", "scene_file", "runner_script")}
    for d in seeds.values():
        shutil.rmtree(d, ignore_errors=True)
        os.makedirs(d)

    # The catalogue: the sample, and the smallest answers.
    sample = os.path.join(ROOT, "tools/catalog-server/sample/catalog.json")
    if os.path.exists(sample):
        shutil.copy(sample, seeds["catalog_body"])
    write(seeds["catalog_body"], "empty.json", "[]")
    write(seeds["catalog_body"], "one.json", '[{"thumbnail": "a.png", "urlAndroid": "https://x", "tag": [[1], {"a": null}]}]')

    # Pictures: a few of our SVGs rasterized small, and one PNG of every colour type and depth.
    svgs = sorted(glob.glob(os.path.join(ROOT, "content/art/**/*.svg"), recursive=True))[:8]
    svgs += sorted(glob.glob(os.path.join(ROOT, "tools/catalog-server/sample/*.svg")))[:2]
    rsvg = shutil.which("rsvg-convert")
    for i, svg in enumerate(svgs if rsvg else []):
        target = os.path.join(seeds["image_decode"], "svg-%d.png" % i)
        subprocess.run([rsvg, "--width", "24", "--height", "24", "--output", target, svg], check=False)
    for colour, depths in ((0, (1, 2, 4, 8, 16)), (2, (8, 16)), (3, (1, 2, 4, 8)), (4, (8, 16)), (6, (8, 16))):
        for depth in depths:
            write(seeds["image_decode"], "c%d-d%d.png" % (colour, depth), png(5, 3, colour, depth))
    write(seeds["image_decode"], "interlaced.png", png(9, 9, 6, 8, interlace=1))
    write(seeds["image_decode"], "trns.png", png(4, 4, 3, 8, extra=chunk(b"tRNS", bytes(range(0, 256, 16)))))

    # Sounds: the short ones the build synthesized from recipes, and one of every layout.
    for f in sorted(glob.glob(os.path.join(build, "content/sounds/**/*.wav"), recursive=True)):
        if os.path.getsize(f) <= 32 * 1024:
            shutil.copy(f, seeds["wav_read"])
    write(seeds["wav_read"], "mono16.wav", wav(1, 22050, 16, 40))
    write(seeds["wav_read"], "stereo16.wav", wav(2, 48000, 16, 30))
    write(seeds["wav_read"], "float32.wav", wav(2, 44100, 32, 20, float_format=True))
    write(seeds["wav_read"], "extensible.wav", wav(1, 44100, 32, 20, float_format=True, extensible=True))
    # The same short sounds as the game ships them, compressed (when the build had oggenc).
    for f in sorted(glob.glob(os.path.join(build, "content/sounds/**/*.ogg"), recursive=True)):
        if os.path.getsize(f) <= 32 * 1024:
            shutil.copy(f, seeds["ogg_read"])

    # Scenes, as they are; scripts: the test scripts and one line for every target form.
    for f in scene_files():
        shutil.copy(f, os.path.join(seeds["scene_file"], os.path.basename(f).replace(" ", "_")))
    for f in sorted(glob.glob(os.path.join(ROOT, "tests/scenario/*.script"))):
        shutil.copy(f, seeds["runner_script"])
    keys, types, methods, paths, strings = scene_names()
    lines = ["wait 0.5", "tap 960,540", "press 100,100", "move 200,200 over 0.2", "release",
             "drag 10,10 to 1900,1000 over 0.3"]
    lines += ["where " + p for p in sorted(paths)[:40]] + ["dump @" + t for t in sorted(types)]
    lines += ["tap #" + m for m in sorted(methods)]
    write(seeds["runner_script"], "targets.script", "\n".join(lines) + "\n")
    write(seeds["runner_script"], "house.script", "wait 3.6\ntap #IntroScreen.OnPlayBtn\nwait 6\n"
                                                  "tap #MainMenu.OnRightArrow\nwait 3\ntap #MainMenu.OnDoorSelect(2)\n")

    # Dictionaries: the fixed tokens of each format, and the names the content uses.
    generated = {
        "scene_file": [quoted(x) for x in sorted(keys | types) if plain(x)] +
                      [quoted(x) for x in sorted(strings) if plain(x)][:200],
        "runner_script": [quoted(" @" + t) for t in sorted(types) if plain(t)] +
                         [quoted(" #" + m) for m in sorted(methods) if plain(m)] +
                         [quoted(" " + p) for p in sorted(paths) if plain(p)][:100],
    }
    for t in seeds:
        lines = open(os.path.join(ROOT, "fuzz/dict", t + ".dict")).read().splitlines()
        lines += ["%s_%d=%s" % (t, i, q) for i, q in enumerate(generated.get(t, []))]
        with open(os.path.join(out, t + ".dict"), "w") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
