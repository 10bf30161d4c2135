#!/usr/bin/env python3
"""Builds the PCI identification tables of the device inventory from pci.ids.

    generate-pci-tables.py --output PciTables.cpp [--ids /usr/share/misc/pci.ids]

Writes the vendor table {id, short name, long name} and the device table {vendor, device,
chip name, description} as C++ source. The hand-kept rows below come first in both tables,
so that the inventory's first-match search finds them before any row read from pci.ids;
pci.ids rows for the same vendor or vendor/device pair are left out. Each table ends with
its end marker. Without --ids (no pci.ids on the build machine) only the hand-kept rows
are written.

Texts are bytes in UTF-8; the limits count bytes, as the inventory does:
vendor short names 16, long names 39, chip names 19, descriptions 39.
"""

import argparse
import re
import sys

SHORT_MAX = 16
LONG_MAX = 39
CHIP_MAX = 19
DESC_MAX = 39

# The inventory's marker for a name the tables lack; no row may carry it.
UNKNOWN = "Unknown"

# Hand-kept vendor rows, in the order the first-match search must see them.
VENDOR_ROWS = [
    (0x003D, "Lockheed Martin", "Lockheed Martin Corp"),
    (0x1002, "ATI", "ATI Technologies"),
    (0x1097, "Appian", "Appian Technology"),
    (0x1097, "Appian", "Appian Graphics"),
    (0x10AF, "MCS", "Micro Computer Systems, Inc."),
    (0x10AF, "MS", "Microcomputer Sysytems"),
    (0x8086, "Intel", "Intel Corporation"),
]
VENDOR_END = (0xFFFF, "BAD!", "ILLEGITIMATE VENDOR ID")

# Hand-kept device rows: (vendor, device, chip name, description). The second row of a
# pair is never found; it is kept because the inventory's tables have always held it.
DEVICE_ROWS = [
    (0x0E11, 0x0001, "EISA Bridge", ""),
    (0x0E11, 0x1000, "", "Triflex/PCI CPU Bridge"),
    (0x1002, 0x4758, "ATI PCP", "ATI PCP"),
    (0x1002, 0x4758, "210888GX", "Mach 64 (WinTurbo)"),
    (0x8086, 0x1223, "SAA7116", ""),
    (0x8086, 0x7110, "82371AB", "PIIX4 ISA Bridge"),
    (0x8086, 0x7110, "Fireball", "Fireball"),
]
DEVICE_END = (0xFFFF, 0x0140, "BAD Buslogic BT-946", "")

# Words that end a company name without naming it. Compared without case and without
# trailing dots, so "Inc." and "INC" both go.
CORPORATE_SUFFIXES = {
    "inc", "incorporated", "corp", "corporation", "co", "company", "ltd", "limited", "llc",
    "gmbh", "ag", "kg", "sa", "s.a", "spa", "s.p.a", "srl", "s.r.l", "sas", "s.a.s", "bv",
    "b.v", "nv", "n.v", "oy", "oyj", "ab", "as", "asa", "a/s", "aps", "kk", "k.k", "pty",
    "plc", "se", "sarl", "s.l", "sl", "co.,ltd", "co.ltd", "mbh", "ges.m.b.h", "pte",
    "pvt", "private", "lp", "l.p", "ulc", "bhd", "sdn", "s.a.r.l",
}

# Words a cut must not leave dangling at the end of a name.
DANGLING_WORDS = {"&", "and", "of", "for", "the", "-", "/", "+", "a", "an", "in", "on", "with"}

VENDOR_LINE = re.compile(r"^([0-9a-fA-F]{4})\s+(.*\S)\s*$")
DEVICE_LINE = re.compile(r"^\t([0-9a-fA-F]{4})\s+(.*\S)\s*$")


def nbytes(text):
    return len(text.encode("utf-8"))


def hard_cut(text, limit):
    """The longest prefix of at most limit bytes that does not split a character."""
    data = text.encode("utf-8")[:limit]
    return data.decode("utf-8", errors="ignore")


def tidy_end(text):
    """Drops trailing separators, dangling joining words and unclosed brackets."""
    while True:
        before = text
        text = text.rstrip(" ,;:-/&+")
        for opener, closer in ("()", "[]"):
            if text.rfind(opener) > text.rfind(closer):
                text = text[: text.rfind(opener)]
        words = text.split(" ")
        if len(words) > 1 and words[-1].lower() in DANGLING_WORDS:
            text = " ".join(words[:-1])
        if text == before:
            return text


def cut_words(text, limit):
    """Cuts text to at most limit bytes at a word boundary."""
    text = " ".join(text.split())
    if nbytes(text) <= limit:
        return text
    head = hard_cut(text, limit + 1)
    space = head.rfind(" ")
    if space > 0:
        cut = tidy_end(head[:space])
    else:
        cut = tidy_end(hard_cut(text, limit))
    return cut if cut else hard_cut(text, limit).strip()


