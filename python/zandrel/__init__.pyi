# Type stubs of the zandrel package. The fields of each page are keyword
# arguments named as zandrel-cli's options with "_" for "-"; pages() lists
# them from the calculator's definitions.
import os
from typing import IO, Any, Dict, List, Literal, Mapping, Optional, Sequence, Tuple, TypedDict, Union, overload

__version__: str

class UsageError(ValueError): ...

FieldValue = Union[str, int, float, None]
Delimiter = Literal[",", ";", "|", "\t", "tab"]
Sweep = Union[str, Tuple[str, float, float, float]]
TableData = Union[
    "pandas.DataFrame",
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

class FieldInfo(TypedDict):
    name: str
    keyword: str
    label: str
    unit: str
    example: str
    may_be_empty: bool

class CommandInfo(TypedDict):
    name: str
    caption: str
    reads: List[str]
    readers: List[Literal["quantity", "plain"]]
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

def calculate(
    page: str,
    command: str = "",
    /,
    *,
    as_typed: bool = False,
    decimal_comma: bool = False,
    decimal_point: bool = False,
    **fields: FieldValue,
) -> Result: ...

def table(
    page: str,
    command: str = "",
    data: Optional[TableData] = None,
    /,
    *,
    keep: Union[str, Sequence[str], None] = None,
    rename: Optional[Mapping[str, str]] = None,
    delimiter: Delimiter = ",",
    decimal_comma: bool = False,
    decimal_point: bool = False,
    as_typed: bool = False,
    jobs: Optional[int] = None,
    sweep: Optional[Sweep] = None,
    numbers: bool = False,
    summary: bool = False,
    **fields: FieldValue,
) -> Any: ...

def staffing(
    day: TableData,
    /,
    *,
    summary: bool = False,
    keep: Union[str, Sequence[str], None] = None,
    rename: Optional[Mapping[str, str]] = None,
    delimiter: Delimiter = ",",
    decimal_comma: bool = False,
    decimal_point: bool = False,
    as_typed: bool = False,
    jobs: Optional[int] = None,
    numbers: bool = False,
    **fields: FieldValue,
) -> Any: ...
