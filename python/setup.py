"""Builds the zandrel package: the extension module with CMake from the
sources around this folder (the same flags as every other build of the
calculator) and the type stubs from its pages, the Python files as they
are.

    python3 -m venv ~/zandrel-env
    ~/zandrel-env/bin/pip install --no-build-isolation ./python
    ~/zandrel-env/bin/pip wheel --no-build-isolation --no-deps ./python -w dist
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent
VERSION = re.search(r"project\(Zandrel VERSION ([0-9.]+)",
                    (ROOT / "CMakeLists.txt").read_text()).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = ROOT / "build" / "python-package"
        configure = ["cmake", "-S", str(ROOT), "-B", str(build),
                     "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                     "-DZANDREL_BUILD_TESTS=OFF", "-DZANDREL_BUILD_CLI=OFF",
                     "-DZANDREL_BUILD_BENCH=OFF",
                     f"-DPython3_EXECUTABLE={sys.executable}"]
        if shutil.which("ninja") and not (build / "CMakeCache.txt").exists():
            configure += ["-G", "Ninja"]
        subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build), "--target",
                        "python_package",
                        "-j", str(os.cpu_count() or 1)], check=True)
        built = next((build / "python" / "site" / "zandrel").glob("_zandrel*"))
        target = pathlib.Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)
        # The type stubs the build wrote from the module's pages.
        shutil.copyfile(built.with_name("__init__.pyi"),
                        target.with_name("__init__.pyi"))


setup(
    version=VERSION,
    packages=["zandrel"],
    package_data={"zandrel": ["py.typed"]},
    ext_modules=[Extension("zandrel._zandrel", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
)
