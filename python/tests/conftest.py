"""What the tests compare the package with: zandrel-cli of the same build
(ZANDREL_CLI, or build/native/cli/zandrel-cli of the source folder)."""

import csv
import io
import json
import os
import pathlib
import subprocess

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]


@pytest.fixture(scope="session")
def cli():
    path = os.environ.get("ZANDREL_CLI",
                          str(ROOT / "build/native/cli/zandrel-cli"))
    if not os.access(path, os.X_OK):
        pytest.skip(f"no zandrel-cli at {path}")

    class Cli:
        def run(self, args, stdin=b""):
            return subprocess.run([path, *args], input=stdin,
                                  capture_output=True, check=False)

        def json(self, page, command, fields, *flags):
            args = [page] + ([command] if command else [])
            args += [f"--{name}={text}" for name, text in fields.items()]
            run = self.run(args + ["--json", *flags])
            assert run.returncode in (0, 1), run.stderr
            return json.loads(run.stdout)

        def csv(self, args, stdin=b"", delimiter=","):
            """The header and rows zandrel-cli writes, and its status."""
            run = self.run(args, stdin)
            assert run.returncode in (0, 1), run.stderr.decode()
            text = run.stdout.decode("utf-8")
            rows = list(csv.reader(io.StringIO(text, newline=""),
                                   delimiter=delimiter))
            return rows[0], rows[1:]

    return Cli()


def frame_rows(result):
    """A result's header and rows of texts, for a frame or a dict."""
    if isinstance(result, dict):
        names = list(result)
        return names, [list(row) for row in zip(*result.values())]
    return list(result.columns), result.values.tolist()
