#!/usr/bin/env python3
"""Checks the VBA module against the export list, since VBA cannot run here.

    check_vba.py Orvane.bas orvane.exports [exports-windows.txt]

Every routine of the list must be declared exactly once in each branch
(#If VBA7 with PtrSafe, #Else without), in ordinal order, with the ordinal
and byte count its comment states, Lib "Orvane.dll", Sub or Function As
Double by its result, and each parameter in order with the list's name and
the VBA form of its type.  The bytes of arguments a 32-bit VBA caller pushes
for the declared parameters (ByRef and String 4, Long 4, Double 8) must be
the routine's __stdcall byte count, or the stack would be unbalanced after
every call.  With the DLL's export table (ordinal and name per line) the
names must also be exported at those ordinals.  Lines must end in CRLF,
which the VBA editor's import needs.
"""
import re
import sys

VBA_FORM = {
    "double": ("ByVal", "Double"),
    "int32_t": ("ByVal", "Long"),
    "const char *": ("ByVal", "String"),
    "double *": ("ByRef", "Double"),
    "const double *": ("ByRef", "Double"),
}
PUSHED = {("ByVal", "Double"): 8, ("ByVal", "Long"): 4, ("ByVal", "String"): 4,
          ("ByRef", "Double"): 4}

EXPORT = re.compile(r"^(\d+)\s+(\w+)\s+(\d+)\s+(void|double)\s+\((.*)\)\s*$")
PARAM = re.compile(r"^\s*(const char \*|const double \*|double \*|int32_t|double)\s*(\w+)\s*$")
DECLARE = re.compile(
    r'^Public Declare (PtrSafe )?(Sub|Function) (\w+) Lib "([^"]+)" \((.*)\)( As Double)?'
    r" ' ordinal (\d+), (\d+) bytes of arguments on 32-bit Windows$")
VBA_PARAM = re.compile(r"^(ByVal|ByRef) (\w+) As (\w+)$")


def exports(path):
    routines = []
    for line in open(path):
        if not line[:1].isdigit():
            continue
        m = EXPORT.match(line)
        if not m:
            sys.exit(f"{path}: bad line {line!r}")
        params = []
        for p in m.group(5).split(","):
            pm = PARAM.match(p)
            if not pm:
                sys.exit(f"{path}: bad parameter {p!r}")
            params.append((pm.group(1), pm.group(2)))
        routines.append({"ordinal": int(m.group(1)), "name": m.group(2),
                         "bytes": int(m.group(3)), "result": m.group(4), "params": params})
    return routines


def main():
    bas_path, exports_path = sys.argv[1], sys.argv[2]
    routines = exports(exports_path)
    raw = open(bas_path, "rb").read()
    errors = []
    if b"\n" in raw.replace(b"\r\n", b""):
        errors.append("a line does not end in CRLF")
    branches = {"VBA7": [], "old": []}
    branch = None
    for line in raw.decode("ascii").split("\r\n"):
        if line == "#If VBA7 Then":
            branch = "VBA7"
        elif line == "#Else":
            branch = "old"
        elif line == "#End If":
            branch = None
        elif line.startswith("Public Declare") or "Declare " in line.split("'")[0]:
            if branch is None:
                errors.append(f"declaration outside #If VBA7: {line}")
                continue
            m = DECLARE.match(line)
            if not m:
                errors.append(f"unreadable declaration: {line}")
                continue
            branches[branch].append(m)
    for branch, declares in branches.items():
        names = [m.group(3) for m in declares]
        if names != [r["name"] for r in routines]:
            errors.append(f"{branch}: declares {names}, not the routines in ordinal order")
            continue
        for r, m in zip(routines, declares):
            where = f"{branch} {r['name']}"
            if bool(m.group(1)) != (branch == "VBA7"):
                errors.append(f"{where}: PtrSafe belongs to the VBA7 branch only")
            kind = "Function" if r["result"] == "double" else "Sub"
            if m.group(2) != kind or bool(m.group(6)) != (kind == "Function"):
                errors.append(f"{where}: should be a {kind}" +
                              (" As Double" if kind == "Function" else ""))
            if m.group(4) != "Orvane.dll":
                errors.append(f"{where}: Lib {m.group(4)}")
            if int(m.group(7)) != r["ordinal"] or int(m.group(8)) != r["bytes"]:
                errors.append(f"{where}: comment names ordinal {m.group(7)}, {m.group(8)} bytes")
            declared = [VBA_PARAM.match(p.strip()) for p in m.group(5).split(",")]
            if None in declared or len(declared) != len(r["params"]):
                errors.append(f"{where}: parameters {m.group(5)}")
                continue
            pushed = 0
            for (ctype, cname), d in zip(r["params"], declared):
                form = (d.group(1), d.group(3))
                if d.group(2) != cname or form != VBA_FORM[ctype]:
                    errors.append(f"{where}: {d.group(0)} for {ctype} {cname}")
                pushed += PUSHED.get(form, 0)
            if pushed != r["bytes"]:
                errors.append(f"{where}: pushes {pushed} bytes, the routine pops {r['bytes']}")
    if len(sys.argv) > 3:
        table = {}
        for line in open(sys.argv[3]):
            ordinal, name = line.split()
            table[name] = int(ordinal)
        for r in routines:
            if table.get(r["name"]) != r["ordinal"]:
                errors.append(f"{r['name']}: exported at {table.get(r['name'])}, "
                              f"not at ordinal {r['ordinal']}")
    for e in errors:
        print(e)
    if errors:
        return 1
    print(f"{len(routines)} routines declared in both branches, as the export list has them")
    return 0


if __name__ == "__main__":
    sys.exit(main())
