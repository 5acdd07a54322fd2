#!/usr/bin/env python3
"""Checks the VBA module against the export list, since VBA cannot run here.

    check_vba.py Orvane.bas orvane.exports Orvane.cs [exports-windows.txt]

The declarations: every routine of the list declared Private, as
Native<name> with Alias "<name>", exactly once in each branch (#If VBA7
with PtrSafe, #Else without), in ordinal order, with the ordinal and byte
count its comment states, Lib "Orvane.dll", Sub or Function As Double by its
result, and each parameter in order with the list's name and the VBA form
of its type (an array's address ByVal As LongPtr, or As Long before VBA7).
The bytes a 32-bit VBA caller pushes for the declared parameters (Double 8,
the rest 4) must be the routine's __stdcall byte count, or the stack would
be unbalanced after every call.  With the DLL's export table (ordinal and
name per line) the names must also be exported at those ordinals.

The wrappers: one Public routine per export with the list's parameters
(arrays as name() As Double), whose body checks every dimension not to be
negative, then makes the same checks as the C# class's routine of that name
(which run under mono against the library), with a length check of every
array and a check of every flag, and last calls its declaration with the
arguments in order, each array as the address of its first element.

And what VBA's compiler would refuse under Option Explicit: every name used
is declared (a procedure, a constant, a parameter or local of the procedure,
a label, or VBA's own), and every call of the module's procedures passes as
many arguments as they take.  Lines must end in CRLF, which the VBA
editor's import needs.
"""
import re
import sys

DECLARED_FORM = {
    "double": "ByVal {} As Double",
    "int32_t": "ByVal {} As Long",
    "const char *": "ByVal {} As String",
    "double *": "ByVal {} As {ptr}",
    "const double *": "ByVal {} As {ptr}",
}
WRAPPER_FORM = {
    "double": "ByVal {} As Double",
    "int32_t": "ByVal {} As Long",
    "const char *": "ByVal {} As String",
    "double *": "{}() As Double",
    "const double *": "{}() As Double",
}
PUSHED = {"Double": 8, "Long": 4, "LongPtr": 4, "String": 4}
POINTER = {"VBA7": "LongPtr", "old": "Long"}

EXPORT = re.compile(r"^(\d+)\s+(\w+)\s+(\d+)\s+(void|double)\s+\((.*)\)\s*$")
PARAM = re.compile(r"^\s*(const char \*|const double \*|double \*|int32_t|double)\s*(\w+)\s*$")
DECLARE = re.compile(
    r'^(Public|Private) Declare (PtrSafe )?(Sub|Function) (\w+) Lib "([^"]+)" Alias "(\w+)" '
    r"\((.*)\)( As Double)? ' ordinal (\d+), (\d+) bytes of arguments on 32-bit Windows$")
DECLARED_PARAM = re.compile(r"^ByVal (\w+) As (\w+)$")
PROCEDURE = re.compile(r"^(Public|Private) (Sub|Function) (\w+)\((.*)\)( As \w+)?$")
CS_ROUTINE = re.compile(r"^    public static (?:void|double) (\w+)\((.*)\)$")
IDENTIFIER = re.compile(r"(?<![.\w])([A-Za-z_]\w*\$?)")

# VBA's keywords and the functions of its library that the module uses.
VBA_OWN = set("""Attribute VB_Name Option Explicit Private Public Declare PtrSafe Sub
    Function Lib Alias ByVal ByRef As Double Long LongPtr String Boolean If Then
    Else End Select Case Exit Dim Const On Error GoTo Do Loop And Or Not True False
    VBA7 Int CDbl Left$ LBound UBound VarPtr Err vbObjectError""".split())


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


def code_of(line, strings=False):
    """The line without its comment and, unless `strings`, with each string
    literal left as ""."""
    out, i = [], 0
    while i < len(line):
        c = line[i]
        if c == '"':
            j = line.index('"', i + 1)
            while line[j + 1:j + 2] == '"':  # "" inside a literal
                j = line.index('"', j + 2)
            out.append(line[i:j + 1] if strings else '""')
            i = j + 1
        elif c == "'":
            break
        else:
            out.append(c)
            i += 1
    return "".join(out).rstrip()


def split_arguments(text):
    """Top-level comma-separated parts of text."""
    parts, depth, start = [], 0, 0
    for i, c in enumerate(text):
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
        elif c == "," and depth == 0:
            parts.append(text[start:i].strip())
            start = i + 1
    last = text[start:].strip()
    if last or parts:
        parts.append(last)
    return parts


def logical_lines(raw):
    """The module's lines with continuations ( _) joined."""
    lines, pending = [], ""
    for line in raw.split("\r\n"):
        if line.endswith(" _"):
            pending += line[:-2] + " "
            continue
        lines.append(pending + line)
        pending = ""
    return lines


