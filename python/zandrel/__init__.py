"""Zandrel for Python: the page commands and staffing of the Zandrel
calculator, digit for digit as zandrel-cli gives them, on single values and
on tables (pandas frames, dicts of columns, lists of dicts or CSV).

>>> import zandrel
>>> zandrel.calculate("erlang-b", "lines", traffic=10, desired=1)
{'outputs': {'blocking': '0.714', 'lines': '18'}, 'error': None, 'focus': 'traffic'}
>>> zandrel.table("erlang-b", "blocking", {"traffic": [10, 20]}, lines=15)
  traffic blocking error
0      10    3.650
1      20   33.000

Every page, command and field comes from the calculator's own definitions:
zandrel.pages() lists them. Fields are keyword arguments named as
zandrel-cli's options with "_" for "-" (hold_time=180). A number becomes
the plain decimal text its field reads whole (1e-7 is "0.0000001"); a text
is passed as it is. Texts are read strictly, as zandrel-cli reads them;
as_typed=True reads them as the calculator's window does.
"""

import io as _io
import json as _json
import numbers as _numbers
import os as _os

from . import _zandrel

try:
    import numpy as _np
except ImportError:  # the package runs on plain lists without it
    _np = None
try:
    import pandas as _pd
except ImportError:
    _pd = None

__version__ = _zandrel.__version__
__all__ = ["calculate", "table", "staffing", "pages", "UsageError",
           "__version__"]

UsageError = _zandrel.UsageError
UsageError.__module__ = "zandrel"
UsageError.__doc__ = (
    "A call that cannot be made: an unknown page, command, field or option, "
    "a missing field, or a table whose columns do not fit the command. "
    "A ValueError.")

_CATALOGUE = _zandrel.catalogue()
_PAGES = {page["name"]: page for page in _CATALOGUE}
_DELIMITERS = {",": ",", ";": ";", "|": "|", "\t": "\t", "tab": "\t"}
_MAX_JOBS = 1024


def pages():
    """The pages, each with its commands, fields and outputs.

    A list of dicts: name, title, staffing (whether it is the staffing page,
    whose one command needs no name), fields, commands and outputs.

    A field: name, keyword, label, unit, example, may_be_empty; for
    staffing's inputs also required, about and range (low, low_included,
    high, high_included, whole, and text, the range in a message's words)
    and words (a word input's words: service_level_of's offered and
    answered; [] for a number), None for the other pages' fields. A
    command: name, caption, reads (the keywords it reads), readers
    ("quantity" for a field that takes an exponent, "plain" for one that
    does not, "word" for one that takes words, named by its range's text)
    and writes (the outputs it writes).
    An output: name, label.

    >>> [page["name"] for page in zandrel.pages()]
    ['erlang-b', 'extended-erlang-b', 'erlang-c', 'engset', 'finite-queue', 'staffing']
    """
    return _json.loads(_json.dumps(_CATALOGUE))


def _number_text(keyword, value, decimal_comma):
    text = _zandrel.number_text(float(value))
    if not text:
        raise ValueError(
            f"{keyword}: {value!r} has no decimal text that a field reads as it")
    return text.replace(".", ",") if decimal_comma else text


def _field_text(keyword, value, decimal_comma):
    if isinstance(value, str):
        return value
    if isinstance(value, bool):
        raise TypeError(f"{keyword} is a number or a text, not {value!r}")
    if isinstance(value, _numbers.Integral):
        return str(int(value))
    if isinstance(value, _numbers.Real):
        return _number_text(keyword, value, decimal_comma)
    raise TypeError(
        f"{keyword} is a number or a text, not {type(value).__name__}")


def _field_pairs(fields, decimal_comma):
    return [(keyword, _field_text(keyword, value, decimal_comma))
            for keyword, value in fields.items() if value is not None]


def _flag(name, value):
    if not isinstance(value, bool):
        raise TypeError(f"{name} is True or False, not {value!r}")
    return value


