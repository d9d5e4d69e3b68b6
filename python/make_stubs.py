"""Writes the type stubs of the zandrel package (__init__.pyi) from the pages
the built extension module holds, so an IDE knows every page's commands and
keywords, and a page added to the calculator's definitions is in the stubs
at the next build.

    python3 python/make_stubs.py build/native/python/site/zandrel OUT.pyi

gives, for erlang-b, among the overloads of calculate():

    @overload
    def calculate(
        page: Literal["erlang-b"],
        command: Literal["blocking", "lines", "traffic"],
        /,
        *,
        as_typed: bool = ...,
        decimal_comma: bool = ...,
        decimal_point: bool = ...,
        traffic: FieldValue = ...,
        lines: FieldValue = ...,
        desired: FieldValue = ...,
    ) -> Result: ...

The tests compare the stubs a build ships with the text stubs_text() gives
for the module they import.
"""

import sys

HEAD = '''\
# Type stubs of the zandrel package, written at build time from the pages
# of the calculator's definitions by python/make_stubs.py: do not edit. The
# fields of each page are keyword arguments named as zandrel-cli's options
# with "_" for "-"; pages() lists them with their units and ranges. A page
# named by a str variable needs Literal["erlang-b", ...] for a type checker
# to pick its overload.
import os
from typing import (IO, Any, Dict, List, Literal, Mapping, Optional,
                    Sequence, Tuple, TypedDict, Union, overload)

__version__: str

class UsageError(ValueError): ...

FieldValue = Union[str, int, float, None]
Delimiter = Literal[",", ";", "|", "\\t", "tab"]
Sweep = Union[str, Tuple[str, float, float, float]]
# A pandas DataFrame (Any: pandas need not be installed, nor typed), a dict
# of columns, a list of dicts, or CSV.
TableData = Union[
    Any,
    Mapping[str, Sequence[Any]],
    Sequence[Mapping[str, Any]],
    bytes,
    str,
    os.PathLike[str],
    IO[Any],
]

class Result(TypedDict):
    outputs: Dict[str, str]
    error: Optional[str]
    focus: Optional[str]

class RangeInfo(TypedDict):
    low: float
    low_included: bool
    high: float
    high_included: bool
    whole: bool
    text: str

class FieldInfo(TypedDict):
    name: str
    keyword: str
    label: str
    unit: str
    example: str
    may_be_empty: bool
    required: Optional[bool]
    about: Optional[str]
    range: Optional[RangeInfo]

class CommandInfo(TypedDict):
    name: str
    caption: str
    reads: List[str]
    readers: List[Literal["quantity", "plain", "word"]]
    writes: List[str]

class OutputInfo(TypedDict):
    name: str
    label: str

class PageInfo(TypedDict):
    name: str
    title: str
    staffing: bool
    fields: List[FieldInfo]
    commands: List[CommandInfo]
    outputs: List[OutputInfo]

def pages() -> List[PageInfo]: ...
'''

READING = ["as_typed: bool = ...", "decimal_comma: bool = ...",
           "decimal_point: bool = ..."]
TABLE_OPTIONS = [
    "keep: Union[str, Sequence[str], None] = ...",
    "rename: Optional[Mapping[str, str]] = ...",
    "delimiter: Delimiter = ...",
    "decimal_comma: bool = ...",
    "decimal_point: bool = ...",
    "as_typed: bool = ...",
    "jobs: Optional[int] = ...",
    "numbers: bool = ...",
]


def literal(names):
    return "Literal[" + ", ".join(f'"{name}"' for name in names) + "]"


def function(name, positional, keywords, result, overload=True):
    lines = ["@overload"] if overload else []
    lines.append(f"def {name}(")
    lines += [f"    {part}," for part in positional]
    lines.append("    /,")
    lines.append("    *,")
    lines += [f"    {part}," for part in keywords]
    lines.append(f") -> {result}: ...")
    return "\n".join(lines) + "\n"


def field_keywords(page):
    return [f"{field['keyword']}: FieldValue = ..." for field in page["fields"]]


def command_literal(page):
    names = [command["name"] for command in page["commands"]]
    if page["staffing"]:
        names = ["", page["name"]]
        return f"command: {literal(names)} = ..."
    return f"command: {literal(names)}"


def stubs_text(catalogue):
    """The stubs for the pages of catalogue (_zandrel.catalogue())."""
    parts = [HEAD]
    for page in catalogue:
        parts.append(function(
            "calculate",
            [f"page: {literal([page['name']])}", command_literal(page)],
            READING + field_keywords(page), "Result"))
    for page in catalogue:
        parts.append(function(
            "table",
            [f"page: {literal([page['name']])}", command_literal(page),
             "data: Optional[TableData] = ..."],
            TABLE_OPTIONS + ["sweep: Optional[Sweep] = ...",
                             "summary: bool = ..."] + field_keywords(page),
            "Any"))
    for page in catalogue:
        if page["staffing"]:
            parts.append(function(
                "staffing", ["day: TableData"],
                ["summary: bool = ..."] + TABLE_OPTIONS + field_keywords(page),
                "Any", overload=False))
    return "\n".join(parts)


def main():
    module_dir, out = sys.argv[1], sys.argv[2]
    sys.path.insert(0, module_dir)
    import _zandrel
    with open(out, "w", encoding="utf-8") as file:
        file.write(stubs_text(_zandrel.catalogue()))


if __name__ == "__main__":
    main()
