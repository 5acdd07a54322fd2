"""The shared cases (tests/cases), as tests/csharp/export_cases.cpp wrote
every call they make against the shared library, replayed through
orvane.routines: the compiled copy of the routines must leave every array
with the same bits, return the same value and refuse with the same text."""
import os
import struct

import numpy as np
import pytest

import orvane

CASES = os.environ.get("ORVANE_TEST_CASES")


def read(path):
    calls, call = [], None
    with open(path) as f:
        for line in f:
            kind, _, rest = line.rstrip("\n").partition(" ")
            if kind == "call":
                name, _, case = rest.partition(" ")
                call = {"name": name, "case": case, "args": [], "before": [], "after": [],
                        "result": None, "notices": []}
            elif kind == "flag":
                call["args"].append(("flag", None if rest == "null" else
                                     b"" if rest == "-" else bytes.fromhex(rest)))
            elif kind == "double":
                call["args"].append(("double", struct.unpack("<d", bytes.fromhex(rest)[::-1])[0]))
            elif kind == "int":
                call["args"].append(("int", int(rest)))
            elif kind == "array":
                region, offset = map(int, rest.split())
                call["args"].append(("array", (region, offset)))
            elif kind in ("region", "after"):
                words = rest.split()
                values = words[1:] if kind == "region" else words[1:]
                call["before" if kind == "region" else "after"].append(
                    np.array([int(w, 16) for w in values], dtype=np.uint64))
            elif kind == "result":
                call["result"] = int(rest, 16)
            elif kind == "notice":
                call["notices"].append(rest)
            elif kind == "end":
                calls.append(call)
            else:
                raise ValueError(f"bad line {line!r}")
    return calls


@pytest.fixture(scope="module")
def calls():
    if not CASES or not os.path.isfile(CASES):
        pytest.fail("ORVANE_TEST_CASES names no exported cases (the cases_export test writes them)")
    return read(CASES)


def replay(call):
    # One spare element, so that an empty region still has an address.
    regions = [np.concatenate([b, np.zeros(1, np.uint64)]).view(np.float64)
               for b in call["before"]]
    args = [regions[v[0]][v[1]:] if k == "array" else v for k, v in call["args"]]
    notices, result = [], None
    try:
        result = getattr(orvane.routines, call["name"])(*args)
    except orvane.OrvaneError as e:
        notices.append(str(e))
        assert orvane._errors.BY_CODE[e.code or 0] is type(e)
    return regions, result, notices


def test_every_call_of_the_shared_cases(calls):
    failures, names = [], set()
    for call in calls:
        names.add(call["name"])
        regions, result, notices = replay(call)
        where = f"{call['case']}: {call['name']}"
        for i, after in enumerate(call["after"]):
            got = regions[i][:len(after)].view(np.uint64)
            if not np.array_equal(got, after):
                failures.append(f"{where}: region {i} differs at {np.flatnonzero(got != after)[:5]}")
        if call["result"] is not None:
            got = struct.unpack("<Q", struct.pack("<d", result))[0]
            if got != call["result"]:
                failures.append(f"{where}: result {got:016x}, want {call['result']:016x}")
        if notices != call["notices"]:
            failures.append(f"{where}: notices {notices}, want {call['notices']}")
    assert failures == []
    assert names == {name for name in dir(orvane.routines) if name[0].isupper()}
    assert calls


def test_the_routines_check_what_they_are_given():
    r = orvane.routines
    a, short = np.zeros(6), np.zeros(5)
    frozen = np.zeros(6)
    frozen.flags.writeable = False
    for request, error in [
        (lambda: r.MCpy(b"N", 1.0, a, 2, 3, short), ValueError),           # pdDest too short
        (lambda: r.MCpy(b"N", 1.0, short, 2, 3, a), ValueError),           # pdMat too short
        (lambda: r.MCpy(b"N", 1.0, a, 2, 3, frozen), ValueError),          # read-only destination
        (lambda: r.MCpy(b"N", 1.0, a, 2, 3, a[::-1]), TypeError),          # not C-contiguous
        (lambda: r.MCpy(b"N", 1.0, a, 2, 3, a.astype(np.float32)), TypeError),
        (lambda: r.MCpy(b"N", 1.0, a, 2**31, 3, a), ValueError),           # beyond 32 bits
        (lambda: r.MCpy(b"N", 1.0, a, True, 3, a), TypeError),
        (lambda: r.MCpy(1, 1.0, a, 2, 3, a), TypeError),                   # flag not a string
        (lambda: r.MCpy(b"N", 1.0, a, 2, 3), TypeError),                   # too few arguments
        (lambda: r.MCpy(b"N", 2**53 + 1, a, 2, 3, np.zeros(6)), ValueError),
        (lambda: r.MCpyBlock(b"T", 1.0, a, 2, 2, 3, short, 2), ValueError),
        (lambda: r.MIni(a, 1, 6, np.zeros(4)), ValueError),                # pdVet too short for MIni
        (lambda: r.LPolyFit(a, a, 6, np.zeros(2), 2), ValueError),         # pdPoly too short
    ]:
        with pytest.raises(error):
            request()
    assert (a == 0).all() and (short == 0).all()
    # Negative dimensions address nothing, as the library says; the same
    # array for source and destination is the library's refusal.
    r.VCpy(2.0, short, short, -4)
    with pytest.raises(orvane.SameArrayError):
        r.MCpy(b"N", 1.0, a, 2, 3, a)
    r.MIni(a, 1, 6, np.ones(5))
    assert list(a) == [1.0, 0.0, 1.0, 0.0, 1.0, 0.0]
