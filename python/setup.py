"""Builds the extension orvane._orvane with the project's own CMake build:
the library's sources, flags and kernel flags, and the binding (see
python/CMakeLists.txt).  Needs cmake, a C++17 compiler, the Python headers
and numpy; the sources of the whole project (this folder's parent, or
ORVANE_SOURCE_DIR).  ORVANE_PYTHON_BUILD_DIR names a CMake build folder to
keep between builds."""
import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = pathlib.Path(os.environ.get("ORVANE_SOURCE_DIR") or HERE.parent).resolve()


def version():
    cmake = SOURCE / "CMakeLists.txt"
    if not cmake.is_file():
        sys.exit(f"orvane: the project's sources are not at {SOURCE}: build from the source "
                 "tree's python/ folder, or set ORVANE_SOURCE_DIR")
    return re.search(r"project\(Orvane VERSION ([0-9.]+)", cmake.read_text()).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        if os.name == "nt":
            sys.exit("orvane: the extension is built on Linux only; on Windows, call Orvane.dll "
                     "(see the project's README)")
        build = pathlib.Path(os.environ.get("ORVANE_PYTHON_BUILD_DIR")
                             or pathlib.Path(self.build_temp, "cmake")).resolve()
        generator = ["-G", "Ninja"] if shutil.which("ninja") else []
        subprocess.check_call(["cmake", "-S", str(SOURCE), "-B", str(build), *generator,
                               "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DORVANE_BUILD_PYTHON=ON",
                               "-DORVANE_BUILD_TESTS=OFF", "-DORVANE_BUILD_EXAMPLES=OFF",
                               f"-DPython3_EXECUTABLE={sys.executable}"])
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(min(os.cpu_count() or 1, 8))
        subprocess.check_call(["cmake", "--build", str(build), "--target", "orvane_python",
                               "-j", jobs])
        built = sorted((build / "python" / "orvane").glob("_orvane*.so"))
        if len(built) != 1:
            sys.exit(f"orvane: expected one extension in {build}/python/orvane, found {built}")
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built[0], target)


setup(version=version(), ext_modules=[Extension("orvane._orvane", sources=[])],
      cmdclass={"build_ext": CMakeBuild})