def _rules(as_typed, decimal_comma, decimal_point):
    as_typed = _flag("as_typed", as_typed)
    decimal_comma = _flag("decimal_comma", decimal_comma)
    decimal_point = _flag("decimal_point", decimal_point)
    if decimal_comma and decimal_point:
        raise UsageError(
            "only one of decimal_comma and decimal_point may be True")
    return as_typed, decimal_comma, decimal_point


def calculate(page, command="", /, *, as_typed=False, decimal_comma=False,
              decimal_point=False, **fields):
    """One press of a page's button: the outputs, error and focus.

    Gives the dict of zandrel-cli PAGE COMMAND --json: outputs (each output
    written, by name, as the calculator shows it), error (the message the
    calculator shows, or a refused text's reason; None when there is none)
    and focus (the field the cursor ends in, or None).

    page and command are zandrel-cli's names; staffing has one command, and
    needs none. Each field is a keyword (the field's name with "_" for "-");
    a number becomes its plain decimal text, a text goes as it is, None
    leaves the field out. Read strictly by default: a text the field does
    not read whole, an empty or missing field and a negative value are
    refused in error. as_typed=True reads every text as the window does
    ("10abc" is 10, a missing field is empty). decimal_comma=True reads
    "1,5" as 1.5 and writes the outputs with a comma; decimal_point=True
    says outright that "1.234" is 1.234.

    Raises UsageError for an unknown page, command or keyword and for a
    field that the command needs and that is not given.

    >>> zandrel.calculate("erlang-b", "blocking", traffic=1e19, lines=5)
    {'outputs': {}, 'error': 'Offerd Traffic Overflow.', 'focus': 'traffic'}
    """
    as_typed, decimal_comma, decimal_point = _rules(
        as_typed, decimal_comma, decimal_point)
    text = _zandrel.calculate(str(page), str(command),
                              _field_pairs(fields, decimal_comma), as_typed,
                              decimal_comma, decimal_point)
    return _json.loads(text)


# Tables.

def _is_frame(data):
    return _pd is not None and isinstance(data, _pd.DataFrame)


def _missing_values():
    if _pd is None:
        return ()
    return (_pd.NA, _pd.NaT)


def _column_values(values):
    """A column as the engine takes it: float64 or int64 arrays as they are,
    anything else as a sequence of objects."""
    if _pd is not None and isinstance(values, (_pd.Series, _pd.Index)):
        if isinstance(values.dtype, _np.dtype) and values.dtype.kind in "fiu":
            values = values.to_numpy()
        else:
            values = values.to_numpy(dtype=object)
    if _np is not None and isinstance(values, _np.ndarray):
        if values.ndim != 1:
            raise UsageError("a column has one dimension")
        kind = values.dtype.kind
        if kind == "f":
            return _np.ascontiguousarray(values, dtype=_np.float64)
        if kind == "i" or (kind == "u" and values.dtype.itemsize < 8):
            return _np.ascontiguousarray(values, dtype=_np.int64)
        if kind in "mM":
            return [None if _np.isnat(v) else str(v) for v in values]
        return values.astype(object)
    if isinstance(values, (str, bytes)) or not hasattr(values, "__len__"):
        raise UsageError("a column is a list or an array of cells")
    return list(values)


def _frame_columns(data):
    """The header and columns of a frame, a dict of columns or a list of
    dicts; with the index to give the result, or None."""
    if _is_frame(data):
        header = [str(name) for name in data.columns]
        columns = [_column_values(data.iloc[:, i])
                   for i in range(data.shape[1])]
        return header, columns, data.index
    if isinstance(data, dict):
        header = [str(name) for name in data]
        return header, [_column_values(values) for values in data.values()], None
    rows = list(data)
    header = []
    seen = set()
    for row in rows:
        if not isinstance(row, dict):
            raise UsageError("a table's rows are dicts of column names to cells")
        for name in row:
            if name not in seen:
                seen.add(name)
                header.append(name)
    columns = [[row.get(name) for row in rows] for name in header]
    return [str(name) for name in header], columns, None


