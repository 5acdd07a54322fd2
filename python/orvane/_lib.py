"""Loading liborvane and calling it so that a refusal becomes an exception.

The library returns no status: a refused request shows its notice and
returns.  On Linux the notice is a box that waits for Enter when standard
input and standard error are both terminals, and otherwise one line
"DLL_Error: <text>" written to descriptor 2.  Around every call that can
refuse, descriptor 2 is pointed at a private in-memory file: the library is
then never at a terminal (so it never waits), its line is read back from the
file instead of reaching the user, and the text names the exception.
"""
import ctypes
import os
import sys
import threading
from ctypes import c_char_p, c_double, c_int32, c_void_p
from pathlib import Path

from ._errors import REFUSALS

_P, _I, _D, _F = c_void_p, c_int32, c_double, c_char_p

# name: (argument types, result type), in the header's parameter order.
PROTOTYPES = {
    "MIni": ((_P, _I, _I, _P), None),
    "MCpy": ((_F, _D, _P, _I, _I, _P), None),
    "MCpyBlock": ((_F, _D, _P, _I, _I, _I, _P, _I), None),
    "MSum": ((_F, _D, _P, _I, _I, _P), None),
    "MVMul": ((_F, _D, _P, _I, _I, _P, _D, _P), None),
    "MMMul": ((_F, _D, _P, _I, _I, _P, _I, _D, _P), None),
    "LSolve": ((_F, _P, _I, _P), None),
    "LPolyFit": ((_P, _P, _I, _P, _I), None),
    "VCpy": ((_D, _P, _P, _I), None),
    "VSwap": ((_P, _P, _I), None),
    "VProd": ((_P, _P, _I), _D),
    "VProdT": ((_D, _P, _I, _P, _I, _P), None),
    "VNorm1": ((_P, _I), _D),
    "VNormMax": ((_P, _I), _D),
    "VPolyVal": ((_P, _I, _P, _I, _P), None),
    "VIni": ((_P, _I, _D, _D), None),
    "VSin": ((_P, _I, _P), None),
    "VCos": ((_P, _I, _P), None),
    "VSum": ((_D, _P, _I, _P), None),
}

# The routines that never show a notice are called directly.
REFUSING = {"MCpy", "MCpyBlock", "MSum", "MVMul", "MMMul", "LSolve", "LPolyFit"}

_WINDOWS = os.name == "nt"
if not _WINDOWS:
    import fcntl
_NAME = "Orvane.dll" if _WINDOWS else "liborvane.so.1"


def _library_path():
    """ORVANE_LIBRARY, else the source tree's build folder, else the loader's
    search (an installed liborvane.so.1, or Orvane.dll beside the host)."""
    chosen = os.environ.get("ORVANE_LIBRARY")
    if chosen:
        return chosen
    tree = Path(__file__).resolve().parent.parent.parent
    built = tree / "build" / ("bin/Orvane.dll" if _WINDOWS else "src/liborvane.so")
    if (tree / "include" / "ORVANE.h").is_file() and built.is_file():
        return str(built)
    return _NAME


def _load():
    path = _library_path()
    try:
        # 32-bit Windows exports the routines with the system (stdcall)
        # convention; elsewhere it is the platform's C convention.
        if _WINDOWS and ctypes.sizeof(c_void_p) == 4:
            lib = ctypes.WinDLL(path)
        else:
            lib = ctypes.CDLL(path)
    except OSError as e:
        raise ImportError(
            f"orvane: cannot load {path} ({e}); install the library "
            "(cmake --install build, or the liborvane1 package), build it in "
            "the source tree (cmake --build build), or set ORVANE_LIBRARY to "
            "its path") from e
    for name, (args, result) in PROTOTYPES.items():
        f = getattr(lib, name)
        f.argtypes = args
        f.restype = result
    return lib, path


LIB, PATH = _load()

_NOTICES = [(f"DLL_Error: {cls.text}\n".encode(), cls) for cls in REFUSALS]

# Descriptor 2 belongs to the whole process, so one call at a time may have
# it pointed at the sink.
_lock = threading.Lock()
_sink = None


def _new_sink():
    try:
        fd = os.memfd_create("orvane-notice", os.MFD_CLOEXEC)
    except (AttributeError, OSError):
        import tempfile
        with tempfile.TemporaryFile() as f:
            fd = os.dup(f.fileno())
    if fd > 2:
        return fd
    # With a standard descriptor closed the file would take its number.
    try:
        return fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 3)
    finally:
        os.close(fd)


def _forget_sink():
    # A child of fork() shares the parent's file offset: it makes its own.
    global _sink, _lock
    _sink = None
    _lock = threading.Lock()


if hasattr(os, "register_at_fork"):
    os.register_at_fork(after_in_child=_forget_sink)


def _write_all(fd, data):
    while data:
        try:
            data = data[os.write(fd, data):]
        except OSError:
            return


def _captured(f, args):
    """Calls f with descriptor 2 pointed at the sink; returns the result and
    whatever reached descriptor 2 meanwhile."""
    global _sink
    with _lock:
        if _sink is None:
            _sink = _new_sink()
        try:
            sys.stderr.flush()
        except (AttributeError, OSError, ValueError):
            pass
        try:
            # Above the standard descriptors, which may be closed.
            saved = fcntl.fcntl(2, fcntl.F_DUPFD_CLOEXEC, 3)
        except OSError:
            saved = None  # descriptor 2 was closed, and will be again
        try:
            os.dup2(_sink, 2)
            try:
                result = f(*args)
            finally:
                if saved is None:
                    os.close(2)
                else:
                    os.dup2(saved, 2)
        finally:
            if saved is not None:
                os.close(saved)
        size = os.lseek(_sink, 0, os.SEEK_END)
        if size == 0:
            return result, b""
        written = os.pread(_sink, size, 0)
        os.ftruncate(_sink, 0)
        os.lseek(_sink, 0, os.SEEK_SET)
    return result, written


def call(name, *args):
    """Calls the routine `name`; raises the matching OrvaneError when the
    library refused the request."""
    f = getattr(LIB, name)
    if _WINDOWS or name not in REFUSING:
        return f(*args)
    result, written = _captured(f, args)
    if not written:
        return result
    refusal = None
    for line, cls in _NOTICES:
        at = written.find(line)
        if at >= 0:
            refusal = refusal or cls
            written = written[:at] + written[at + len(line):]
    # Other threads may have written to descriptor 2 while it was ours:
    # their bytes go on to where they were meant to go.
    if written:
        _write_all(2, written)
    if refusal is not None:
        raise refusal()
    return result