def cs_checks(path):
    """The checks of each C# routine on spans: the statements between its
    dimension checks and its call of the library, as (helper, arguments)."""
    checks, name, body = {}, None, None
    for line in open(path):
        line = line.rstrip("\n")
        m = CS_ROUTINE.match(line)
        if m and "Span<double>" in m.group(2):
            name, body = m.group(1), []
            continue
        if body is None:
            continue
        s = line.strip()
        if s == "}":
            checks[name], body = body, None
        elif s not in ("{",) and not s.startswith(("NotNegative(", "Native.", "return Native.")):
            m = re.match(r"^(\w+)\((.*)\);$", s)
            body.append((m.group(1), m.group(2)) if m else (s, None))
    return checks


def main():
    bas_path, exports_path, cs_path = sys.argv[1:4]
    routines = exports(exports_path)
    raw = open(bas_path, "rb").read()
    errors = []
    if b"\n" in raw.replace(b"\r\n", b""):
        errors.append("a line does not end in CRLF")
    lines = logical_lines(raw.decode("ascii"))

    # Declarations, procedures and constants.
    branches = {"VBA7": [], "old": []}
    branch = None
    # name -> (kind, visibility, parameter names, body statements), each
    # statement as written and as code without strings
    procedures = {}
    constants = set()
    current = None
    for line in lines:
        code = code_of(line)
        if code == "#If VBA7 Then":
            branch = "VBA7"
        elif code == "#Else":
            branch = "old"
        elif code == "#End If":
            branch = None
        elif "Declare " in code:
            m = DECLARE.match(line)
            if not m:
                errors.append(f"unreadable declaration: {line}")
            elif branch is None:
                errors.append(f"declaration outside #If VBA7: {line}")
            else:
                branches[branch].append(m)
                procedures[m.group(4)] = ("Declare", m.group(1),
                                          [p.split()[1] for p in split_arguments(m.group(7))], [])
        elif code.startswith("Private Const "):
            constants.add(code.split()[2])
        elif PROCEDURE.match(code):
            m = PROCEDURE.match(code)
            if m.group(3) == current:
                continue  # the other branch's header of the same function
            params = [p.replace("ByVal ", "").replace("ByRef ", "").split()[0].rstrip("()")
                      for p in split_arguments(m.group(4))]
            current = m.group(3)
            procedures[current] = (m.group(2), m.group(1), params, [])
        elif current is not None and code in ("End Sub", "End Function"):
            current = None
        elif current is not None and code and not code.startswith("#"):
            procedures[current][3].append((code_of(line, strings=True).strip(), code.strip()))

    for branch, declares in branches.items():
        names = [m.group(4) for m in declares]
        if names != ["Native" + r["name"] for r in routines]:
            errors.append(f"{branch}: declares {names}, not Native<routine> in ordinal order")
            continue
        for r, m in zip(routines, declares):
            where = f"{branch} {m.group(4)}"
            if m.group(1) != "Private":
                errors.append(f"{where}: the declaration must be Private, under the checked wrapper")
            if bool(m.group(2)) != (branch == "VBA7"):
                errors.append(f"{where}: PtrSafe belongs to the VBA7 branch only")
            kind = "Function" if r["result"] == "double" else "Sub"
            if m.group(3) != kind or bool(m.group(8)) != (kind == "Function"):
                errors.append(f"{where}: should be a {kind}" +
                              (" As Double" if kind == "Function" else ""))
            if m.group(5) != "Orvane.dll" or m.group(6) != r["name"]:
                errors.append(f'{where}: Lib "{m.group(5)}" Alias "{m.group(6)}"')
            if int(m.group(9)) != r["ordinal"] or int(m.group(10)) != r["bytes"]:
                errors.append(f"{where}: comment names ordinal {m.group(9)}, {m.group(10)} bytes")
            declared = [DECLARED_PARAM.match(p) for p in split_arguments(m.group(7))]
            if None in declared or len(declared) != len(r["params"]):
                errors.append(f"{where}: parameters {m.group(7)}")
                continue
            pushed = 0
            for (ctype, cname), d in zip(r["params"], declared):
                want = DECLARED_FORM[ctype].format(cname, ptr=POINTER[branch])
                if d.group(0) != want:
                    errors.append(f"{where}: {d.group(0)} for {ctype} {cname}, not {want}")
                pushed += PUSHED.get(d.group(2), 0)
            if pushed != r["bytes"]:
                errors.append(f"{where}: pushes {pushed} bytes, the routine pops {r['bytes']}")

    # The wrappers, against the list and the C# class's checks.
    cs = cs_checks(cs_path)
    public = [n for n, p in procedures.items() if p[1] == "Public"]
    if public != [r["name"] for r in routines]:
        errors.append(f"public routines {public}, not the export list's in ordinal order")
    for r in routines:
        name = r["name"]
        if name not in procedures:
            continue
        kind, _, params, statements = procedures[name]
        body = [text for text, _ in statements]
        header = next(c for c in map(code_of, lines) if PROCEDURE.match(c) and
                      PROCEDURE.match(c).group(3) == name)
        m = PROCEDURE.match(header)
        want_kind = "Function" if r["result"] == "double" else "Sub"
        if kind != want_kind or (m.group(5) or "") != (" As Double" if want_kind == "Function" else ""):
            errors.append(f"{name}: should be a {want_kind}" +
                          (" As Double" if want_kind == "Function" else ""))
        want_params = [WRAPPER_FORM[t].format(n) for t, n in r["params"]]
        if split_arguments(m.group(4)) != want_params:
            errors.append(f"{name}: parameters ({m.group(4)}), not ({', '.join(want_params)})")
        dims = [f'NotNegative {n}, "{n}", "{name}"' for t, n in r["params"] if t == "int32_t"]
        if body[:len(dims)] != dims:
            errors.append(f"{name}: does not begin by checking {', '.join(dims)}")
        arguments = [f"First({n})" if t.endswith("*") and t != "const char *" else n
                     for t, n in r["params"]]
        call = (f"{name} = Native{name}({', '.join(arguments)})" if want_kind == "Function"
                else f"Native{name} {', '.join(arguments)}")
        if not body or body[-1] != call:
            errors.append(f"{name}: does not end with {call}")
        checks = []
        for statement in body[len(dims):-1]:
            sm = re.match(r'^(\w+) (.*), "' + name + '"$', statement)
            checks.append((sm.group(1), sm.group(2)) if sm else (statement, None))
        if checks != cs.get(name):
            errors.append(f"{name}: checks {checks}, the C# class's {cs.get(name)}")
        for t, n in r["params"]:
            if t == "const char *":
                if ("Flag", f'{n}, "{n}"') not in checks:
                    errors.append(f"{name}: the flag {n} is not checked")
            elif t.endswith("*") and [c for c, a in checks if c == "Holds" and
                                      a and split_arguments(a)[0] == n] == []:
                errors.append(f"{name}: the length of {n} is not checked")

    # What the compiler would refuse: undeclared names, wrong argument counts.
    for name, (kind, _, params, statements) in procedures.items():
        if kind == "Declare":
            continue
        known = VBA_OWN | set(procedures) | constants | set(params) | {name}
        body = [code for _, code in statements]
        for statement in body:
            if statement.startswith("Dim "):
                known |= {d.split()[0] for d in split_arguments(statement[4:])}
            elif re.match(r"^\w+:$", statement):
                known.add(statement[:-1])
        for statement in body:
            for ident in IDENTIFIER.findall(statement):
                if ident not in known:
                    errors.append(f"{name}: '{ident}' is not declared: {statement}")
            for callee, (ckind, _, cparams, _) in procedures.items():
                if callee == name and kind == "Function":
                    uses = []  # the function's own name is its result
                else:
                    uses = [split_arguments(a) for a in call_arguments(statement, callee)]
                for args in uses:
                    if len(args) != len(cparams):
                        errors.append(f"{name}: {callee} takes {len(cparams)} arguments, "
                                      f"given {len(args)}: {statement}")

    if len(sys.argv) > 4:
        table = {}
        for line in open(sys.argv[4]):
            ordinal, exported = line.split()
            table[exported] = int(ordinal)
        for r in routines:
            if table.get(r["name"]) != r["ordinal"]:
                errors.append(f"{r['name']}: exported at {table.get(r['name'])}, "
                              f"not at ordinal {r['ordinal']}")
    for e in errors:
        print(e)
    if errors:
        return 1
    print(f"{len(routines)} routines declared in both branches and wrapped with the C# class's "
          f"checks, as the export list has them")
    return 0


def call_arguments(statement, callee):
    """The argument texts of each call of callee in a statement: callee(...)
    in an expression, or callee a, b at the start of a statement."""
    found = []
    for m in re.finditer(r"(?<![.\w])" + re.escape(callee) + r"\b", statement):
        rest = statement[m.end():]
        if rest.startswith("("):
            depth = 0
            for i, c in enumerate(rest):
                depth += c == "("
                depth -= c == ")"
                if depth == 0:
                    found.append(rest[1:i])
                    break
        elif m.start() == 0 and not rest.lstrip().startswith("="):
            found.append(rest.strip())
    return found


if __name__ == "__main__":
    sys.exit(main())