def _csv_bytes(data):
    """The bytes of CSV given as bytes, text with a line break, a path or a
    file; None for data that is not CSV."""
    if isinstance(data, (bytes, bytearray, memoryview)):
        return bytes(data)
    if isinstance(data, str) and ("\n" in data or "\r" in data):
        return data.encode("utf-8", "surrogateescape")
    if isinstance(data, (str, _os.PathLike)):
        with open(data, "rb") as file:
            return file.read()
    if isinstance(data, _io.IOBase) or hasattr(data, "read"):
        content = data.read()
        return content.encode("utf-8") if isinstance(content, str) else content
    return None


def _sweep_text(sweep, decimal_comma):
    if isinstance(sweep, str):
        return sweep
    try:
        keyword, start, stop, step = sweep
    except (TypeError, ValueError):
        raise UsageError(
            "sweep is (keyword, from, to, step) or \"keyword=FROM:TO:STEP\"")
    texts = [_field_text(f"sweep {keyword}", value, False)
             for value in (start, stop, step)]
    return f"{keyword}=" + ":".join(texts)


def _keep_names(keep):
    if keep is None:
        return []
    if isinstance(keep, str):
        return [keep]
    return [str(name) for name in keep]


def _renames(rename):
    if rename is None:
        return []
    if not isinstance(rename, dict):
        raise UsageError("rename is a dict of column names to field names")
    return [(str(old), str(new)) for old, new in rename.items()]


def _delimiter(delimiter):
    if delimiter not in _DELIMITERS:
        raise UsageError("delimiter is one of \",\", \";\", \"|\" or \"\\t\"")
    return _DELIMITERS[delimiter]


def _jobs(jobs):
    if jobs is None:
        return 0
    if (isinstance(jobs, bool) or not isinstance(jobs, _numbers.Integral)
            or not 1 <= jobs <= _MAX_JOBS):
        raise UsageError(
            f"jobs is a whole number from 1 to {_MAX_JOBS}, not {jobs!r}")
    return int(jobs)


def _number_column(packed):
    if _np is not None:
        return _np.frombuffer(packed, dtype=_np.float64).copy()
    import array
    values = array.array("d")
    values.frombytes(packed)
    return values.tolist()


def _result(run, index):
    names = run["names"]
    columns = run["columns"]
    for i in run["numbers"]:
        columns[i] = _number_column(columns[i])
    if _pd is None:  # texts as lists, whether NumPy filled them or not
        return {name: column.tolist() if getattr(column, "dtype", None) == object
                else column for name, column in zip(names, columns)}
    arrays = {}
    for i, column in enumerate(columns):
        if isinstance(column, list):
            array = _np.empty(len(column), dtype=object)
            array[:] = column
            column = array
        arrays[i] = column
    frame = _pd.DataFrame(arrays, index=index, copy=False)
    frame.columns = names
    return frame


