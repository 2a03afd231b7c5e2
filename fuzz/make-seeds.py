#!/usr/bin/env python3
"""Writes the fuzz targets' seed inputs into fuzz/corpus/<target>/.

Each seed is small (the fuzzer mutates them) and shows the reader one form
it meets in practice. Run again after changing a seed here; the files are
kept in the repository so that the tests and `make fuzz` need no Python.
"""
import os
import sqlite3
import struct
import tempfile
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# --- sounds ---------------------------------------------------------------

def riff(form, chunks):
    body = b"".join(cid + struct.pack("<I", len(data)) + data + (b"\0" if len(data) & 1 else b"")
                    for cid, data in chunks)
    return b"RIFF" + struct.pack("<I", 4 + len(body)) + form + body


def fmt(tag, channels, rate, bits, extra=b""):
    align = channels * bits // 8
    return struct.pack("<HHIIHH", tag, channels, rate, rate * align, align, bits) + extra


def waves():
    tone16 = b"".join(struct.pack("<h", (i * 1200) % 30000 - 15000) for i in range(64))
    put("wave", "pcm16-mono-16k.wav", riff(b"WAVE", [(b"fmt ", fmt(1, 1, 16000, 16)), (b"data", tone16)]))
    put("wave", "pcm8-mono-11k.wav", riff(b"WAVE", [(b"fmt ", fmt(1, 1, 11025, 8)), (b"data", bytes(range(0, 250, 5)))]))
    put("wave", "pcm16-stereo-44k.wav", riff(b"WAVE", [(b"fmt ", fmt(1, 2, 44100, 16)), (b"data", tone16)]))
    # A list chunk before the data, an odd-sized chunk and its pad byte.
    put("wave", "chunks-before-data.wav",
        riff(b"WAVE", [(b"fmt ", fmt(1, 1, 22050, 16)), (b"LIST", b"INFOISFT\x05\0\0\0abcd\0"),
                       (b"junk", b"\x01\x02\x03"), (b"data", tone16[:32])]))
    ext = fmt(0xFFFE, 2, 48000, 16, struct.pack("<HHI", 22, 16, 3) + struct.pack("<H", 1) +
              b"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71")
    put("wave", "extensible-pcm.wav", riff(b"WAVE", [(b"fmt ", ext), (b"data", tone16)]))
    # The data chunk says more than the file holds (a recording cut short).
    cut = riff(b"WAVE", [(b"fmt ", fmt(1, 1, 16000, 16)), (b"data", tone16)])
    cut = cut[:40] + struct.pack("<I", 1 << 20) + cut[44:]
    put("wave", "data-size-past-end.wav", cut)
    # What recorders and phones make, for the own-recordings converter.
    tone24 = b"".join(struct.pack("<i", (i * 300000) % 8000000 - 4000000)[:3] for i in range(48))
    put("wave", "pcm24-mono-48k.wav", riff(b"WAVE", [(b"fmt ", fmt(1, 1, 48000, 24)), (b"data", tone24)]))
    flt = b"".join(struct.pack("<f", ((i % 20) - 10) / 10.0) for i in range(48))
    put("wave", "float32-stereo-8k.wav", riff(b"WAVE", [(b"fmt ", fmt(3, 2, 8000, 32)), (b"data", flt)]))
    aiff_comm = struct.pack(">hIh", 1, 32, 16) + b"\x40\x0c\xfa\x00\x00\x00\x00\x00\x00\x00"  # 16000 Hz
    aiff_ssnd = struct.pack(">II", 0, 0) + b"".join(struct.pack(">h", v * 500) for v in range(32))
    body = b"AIFF" + b"COMM" + struct.pack(">I", len(aiff_comm)) + aiff_comm + \
        b"SSND" + struct.pack(">I", len(aiff_ssnd)) + aiff_ssnd
    put("wave", "pcm16-mono.aiff", b"FORM" + struct.pack(">I", len(body)) + body)


# --- pictures -------------------------------------------------------------

