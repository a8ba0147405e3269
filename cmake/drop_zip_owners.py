#!/usr/bin/env python3
"""Writes zips again without their entries' owners.

    drop_zip_owners.py ZIP...

cpack's zip gives each entry a Unix owner field (extra field 0x7875) with
the uid and gid of the builder's files, so that two builders make two
zips. Windows has no use for them. Everything else stays: names, order,
times (the local time and the Unix time field, 0x5455), modes and
contents."""

import struct
import sys
import zipfile

UNIX_OWNER = 0x7875


def without_owner(extra):
    kept, at = b"", 0
    while at + 4 <= len(extra):
        tag, size = struct.unpack_from("<HH", extra, at)
        if tag != UNIX_OWNER:
            kept += extra[at:at + 4 + size]
        at += 4 + size
    return kept


def rewrite(path):
    with zipfile.ZipFile(path) as old:
        entries = [(info, old.read(info)) for info in old.infolist()]
    with zipfile.ZipFile(path, "w") as new:
        for info, data in entries:
            entry = zipfile.ZipInfo(info.filename, info.date_time)
            entry.create_system = info.create_system
            entry.external_attr = info.external_attr
            entry.extra = without_owner(info.extra)
            new.writestr(entry, data, compress_type=info.compress_type, compresslevel=9)


if __name__ == "__main__":
    for path in sys.argv[1:]:
        rewrite(path)
