"""dBase III tables for test fixtures: the header the suite's reader checks
(version 3, 32-byte field descriptors, the end mark), then the records, each
a blank deletion flag and its cells, then the end-of-file byte."""
import struct


def dbase_table(fields, records):
    """fields: (name, kind, width) triples; records: lists of cell texts,
    each already as wide as its field."""
    record = 1 + sum(w for _, _, w in fields)
    header = 32 + 32 * len(fields) + 1
    out = bytearray(struct.pack("<BBBBIHH20x", 3, 126, 12, 14, len(records), header, record))
    for name, kind, width in fields:
        out += struct.pack("<11sc4xB15x", name.encode(), kind.encode(), width)
    out += b"\r"
    for cells in records:
        out += b" " + "".join(cells).encode()
    out += b"\x1a"
    return bytes(out)