def bmp(width, height, bits, rows, palette=b"", compression=0, header=40, masks=b""):
    stride = ((width * bits + 31) // 32) * 4
    pixels = b"".join(r.ljust(stride, b"\0") for r in rows) if isinstance(rows, list) else rows
    info = struct.pack("<IiiHHIIiiII", header, width, height, 1, bits, compression, len(pixels), 2835, 2835,
                       len(palette) // 4, 0)
    if header > 40:
        info += masks.ljust(header - 40, b"\0")
    off = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", off + len(pixels), 0, 0, off) + info + palette + pixels


def png(width, height, rgba_rows):
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    raw = b"".join(b"\0" + r for r in rgba_rows)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) + \
        chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def pictures_by_hand():
    pal2 = b"\0\0\0\0\xff\xff\xff\0"
    pal16 = b"".join(bytes([i * 16, 255 - i * 16, i * 8, 0]) for i in range(16))
    pal256 = b"".join(bytes([i, i, 255 - i, 0]) for i in range(256))
    put("picture", "mono-1bit.bmp", bmp(9, 3, 1, [b"\xaa\x80", b"\x55\x00", b"\xff\x80"], pal2))
    put("picture", "palette-4bit.bmp", bmp(5, 2, 4, [b"\x01\x23\x40", b"\xfe\xdc\xb0"], pal16))
    put("picture", "palette-8bit.bmp", bmp(3, 3, 8, [b"\x00\x10\x20", b"\x80\x90\xa0", b"\xf0\xf8\xff"], pal256))
    put("picture", "rle8.bmp", bmp(4, 2, 8, b"\x04\x05\x00\x00\x02\x07\x00\x02\x01\x00\x01\x09\x00\x01", pal256,
                                    compression=1))
    put("picture", "rle4.bmp", bmp(4, 2, 4, b"\x04\x12\x00\x00\x04\x34\x00\x01", pal16, compression=2))
    put("picture", "truecolour-24bit.bmp", bmp(2, 2, 24, [b"\x00\x00\xff\xff\x00\x00", b"\x00\xff\x00\xff\xff\xff"]))
    put("picture", "bitfields-16bit.bmp", bmp(2, 1, 16, [b"\x1f\x00\xe0\x7f"], compression=3, header=56,
                                              masks=struct.pack("<IIII", 0x7c00, 0x03e0, 0x001f, 0)))
    put("picture", "topdown-32bit.bmp", bmp(2, -2, 32, [b"\x01\x02\x03\xff" * 2, b"\x04\x05\x06\x80" * 2]))
    put("picture", "rgba.png", png(2, 2, [b"\xff\0\0\xff\0\xff\0\x80", b"\0\0\xff\xff\xff\xff\xff\0"]))
    gif = (b"GIF89a\x02\x00\x02\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff!\xf9\x04\x01\x00\x00\x00\x00"
           b",\x00\x00\x00\x00\x02\x00\x02\x00\x00\x02\x02\x84\x51\x00;")
    put("picture", "two-colours.gif", gif)
    put("picture", "icon.ico", struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 2, 2, 0, 0, 1, 32, 40 + 16 + 8, 22)
        + struct.pack("<IiiHHIIiiII", 40, 2, 4, 1, 32, 0, 16, 0, 0, 0, 0) + b"\x10\x20\x30\xff" * 4 + b"\0" * 8)


# --- music ----------------------------------------------------------------

def vlq(n):
    out = [n & 0x7f]
    n >>= 7
    while n:
        out.insert(0, 0x80 | (n & 0x7f))
        n >>= 7
    return bytes(out)


def track(events):
    body = b"".join(vlq(dt) + ev for dt, ev in events) + b"\x00\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + body


def smf(fmt_, division, tracks):
    return b"MThd" + struct.pack(">IHHH", 6, fmt_, len(tracks), division) + b"".join(tracks)


def music():
    tune = [(0, b"\xff\x51\x03\x07\xa1\x20"), (0, b"\xc0\x00"), (0, b"\x90\x3c\x64"), (96, b"\x3e\x64"),
            (0, b"\x3c\x00"), (96, b"\x80\x3e\x40"), (0, b"\xb0\x07\x64"), (0, b"\xe0\x00\x48")]
    put("midi", "format0.mid", smf(0, 96, [track(tune)]))
    put("midi", "format1.mid", smf(1, 96, [track([(0, b"\xff\x58\x04\x04\x02\x18\x08"), (0, b"\xff\x03\x03abc")]),
                                           track(tune), track([(0, b"\x99\x24\x7f"), (48, b"\x89\x24\x00")])]))
    put("midi", "sysex-and-meta.mid", smf(0, 0xe728, [track([(0, b"\xf0\x05\x7e\x7f\x09\x01\xf7"),
                                                             (0, b"\xff\x01\x04text"), (0, b"\x91\x40\x50"),
                                                             (10, b"\xf7\x02\x01\x02"), (10, b"\x81\x40\x00")])]))
    put("midi", "rmid-wrapped.rmi", riff(b"RMID", [(b"data", smf(0, 96, [track(tune)]))]))
    put("midi", "empty-track.mid", smf(0, 96, [track([])]))


