# Builds a hostile or damaged variant of a good backup archive.
#   python3 hostile_archive.py CASE GOOD.zip OUT.zip
import os
import struct
import sys
import zipfile

case, src, dst = sys.argv[1:4]
with zipfile.ZipFile(src) as z:
    plain = [(i.filename, z.read(i.filename), None) for i in z.infolist()]
data = {name: body for name, body, _ in plain}
LINK = 0o120777


def write(entries, method=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(dst, "w", method) as z:
        for name, body, mode in entries:
            info = zipfile.ZipInfo(name, (2024, 1, 1, 0, 0, 0))
            info.compress_type = method
            if mode is not None:
                info.create_system = 3
                info.external_attr = mode << 16
            z.writestr(info, body)


def replacing(member, body, mode=None):
    return [(n, body, mode) if n == member else (n, b, m) for n, b, m in plain]


if case == "slip":
    write(plain + [("../CLI00.DBF", data["CLI00.DBF"], None)])
elif case == "folder":
    write([("dados/" + n, b, m) for n, b, m in plain])
elif case == "absolute":
    write([(("/tmp/" + n) if n == "CLI00.DBF" else n, b, m) for n, b, m in plain])
elif case == "link":
    write(replacing("CLI00.DBF", b"../../etc/passwd", LINK))
elif case == "truncated":
    raw = open(src, "rb").read()
    open(dst, "wb").write(raw[: len(raw) // 2])
elif case == "crc":
    write(plain, zipfile.ZIP_STORED)
    raw = bytearray(open(dst, "rb").read())
    with zipfile.ZipFile(dst) as z:
        info = z.getinfo("CLI00.DBF")
    name_length, extra_length = struct.unpack("<HH", raw[info.header_offset + 26 : info.header_offset + 30])
    start = info.header_offset + 30 + name_length + extra_length
    raw[start + info.file_size // 2] ^= 0xFF
    open(dst, "wb").write(raw)
elif case == "not-a-table":
    write(replacing("ITE00.DBF", "isto não é uma tabela".encode("cp1252")))
elif case == "other-table":
    write(replacing("CLI00.DBF", data["GRI00.DBF"]))
elif case == "short-table":
    write(replacing("CLI00.DBF", data["CLI00.DBF"][:-100]))
elif case == "missing":
    write([(n, b, m) for n, b, m in plain if n != "C000.DBF"])
elif case == "twice":
    write(plain + [("cli00.dbf", data["CLI00.DBF"], None)])
else:
    sys.exit("unknown case " + case)