def table(page, command="", data=None, /, *, keep=None, rename=None,
          delimiter=",", decimal_comma=False, decimal_point=False,
          as_typed=False, jobs=None, sweep=None, numbers=False,
          summary=False, **fields):
    """A command run on every row of a table: zandrel-cli PAGE COMMAND --csv.

    data is a pandas DataFrame, a dict of columns (lists or NumPy arrays), a
    list of dicts, or CSV: bytes, a text with a line break, a path or an
    open file. Its columns are the fields (by name or label, in any case,
    as zandrel-cli reads a header) and the columns of keep, carried
    unchanged; rename={"AHT (s)": "aht"} reads a column as a field. Each
    keyword field gives every row the same text. Without data, sweep=
    ("traffic", 1, 30, 1) or "traffic=1:30:1" makes a row for each value.

    Gives a DataFrame (a dict of columns without pandas): the input columns,
    each output of the command and "error", with the texts of zandrel-cli's
    CSV; a frame's index is kept, and every row of a frame or dict gives one
    row. numbers=True gives the outputs as float64 (NaN where a row has an
    error). A row that cannot be computed carries its message in "error" and
    never raises; a table that cannot run raises UsageError.

    Rows are computed on jobs threads (every CPU the process may use when
    None), without the GIL; Ctrl+C stops the table. delimiter is the CSV's
    (",", ";", "|" or "\\t"); decimal_comma, decimal_point and as_typed read
    as calculate() does. summary=True (staffing) gives (table, day summary).

    >>> zandrel.table("erlang-b", "lines", sweep=("traffic", 1, 3, 1),
    ...               desired=1)
      traffic blocking lines error
    0       1    0.307     5
    1       2    0.344     7
    2       3    0.813     8
    """
    as_typed, decimal_comma, decimal_point = _rules(
        as_typed, decimal_comma, decimal_point)
    delimiter = _delimiter(delimiter)
    header = columns = csv = index = None
    if sweep is not None:
        if data is not None:
            raise UsageError("a table has data or a sweep, not both")
        if keep is not None or rename is not None:
            raise UsageError("keep and rename go with data, not a sweep")
        sweep = _sweep_text(sweep, decimal_comma)
    elif data is None:
        raise UsageError("a table needs data or a sweep")
    else:
        csv = _csv_bytes(data)
        if csv is None:
            header, columns, index = _frame_columns(data)
    run = _zandrel.run_table(
        str(page), str(command), _field_pairs(fields, decimal_comma),
        _keep_names(keep), _renames(rename), sweep or "", delimiter, as_typed,
        decimal_comma, decimal_point, _jobs(jobs), header, columns, csv,
        _flag("numbers", numbers), _flag("summary", summary),
        _missing_values())
    result = _result(run, index)
    if summary:
        return result, _json.loads(run["summary"])
    return result


def staffing(day, /, *, summary=False, **options):
    """The agents of each interval of a day: zandrel-cli staffing --csv.

    day is a table of intervals as table() takes it, with a "calls" column
    (or calls= for every row); the other fields (listed below) come as
    keywords or columns, None leaves one out. keep, rename, jobs, numbers
    and the reading options as in table().

    With summary=True, gives (agents, day summary): the summary is
    zandrel-cli --summary's dict (figures as texts, counts as numbers).

    >>> zandrel.staffing({"calls": [100, 200]}, aht=180, service_level=80,
    ...                  answer_within=20)["agents"].tolist()
    ['14', '24']
    """
    return table("staffing", "", day, summary=summary, **options)


def _catalogue_help():
    lines = ["", "Pages, commands and keywords:", ""]
    for page in _CATALOGUE:
        keywords = {field["keyword"]: field for field in page["fields"]}
        for command in page["commands"]:
            name = page["name"] if page["staffing"] else (
                f"{page['name']} {command['name']}")
            reads = ", ".join(command["reads"])
            lines.append(f"    {name}: {reads} -> {', '.join(command['writes'])}")
        units = [f"{k} ({f['unit']})" for k, f in keywords.items() if f["unit"]]
        if units:
            lines.append(f"        units: {', '.join(units)}")
        ranges = [f"{k} ({f['range']['text']})" for k, f in keywords.items()
                  if f["range"]]
        if ranges:
            lines.append(f"        ranges: {', '.join(ranges)}")
    return "\n".join(lines)


def _staffing_help():
    lines = ["", "Its fields, from staffing's definition:", ""]
    for page in _CATALOGUE:
        if not page["staffing"]:
            continue
        for field in page["fields"]:
            required = ", required" if field["required"] else ""
            lines.append(f"    {field['keyword']}: {field['about']} "
                         f"({field['range']['text']}{required})")
    return "\n".join(lines)


calculate.__doc__ += _catalogue_help()
table.__doc__ += _catalogue_help()
staffing.__doc__ += _staffing_help()