def split_brackets(name):
    """(name without its bracketed parts, the first bracketed part or "")."""
    inner = ""
    match = re.search(r"\[([^\]]*)\]", name)
    if match:
        inner = match.group(1).strip()
    outer = re.sub(r"\[[^\]]*\]?", " ", name)
    return " ".join(outer.split()), inner


def fitted(name, limit):
    """The whole name when it fits; else the name without its bracketed part, cut."""
    name = " ".join(name.split())
    if nbytes(name) <= limit:
        return name
    outer, _ = split_brackets(name)
    return cut_words(outer if outer else name, limit)


def strip_suffixes(name):
    words = name.replace(",", " , ").split()
    while len(words) > 1:
        last = words[-1].lower().rstrip(".")
        if words[-1] == "," or last in CORPORATE_SUFFIXES:
            words.pop()
        else:
            break
    return " ".join(words).replace(" , ", ", ").replace(" ,", ",").rstrip(" ,")


def short_name(name):
    outer, inner = split_brackets(name)
    # Asides in parentheses ("(wrong ID)", "(Shanghai)") and group wording name no one.
    outer = " ".join(re.sub(r"\([^)]*\)?", " ", outer).split())
    outer = re.sub(r"\s+(and|&)\s+(its\s+)?(subsidiaries|affiliates)$", "", outer, flags=re.I)
    base = strip_suffixes(outer) if outer else ""
    if base and nbytes(base) <= SHORT_MAX:
        return base
    # "Advanced Micro Devices, Inc. [AMD]": the bracket holds the name people use.
    if inner and nbytes(inner) <= SHORT_MAX:
        return inner
    # A cut can bare a suffix that stood in the middle ("Lightwell Co Ltd - Zax Division").
    short = strip_suffixes(cut_words(base if base else inner, SHORT_MAX))
    # Putting back the space after a comma can make it longer than the cut left it.
    return short if nbytes(short) <= SHORT_MAX else cut_words(short, SHORT_MAX)


def usable(*texts):
    return all(t != UNKNOWN for t in texts)


SUBSYSTEM_LINE = re.compile(r"^\t\t[0-9a-fA-F]{4}\s+[0-9a-fA-F]{4}(\s.*)?$")


def warn(path, number, line, why):
    print("%s:%d: %s, line skipped: %r" % (path, number, why, line[:80]), file=sys.stderr)


def read_ids(path):
    """Vendor rows and device rows of pci.ids, in file order. A line of no known form is
    skipped with a warning: a pci.ids update must never break the build."""
    vendors, devices = [], []
    vendor = None
    with open(path, encoding="utf-8", errors="replace") as ids:
        for number, line in enumerate(ids, 1):
            line = line.rstrip("\r\n")
            if line.startswith("C "):
                break  # the device class lists follow; they are not ours
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            match = VENDOR_LINE.match(line)
            if match:
                vendor = int(match.group(1), 16)
                vendors.append((vendor, match.group(2)))
                continue
            match = DEVICE_LINE.match(line)
            if match and vendor is not None:
                devices.append((vendor, int(match.group(1), 16), match.group(2)))
                continue
            if SUBSYSTEM_LINE.match(line) and vendor is not None:
                continue  # subsystems are not in the tables
            warn(path, number, line, "no vendor or device line")
    return vendors, devices


def vendor_fault(row):
    """Why a vendor row cannot go in the table, or None."""
    vendor, short, long = row
    if not short or not long:
        return "empty name"
    if nbytes(short) > SHORT_MAX or nbytes(long) > LONG_MAX:
        return "name too long"
    if not usable(short, long):
        return "the unknown marker"
    return None


def device_fault(row):
    vendor, device, chip, desc = row
    if not chip and not desc:
        return "empty name"
    if nbytes(chip) > CHIP_MAX or nbytes(desc) > DESC_MAX:
        return "name too long"
    if not usable(chip, desc):
        return "the unknown marker"
    return None


