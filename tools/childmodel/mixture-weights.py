#!/usr/bin/env python3
"""Writes the mixture weights of a PocketSphinx semi-continuous or
phonetically tied model's senone dump (sendump: 8-bit quantised negative
logarithms) as the float mixture weights file the training tools read.

usage: mixture-weights.py SENDUMP MIXTURE_WEIGHTS
"""
import array
import math
import struct
import sys


def read_string(data, at):
    (length,) = struct.unpack_from('<i', data, at)
    return data[at + 4:at + 4 + length], at + 4 + length


def main(source, target):
    data = open(source, 'rb').read()
    (length,) = struct.unpack_from('<i', data, 0)
    if not 0 < length < 1000:
        sys.exit('%s: not a little-endian senone dump' % source)
    _, at = read_string(data, 0)  # title
    _, at = read_string(data, at)  # header
    streams, clusters = 1, 0
    while True:
        line, at = read_string(data, at)
        if not line:
            break
        words = line.rstrip(b'\0').decode('ascii', 'replace').split()
        if len(words) == 2 and words[0] == 'feature_count':
            streams = int(words[1])
        if len(words) == 2 and words[0] == 'cluster_count':
            clusters = int(words[1])
    if clusters:
        sys.exit('%s: clustered weights are not handled' % source)
    codewords, senones = struct.unpack_from('<ii', data, at)
    at += 8
    if len(data) - at != streams * codewords * senones:
        sys.exit('%s: %d bytes of weights, expected %d x %d x %d' %
                 (source, len(data) - at, streams, codewords, senones))
    # A byte q stands for -log(p) in base 1.0001, shifted right by 10 bits.
    step = math.log(1.0001) * 1024
    value = [math.exp(-q * step) for q in range(256)]
    weights = array.array('f', bytes(4 * senones * streams * codewords))
    for f in range(streams):
        for c in range(codewords):
            row = data[at + (f * codewords + c) * senones:at + (f * codewords + c + 1) * senones]
            for s, q in enumerate(row):
                weights[(s * streams + f) * codewords + c] = value[q]
    for pdf in range(senones * streams):
        first = pdf * codewords
        total = sum(weights[first:first + codewords])
        for c in range(first, first + codewords):
            weights[c] /= total
    if sys.byteorder != 'little':
        weights.byteswap()
    with open(target, 'wb') as out:
        out.write(b's3\nversion 1.0\nendhdr\n')
        out.write(struct.pack('<I', 0x11223344))
        out.write(struct.pack('<iiii', senones, streams, codewords, senones * streams * codewords))
        out.write(weights.tobytes())


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