# --- the mascot's character file -------------------------------------------

def text(s):
    b = s.encode()
    return struct.pack("<H", len(b)) + b


def character(animations, images=3, size=(2, 2)):
    w, h = size
    pics = [png(w, h, [bytes([i * 60, 0, 0, 255]) * w] * h) for i in range(images)]
    out = struct.pack("<II", 0x5a434852, 1) + text("pemmick") + text("Pemmick") + text("slt")
    out += struct.pack("<iii", w, h, images)
    for p in pics:
        out += struct.pack("<i", len(p)) + p
    out += struct.pack("<5i", 0, 1, 2, 1, 0) + struct.pack("<i", 2)
    out += struct.pack("<i", len(animations))
    for name, hold, frames in animations:
        out += text(name) + struct.pack("<Bi", hold, len(frames))
        for img, ms, mouth in frames:
            out += struct.pack("<iiB", img, ms, mouth)
    return out


REQUIRED = ["help", "gotolisten", "flip", "back", "potplant", "sequential", "random", "thinking", "shrink",
            "shrunk", "shrunkleft", "music", "green", "yellow", "blink", "showing", "hiding", "rest", "idle1",
            "idle2", "idle3", "walkleft", "walkright", "walkup", "walkdown", "speaking", "listening"]


def characters():
    put("character", "complete.acs",
        character([(n, 1 if n == "shrunk" else 0, [(i % 3, 100, 1 if n == "speaking" else 0) for i in range(2)])
                   for n in REQUIRED]))
    put("character", "few-animations.acs", character([("rest", 0, [(0, 100, 0)]), ("speaking", 0, [(1, 50, 1)])],
                                                      images=2))
    put("character", "no-animations.acs", character([], images=1, size=(3, 1)))


# --- the settings store ---------------------------------------------------

SCHEMA = """
CREATE TABLE reg_keys(id INTEGER PRIMARY KEY, parent INTEGER REFERENCES reg_keys(id) ON DELETE CASCADE,
    name TEXT NOT NULL, fold TEXT NOT NULL, UNIQUE(parent, fold));
CREATE TABLE reg_values(key INTEGER NOT NULL REFERENCES reg_keys(id) ON DELETE CASCADE, name TEXT NOT NULL,
    fold TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(key, fold));
INSERT INTO reg_keys(id, parent, name, fold) VALUES (1, NULL, 'HKEY_LOCAL_MACHINE', ''),
    (2, NULL, 'HKEY_CURRENT_USER', '');
"""


def store(name, version, keys, values, schema=SCHEMA):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "s.sqlite3")
        db = sqlite3.connect(path)
        db.execute("PRAGMA page_size = 512")
        db.executescript(schema)
        for kid, parent, kname in keys:
            db.execute("INSERT INTO reg_keys VALUES (?, ?, ?, ?)", (kid, parent, kname, kname.casefold()))
        for key, vname, vtype, data in values:
            db.execute("INSERT INTO reg_values VALUES (?, ?, ?, ?, ?)", (key, vname, vname.casefold(), vtype, data))
        db.execute("PRAGMA user_version = %d" % version)
        db.commit()
        db.execute("VACUUM")
        db.close()
        with open(path, "rb") as f:
            put("store", name, f.read())


def stores():
    keys = [(3, 1, "Software"), (4, 3, "Zorbelle"), (5, 4, "Platform"), (6, 5, "Drives"), (7, 4, "Settings"),
            (8, 2, "Software"), (9, 8, "Zorbelle"), (10, 9, "Pemmick")]
    values = [(6, "d:", 1, b"/var/lib/zorbelle/cd"), (6, "d:type", 1, b"cdrom"), (6, "E:", 1, b"relative/folder"),
              (7, "Music", 1, b"True"), (7, "Caf\u00e9", 1, b"caf\xe9"), (7, "Scale", 4, struct.pack("<I", 150)),
              (7, "Short", 4, b"\x01\x02"), (7, "Words", 7, b"one\0two\0\0"), (7, "Blob", 3, b"\x00\xff"),
              (7, "", 2, "%HOME%/x \u00e9".encode()), (10, "Voice", 1, b"slt\0tail"), (9, "Odd", 99, b"?")]
    store("current.sqlite3", 1, keys, values)
    store("unversioned.sqlite3", 0, keys[:3], values[:1])
    store("later-version.sqlite3", 7, keys, values[:4])
    store("empty-database.sqlite3", 0, [], [], schema="")
    store("foreign-tables.sqlite3", 0, [], [], schema="CREATE TABLE other(a, b); INSERT INTO other VALUES (1, 'x');")
    put("store", "not-a-database.sqlite3", b"this is not a database\n")