def build_rows(ids_path):
    vendor_rows = list(VENDOR_ROWS)
    device_rows = list(DEVICE_ROWS)
    if ids_path:
        vendors, devices = read_ids(ids_path)
        kept_vendors = {row[0] for row in VENDOR_ROWS} | {VENDOR_END[0]}
        kept_pairs = {(row[0], row[1]) for row in DEVICE_ROWS}
        for vendor, name in vendors:
            if vendor in kept_vendors:
                continue
            try:
                row = (vendor, short_name(name), fitted(name, LONG_MAX))
            except Exception as error:  # a name no rule foresaw: skip it, never fail
                print("vendor %04x: %s, skipped: %r" % (vendor, error, name), file=sys.stderr)
                continue
            fault = vendor_fault(row)
            if fault is None:
                vendor_rows.append(row)
                kept_vendors.add(vendor)
            elif row[1] and row[2] and usable(row[1], row[2]):
                print("vendor %04x: %s, skipped: %r" % (vendor, fault, name), file=sys.stderr)
        for vendor, device, name in devices:
            if vendor == DEVICE_END[0] or (vendor, device) in kept_pairs:
                continue
            try:
                description = fitted(name, DESC_MAX)
                _, inner = split_brackets(name)
                chip = cut_words(inner, CHIP_MAX) if inner else ""
            except Exception as error:
                print("device %04x:%04x: %s, skipped: %r" % (vendor, device, error, name),
                      file=sys.stderr)
                continue
            row = (vendor, device, chip, description)
            fault = device_fault(row)
            if fault is None:
                device_rows.append(row)
                kept_pairs.add((vendor, device))
            elif (chip or description) and usable(chip, description):
                print("device %04x:%04x: %s, skipped: %r" % (vendor, device, fault, name),
                      file=sys.stderr)
    vendor_rows.append(VENDOR_END)
    device_rows.append(DEVICE_END)
    check(vendor_rows, device_rows)
    return vendor_rows, device_rows


def check(vendor_rows, device_rows):
    """The rows that reach the tables; pci.ids rows were filtered before, so a fault here
    is in the hand-kept rows."""
    for row in vendor_rows:
        if vendor_fault(row):
            raise SystemExit("hand-kept vendor row %r: %s" % (row, vendor_fault(row)))
    for row in device_rows:
        if device_fault(row):
            raise SystemExit("hand-kept device row %r: %s" % (row, device_fault(row)))


class Pool:
    """One string pool; every distinct text is stored once."""

    def __init__(self):
        self.offsets = {}
        self.texts = []
        self.size = 0

    def add(self, text):
        if text not in self.offsets:
            self.offsets[text] = self.size
            self.texts.append(text)
            self.size += nbytes(text) + 1
        return self.offsets[text]


def c_literal(text):
    out = []
    for byte in text.encode("utf-8"):
        char = chr(byte)
        if char in '"\\':
            out.append("\\" + char)
        elif 0x20 <= byte < 0x7F and char != "?":
            out.append(char)
        else:
            # Three octal digits always: the escape can then never swallow a digit after it.
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '\\0"'


def write_source(path, vendor_rows, device_rows, origin, from_ids):
    pool = Pool()
    vendor_refs = [(v, pool.add(s), pool.add(l)) for v, s, l in vendor_rows]
    device_refs = [(v, d, pool.add(c), pool.add(t)) for v, d, c, t in device_rows]
    lines = [
        "// Generated by tools/pci-tables/generate-pci-tables.py from %s. Do not edit." % origin,
        '#include "sysinfo/PciTables.h"',
        "",
        "namespace {",
        "",
        "// Every text of both tables, each once, each followed by its zero byte.",
        "const char kPool[] =",
    ]
    lines += ["    " + c_literal(text) for text in pool.texts]
    lines[-1] += ";"
    lines += ["", "} // namespace", "", "const PciVendorRecord kPciVendorTable[] = {"]
    lines += ["    {0x%04X, kPool + %d, kPool + %d}," % ref for ref in vendor_refs]
    lines += ["};", "const int32 kPciVendorRecords = %d;" % len(vendor_refs), ""]
    lines += ["const PciDeviceRecord kPciDeviceTable[] = {"]
    lines += ["    {0x%04X, 0x%04X, kPool + %d, kPool + %d}," % ref for ref in device_refs]
    lines += ["};", "const int32 kPciDeviceRecords = %d;" % len(device_refs), ""]
    lines += ["const bool kPciTablesFromIds = %s;" % ("true" if from_ids else "false"), ""]
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(lines))


def ids_version(path):
    with open(path, encoding="utf-8", errors="replace") as ids:
        for line in ids:
            match = re.match(r"^#\s*Version:\s*(\S+)", line)
            if match:
                return match.group(1)
            if line and not line.startswith("#"):
                break
    return "unknown version"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--ids", help="pci.ids to read; without it only the hand-kept rows")
    parser.add_argument("--output", required=True, help="C++ source to write")
    args = parser.parse_args()
    vendor_rows, device_rows = build_rows(args.ids)
    if args.ids:
        origin = "pci.ids %s" % ids_version(args.ids)
    else:
        origin = "the hand-kept rows only (no pci.ids)"
    write_source(args.output, vendor_rows, device_rows, origin, bool(args.ids))
    return 0


if __name__ == "__main__":
    sys.exit(main())