# --- the progress log ----------------------------------------------------

def progress(name, rows, schema=True):
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "p.sqlite3")
        db = sqlite3.connect(path)
        db.execute("PRAGMA page_size = 512")
        if schema:
            db.execute("CREATE TABLE answers(time INTEGER NOT NULL, window TEXT NOT NULL, asked TEXT NOT NULL,"
                       " given TEXT NOT NULL, right INTEGER NOT NULL)")
            db.executemany("INSERT INTO answers VALUES (?, ?, ?, ?, ?)", rows)
        db.commit()
        db.execute("VACUUM")
        db.close()
        with open(path, "rb") as f:
            put("progress", name, f.read())


def progresslogs():
    day = 86400000
    t = 1800000000000
    progress("letters.sqlite3", [(t, "key", "B", "D", 0), (t + 5000, "key", "B", "B", 1),
                                 (t + day, "common", "q", "p", 0), (t + 2 * day, "catch", "A", "A", 1)])
    progress("odd-text.sqlite3", [(t, "sentence", "Ann's <b>ant</b> & \"bee\"", "x\x01y\ufffe", 0),
                                  (t - 500 * day, "listen", "A", "</svg><script>", 1),
                                  (-1, "", "", "", 7), (t, "key", "\u00e9", "\U0001F600", 0)])
    progress("no-table.sqlite3", [], schema=False)
    put("progress", "not-a-database.sqlite3", b"this is not a database\n")


# --- drive maps, spared titles, site pages --------------------------------

def drivemaps():
    machine = b"# every user's drives\nd: = /var/lib/zorbelle/cd\nd:type = cdrom\nE: = /srv\ne:type = hd\nf: = rel\n"
    user = "d:=/mnt\nd:type=fixed\ng:=/\ng:type=network\nh:type=cdrom\nz:=/nonexistent/\u00e9\n".encode()
    mounts = (b"proc /proc proc rw 0 0\n/dev/sr0 /media/cd\\040rom iso9660 ro 0 0\n"
              b"/dev/sr1 /srv udf ro 0 0\n/dev/sda1 / ext4 rw 0 0\n")
    put("drivemap", "all-three.txt", machine + b"\0" + user + b"\0" + mounts)
    put("drivemap", "machine-only.txt", b"a: = /\r\na:type = floppy\r\n#c: = /x\r\n= /nothing\r\n")
    put("drivemap", "user-only.txt", b"\0c:=/mnt\nc:type=ramdisk\n")
    put("drivemap", "mounts-only.txt", b"\0\0" + b"".join(b"/dev/sr%d /m%d iso9660 ro 0 0\n" % (i, i) for i in range(30)))


def destroylists():
    put("destroylist", "crlf-titles.lbl", "Terminal\r\nFiles \u2014 Home\r\nCalculator\r\n".encode())
    put("destroylist", "lf-no-final-break.lbl", b"Text Editor\nMail")
    put("destroylist", "empty.lbl", b"")
    put("destroylist", "blank-lines-and-latin1.lbl", b"\r\n\r\nCaf\xe9\r\n \r\n")


def sitepages():
    put("sitepage", "page.htm", b"<html><head><title>Zorbelle</title></head><body bgcolor=#ffffcc>"
        b"<h1>Zorbelle</h1><p>Letters <b>and</b> <a href=\"more.htm\">more</a>.</p>"
        b"<img src=\"logo.bmp\" width=32 height=32><table border=1><tr><td>A</td><td colspan=2>B</td></tr></table>"
        b"<ul><li>one<li>two</ul><a href=\"http://example.org/\">site</a></body></html>")
    put("sitepage", "styles.htm", b"<style>p { color: red; font-size: 20pt } .x { margin: 4px }</style>"
        b"<p class=x style=\"background: #eee\">&amp; &eacute; &#x263A;</p><pre>a\tb</pre><font size=+2 face=Arial>f</font>")


if __name__ == "__main__":
    waves()
    pictures_by_hand()
    music()
    characters()
    stores()
    progresslogs()
    drivemaps()
    destroylists()
    sitepages()
