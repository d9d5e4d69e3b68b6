"""The package against zandrel-cli on the same inputs: the same texts through
every entry point, the module's own words for calls it cannot make."""

import csv
import io
import math
import os
import random
import signal
import subprocess
import sys
import textwrap

import numpy as np
import pandas as pd
import pytest

import zandrel
from conftest import frame_rows

PAGES = zandrel.pages()


def commands():
    for page in PAGES:
        for command in page["commands"]:
            yield page, command


def example_fields(page, command):
    """Each field the command reads at its example text, by CLI name."""
    by_keyword = {f["keyword"]: f for f in page["fields"]}
    return {by_keyword[k]["name"]: by_keyword[k]["example"]
            for k in command["reads"] if by_keyword[k]["example"]}


def command_args(page, command):
    return [page["name"]] + ([] if page["staffing"] else [command["name"]])


def with_examples():
    """The commands whose fields all have an example (staffing's have none:
    its cases are below)."""
    return [(page, command) for page, command in commands()
            if len(example_fields(page, command)) == len(command["reads"])]


@pytest.mark.parametrize("page,command", with_examples(),
                         ids=lambda x: x["name"])
def test_every_command_at_its_examples_is_the_cli_json(cli, page, command):
    fields = example_fields(page, command)
    keywords = {name.replace("-", "_"): text for name, text in fields.items()}
    got = zandrel.calculate(page["name"], "" if page["staffing"] else
                            command["name"], **keywords)
    assert got == cli.json(page["name"], None if page["staffing"] else
                           command["name"], fields)
    assert got["error"] is None


# (page, command, keyword fields, CLI fields, options, CLI flags)
SINGLE_CASES = [
    ("erlang-b", "lines", {"traffic": 10, "desired": 1},
     {"traffic": "10", "desired": "1"}, {}, []),
    ("erlang-b", "blocking", {"traffic": 1e19, "lines": 5},
     {"traffic": "10000000000000000000", "lines": "5"}, {}, []),
    ("erlang-b", "blocking", {"traffic": "10abc", "lines": 5},
     {"traffic": "10abc", "lines": "5"}, {}, []),
    ("erlang-b", "blocking", {"traffic": "10abc", "lines": 5},
     {"traffic": "10abc", "lines": "5"}, {"as_typed": True}, ["--as-typed"]),
    ("erlang-b", "blocking", {"traffic": 10},
     {"traffic": "10"}, {"as_typed": True}, ["--as-typed"]),
    ("erlang-b", "blocking", {"traffic": -10, "lines": 5},
     {"traffic": "-10", "lines": "5"}, {}, []),
    ("erlang-b", "blocking", {"traffic": 10.5, "lines": 15},
     {"traffic": "10,5", "lines": "15"}, {"decimal_comma": True},
     ["--decimal-comma"]),
    ("erlang-c", "lines-for-wait-beyond",
     {"traffic": 10, "hold_time": 1, "threshold": 1e-7, "desired_beyond": 20},
     {"traffic": "10", "hold-time": "1", "threshold": "0.0000001",
      "desired-beyond": "20"}, {}, []),
    ("erlang-c", "lines-for-wait-beyond",
     {"traffic": 10, "hold_time": 1, "threshold": "1e-7",
      "desired_beyond": 20},
     {"traffic": "10", "hold-time": "1", "threshold": "1e-7",
      "desired-beyond": "20"}, {}, []),
    ("staffing", "", {"calls": 100, "aht": "0:03:00", "service_level": "80%",
                      "answer_within": 20, "patience": 120},
     {"calls": "100", "aht": "0:03:00", "service-level": "80%",
      "answer-within": "20", "patience": "120"}, {}, []),
    ("staffing", "staffing", {"calls": 100, "aht": 180, "service_level": 100,
                              "answer_within": 20},
     {"calls": "100", "aht": "180", "service-level": "100",
      "answer-within": "20"}, {}, []),
]


@pytest.mark.parametrize("case", SINGLE_CASES, ids=lambda c: f"{c[0]} {c[1]}")
def test_calculate_is_the_cli_json(cli, case):
    page, command, keywords, fields, options, flags = case
    got = zandrel.calculate(page, command, **keywords, **options)
    assert got == cli.json(page, command if page != "staffing" else None,
                           fields, *flags)


@pytest.mark.parametrize("value,text", [
    (1e-7, "0.0000001"), (3.1e15, "3100000000000000"), (0.1, "0.1"),
    (-2.5e-8, "-0.000000025"), (10.0, "10"), (1e21, "1000000000000000000000"),
    (np.float64(99.99), "99.99"), (np.int64(12), "12"), (2**70,
                                                         str(2**70)),
])
def test_a_number_becomes_the_plain_text_its_field_reads(cli, value, text):
    got = zandrel.calculate("erlang-b", "blocking", traffic=value, lines=15)
    assert got == cli.json("erlang-b", "blocking",
                           {"traffic": text, "lines": "15"})


@pytest.mark.parametrize("value", [math.nan, math.inf, 1e-320])
def test_a_number_without_a_plain_text_is_refused_by_name(value):
    with pytest.raises(ValueError, match="^traffic: "):
        zandrel.calculate("erlang-b", "blocking", traffic=value, lines=15)


# Calls that cannot be made, and the start of what they say: keyword names,
# never zandrel-cli's options.
USAGE_CASES = [
    (lambda: zandrel.calculate("erlang-x", "lines"),
     'unknown page "erlang-x"; the pages are erlang-b, extended-erlang-b, '
     "erlang-c, engset, finite-queue, staffing"),
    (lambda: zandrel.calculate("erlang-b", "wait"),
     'erlang-b has no command "wait"; its commands are blocking, lines, '
     "traffic"),
    (lambda: zandrel.calculate("erlang-c", "waiting", traffic=1, lines=2,
                               hold_tme=3),
     'erlang-c has no field "hold_tme"; its keywords are traffic, lines, '),
    (lambda: zandrel.calculate("erlang-b", "blocking", traffic=10),
     "erlang-b blocking needs lines"),
    (lambda: zandrel.calculate("staffing", calls=100),
     "staffing needs aht, service_level and answer_within"),
    (lambda: zandrel.calculate("staffing", "x"),
     'staffing has no command "x"'),
    (lambda: zandrel.calculate("staffing", interval=30),
     'staffing has no field "interval"; keep a column of intervals'),
    (lambda: zandrel.calculate("erlang-b", "lines", traffic=1, desired=1,
                               decimal_comma=True, decimal_point=True),
     "only one of decimal_comma and decimal_point may be True"),
    (lambda: zandrel.table("erlang-b", "lines", sweep=("lines", 1, 9, 1),
                           desired=1),
     "erlang-b lines does not read lines; sweeping it repeats one row"),
    (lambda: zandrel.table("erlang-b", "lines", sweep="traffic=1:3:1",
                           traffic=1, desired=1),
     "traffic is given and also swept"),
    # A value without a text its field reads.
    (lambda: zandrel.table("erlang-c", "lines-for-wait-beyond",
                           sweep="threshold=0:1e-300:1e-301", traffic=10,
                           hold_time=180, desired_beyond=20),
     "sweep threshold=0:1e-300:1e-301: 1e-301 has no plain decimal text that "
     "threshold reads (it takes 0 and magnitudes 1e-294 to "
     "1.79769313486231e+308)"),
    # A sweep's values are numbers, and service_level_of takes a word.
    (lambda: zandrel.table("staffing", sweep=("service_level_of", 1, 2, 1),
                           calls=100, aht=180, service_level=80,
                           answer_within=20, patience=100),
     "staffing reads service_level_of as a word, not a number; it cannot be "
     "swept"),
    (lambda: zandrel.table("staffing", "", sweep="service-level-of=1:2:1",
                           calls=100, aht=180, service_level=80,
                           answer_within=20),
     "staffing reads service_level_of as a word, not a number; it cannot be "
     "swept"),
    (lambda: zandrel.table("erlang-b", "blocking",
                           {"traffic": [1], "lines": [2]}, lines=3),
     'column "lines" is also given as lines='),
    (lambda: zandrel.table("erlang-b", "lines", {"traffic": [1],
                                                 "lines": [2]}, desired=1),
     'column "lines" is what erlang-b lines computes: rename it, or keep it '
     'with keep=["lines"]'),
    (lambda: zandrel.table("erlang-b", "blocking", {"traffic": [1],
                                                    "speed": [2]}, lines=1),
     'erlang-b has no field for the column "speed"; erlang-b blocking reads '
     "traffic, lines"),
    (lambda: zandrel.table("staffing", "", {"calls": [1]}),
     "staffing needs aht, service_level and answer_within, as keywords or "
     "columns (aht, service-level, answer-within)"),
    (lambda: zandrel.table("staffing", "", {"calls": [1]}, keep="queue",
                           aht=1, service_level=80, answer_within=20),
     'keep "queue": the table has no such column'),
    (lambda: zandrel.table("staffing", "", {"aht": [1]}, calls=1,
                           rename={"AHT (s)": "aht"}, service_level=80,
                           answer_within=20),
     'rename "AHT (s)": the table has no such column'),
    (lambda: zandrel.table("erlang-b", "lines", {"traffic": [1]}, desired=1,
                           jobs=0),
     "jobs is a whole number from 1 to 1024, not 0"),
    (lambda: zandrel.table("erlang-b", "lines", {"traffic": [1]}, desired=1,
                           delimiter="x"),
     "delimiter is one of"),
    (lambda: zandrel.table("erlang-b", "lines", desired=1),
     "a table needs data or a sweep"),
    (lambda: zandrel.table("erlang-b", "lines", {"traffic": [1]}, desired=1,
                           summary=True),
     "summary goes with staffing"),
    (lambda: zandrel.table("erlang-b", "lines", {"traffic": [1, 2],
                                                 "desired": [1]}),
     "the columns are not all of one length"),
    (lambda: zandrel.table("erlang-b", "lines", b"traffic\n\"1\n", desired=1),
     "CSV input, line 2: unclosed quote"),
]


@pytest.mark.parametrize("call,message", USAGE_CASES,
                         ids=[m[:40] for _, m in USAGE_CASES])
def test_a_call_that_cannot_be_made_raises_in_the_modules_words(call,
                                                                 message):
    with pytest.raises(zandrel.UsageError) as raised:
        call()
    assert str(raised.value).startswith(message)
    assert "--" not in str(raised.value)
    assert isinstance(raised.value, ValueError)


def random_cell(rng):
    """A cell of a planner's table: mostly numbers, some texts a strict
    reading refuses."""
    pick = rng.random()
    if pick < 0.35:
        return round(rng.uniform(0, 200), rng.choice([0, 1, 3]))
    if pick < 0.55:
        return rng.randint(0, 300)
    if pick < 0.65:
        return rng.uniform(0, 1e-5)
    return rng.choice(["10", " 12 ", "1e2", "10abc", "", "-5", "#N/A",
                       "3,5", "0x10", "&H1F", "50%", "0:03:00", "7.25"])


def cell_text(cell):
    """The text zandrel-cli reads for a cell, worked out without the
    package."""
    if isinstance(cell, float):
        return np.format_float_positional(cell, unique=True, trim="-")
    return str(cell)


def random_table(rng, page, command, rows):
    names = [f["name"] for f in page["fields"]
             if f["keyword"] in command["reads"]]
    rng.shuffle(names)
    columns = {name: [random_cell(rng) for _ in range(rows)]
               for name in names}
    # The first row the fields' examples, with which every command runs: a
    # page whose ranges the random cells seldom meet (Engset's whole lines
    # below the sources) still has a row without an error.
    examples = {f["name"]: f["example"] for f in page["fields"]}
    for name in names:
        if examples.get(name):
            columns[name][0] = examples[name]
    if page["staffing"]:  # within its ranges, mostly, and few options
        columns["service-level"] = [rng.choice([80, 90.5, "80%", "x", 100])
                                    for _ in range(rows)]
        columns["answer-within"] = [rng.choice([20, 15.5, ""])
                                    for _ in range(rows)]
        columns["service-level-of"] = [rng.choice(["offered", "answered",
                                                   "", "Answered", "x"])
                                       for _ in range(rows)]
        for name in ["max-abandoned", "asa-target", "what-if-agents",
                     "max-occupancy", "shrinkage", "risk", "replications",
                     "seed", "confidence"]:
            del columns[name]
    if page["staffing"]:
        columns["interval"] = [f"{i // 2:02d}:{i % 2 * 30:02d}"
                               for i in range(rows)]
    for i in range(rows):  # no row left blank: each is one row in both
        first = next(iter(columns))
        if all(cell_text(columns[n][i]) == "" for n in columns):
            columns[first][i] = 1
    return columns


def cli_csv_input(columns, delimiter=","):
    out = io.StringIO(newline="")
    writer = csv.writer(out, lineterminator="\n", delimiter=delimiter)
    writer.writerow(list(columns))
    for row in zip(*columns.values()):
        writer.writerow([cell_text(cell) for cell in row])
    return out.getvalue().encode()


def entry_points(columns, tmp_path):
    """The same table as each kind of data the package takes."""
    csv_bytes = cli_csv_input(columns)
    path = tmp_path / "table.csv"
    path.write_bytes(csv_bytes)
    yield "frame", pd.DataFrame(columns)
    yield "dict of lists", columns
    yield "dict of arrays", {k: np.array(v, dtype=object)
                             for k, v in columns.items()}
    yield "list of dicts", [dict(zip(columns, row))
                            for row in zip(*columns.values())]
    yield "csv bytes", csv_bytes
    yield "csv text", csv_bytes.decode()
    yield "path", path
    yield "path text", str(path)
    yield "file", io.BytesIO(csv_bytes)


@pytest.mark.parametrize("page,command", list(commands()),
                         ids=lambda x: x["name"])
def test_a_seeded_random_table_is_the_cli_csv_through_every_entry_point(
        cli, tmp_path, page, command):
    rng = random.Random(f"{page['name']} {command['name']}")
    columns = random_table(rng, page, command, 40)
    keep = ["interval"] if page["staffing"] else None
    args = command_args(page, command) + ["--csv"]
    if keep:
        args += ["--keep", "interval"]
    header, rows = cli.csv(args, cli_csv_input(columns))
    assert any(row[-1] for row in rows) and not all(row[-1] for row in rows)
    name = "" if page["staffing"] else command["name"]
    for kind, data in entry_points(columns, tmp_path):
        got = zandrel.table(page["name"], name, data, keep=keep, jobs=3)
        assert frame_rows(got) == (header, rows), kind


def test_threads_options_and_decimal_comma_give_the_cli_csv(cli):
    rng = random.Random(7)
    calls = [rng.choice([rng.randint(0, 5000), rng.uniform(0, 900), "x"])
             for _ in range(3000)]
    aht = [rng.choice([180, 240.5, "0:04:00"]) for _ in calls]
    columns = {"Calls": calls, "AHT (s)": aht}
    texts = {k: [cell_text(c).replace(".", ",") for c in v]
             for k, v in columns.items()}
    stdin = cli_csv_input(texts, ";")
    header, rows = cli.csv(
        ["staffing", "--csv", "--rename", "AHT (s)=aht", "--delimiter", ";",
         "--decimal-comma", "--service-level=80", "--answer-within=20",
         "--shrinkage=30", "--max-occupancy=85"], stdin, delimiter=";")
    for jobs in (1, 2, 7):
        got = zandrel.staffing(pd.DataFrame(columns), rename={"AHT (s)": "aht"},
                               delimiter=";", decimal_comma=True,
                               service_level=80, answer_within=20,
                               shrinkage=30, max_occupancy=85, jobs=jobs)
        assert frame_rows(got) == (header, rows), jobs


def test_a_sweep_is_the_cli_sweep(cli):
    header, rows = cli.csv(["erlang-c", "wait-beyond", "--sweep",
                            "lines=11:400:1", "--traffic=10",
                            "--hold-time=180", "--threshold=20"])
    for sweep in [("lines", 11, 400, 1), "lines=11:400:1"]:
        got = zandrel.table("erlang-c", "wait-beyond", sweep=sweep,
                            traffic=10, hold_time=180, threshold=20)
        assert frame_rows(got) == (header, rows)


def test_numbers_gives_float_outputs_and_nan_where_a_row_has_an_error():
    frame = pd.DataFrame({"traffic": [10, "10abc", 1e19, 20]},
                         index=["a", "b", "c", "d"])
    texts = zandrel.table("erlang-b", "blocking", frame, lines=15)
    numbers = zandrel.table("erlang-b", "blocking", frame, lines=15,
                            numbers=True)
    assert numbers["blocking"].dtype == np.float64
    assert list(numbers.index) == ["a", "b", "c", "d"]
    assert numbers["blocking"].isna().tolist() == [False, True, True, False]
    assert numbers["blocking"]["a"] == 3.65
    assert (numbers["error"] != "").tolist() == [False, True, True, False]
    assert numbers["error"].tolist() == texts["error"].tolist()
    assert numbers["traffic"].tolist() == texts["traffic"].tolist()


def test_every_row_of_a_frame_gives_its_row_beside_its_index():
    # A row like the header and empty rows at the end are no rows of a CSV;
    # a frame's rows all are.
    frame = pd.DataFrame({"traffic": [10, "traffic", None, None],
                          "lines": [15, "lines", None, math.nan]},
                         index=[40, 30, 20, 10])
    got = zandrel.table("erlang-b", "blocking", frame)
    assert list(got.index) == [40, 30, 20, 10]
    assert got["blocking"].tolist() == ["3.650", "", "", ""]
    assert got["error"].tolist() == [
        "", 'traffic "traffic" is not a number', "traffic is empty",
        "traffic is empty"]


def test_an_empty_frame_gives_the_columns_without_rows():
    got = zandrel.table("erlang-b", "blocking",
                        pd.DataFrame({"traffic": []}), lines=15)
    assert list(got.columns) == ["traffic", "blocking", "error"]
    assert len(got) == 0
    with pytest.raises(zandrel.UsageError,
                       match="needs traffic and lines, as keywords or"):
        zandrel.table("erlang-b", "blocking", pd.DataFrame())


def test_a_column_of_mixed_types_reads_each_cell_as_its_text(cli):
    cells = [10, "20", 30.5, None, np.int64(7), np.float64(0.25), math.nan,
             pd.NA, True, b"12", 1e-7]
    # With a kept column beside it, no row is blank to zandrel-cli either.
    got = zandrel.table("erlang-c", "lines-for-wait-beyond",
                        {"n": range(len(cells)), "threshold": cells},
                        keep="n", traffic=10, hold_time=1, desired_beyond=20)
    texts = ["10", "20", "30.5", "", "7", "0.25", "", "", "True", "12",
             "0.0000001"]
    header, rows = cli.csv(
        ["erlang-c", "lines-for-wait-beyond", "--csv", "--keep=n",
         "--traffic=10", "--hold-time=1", "--desired-beyond=20"],
        ("n,threshold\n" + "".join(f"{i},{t}\n" for i, t in enumerate(texts))
         ).encode())
    assert frame_rows(got) == (header, rows)


def test_pandas_dtypes_of_a_frame_read_as_their_texts():
    frame = pd.DataFrame({
        "calls": pd.array([100, None, 300], dtype="Int64"),
        "aht": np.array([180, 180, 180], dtype=np.int32),
        "interval": pd.to_datetime(["2027-01-04 08:00", "2027-01-04 08:30",
                                    None]),
    })
    got = zandrel.staffing(frame, keep="interval", service_level=80,
                           answer_within=20)
    assert got["calls"].tolist() == ["100", "", "300"]
    assert got["aht"].tolist() == ["180"] * 3
    assert got["interval"].tolist() == ["2027-01-04 08:00:00",
                                        "2027-01-04 08:30:00", ""]
    assert got["error"].tolist() == ["", "calls is empty",
                                     'interval "" is not a time of day']


def test_staffing_summary_is_the_cli_summary(cli, tmp_path):
    day = pd.read_csv(io.StringIO(
        "interval,calls\n08:00,100\n08:30,200\n09:00,-5\n09:30,150\n"),
        dtype=str)
    summary_file = tmp_path / "day.json"
    header, rows = cli.csv(
        ["staffing", "--csv", "--keep", "interval", "--aht=180",
         "--service-level=80", "--answer-within=20", "--patience=120",
         f"--summary={summary_file}"], b"interval,calls\n08:00,100\n"
        b"08:30,200\n09:00,-5\n09:30,150\n")
    agents, summary = zandrel.staffing(day, keep="interval", aht=180,
                                       service_level=80, answer_within=20,
                                       patience=120, summary=True)
    assert frame_rows(agents) == (header, rows)
    import json
    assert summary == json.loads(summary_file.read_text())


def test_what_if_counts_and_every_staffing_option_as_in_the_cli(cli):
    stdin = b"calls,what-if-agents\n100,12\n100,14\n100,\n"
    options = {"aht": 180, "service_level": 80, "answer_within": 20,
               "max_occupancy": 90, "shrinkage": 25, "patience": 150,
               "max_abandoned": 5, "asa_target": 30, "interval_minutes": 15}
    header, rows = cli.csv(
        ["staffing", "--csv"] + [f"--{k.replace('_', '-')}={v}"
                                 for k, v in options.items()], stdin)
    got = zandrel.staffing(stdin, **options)
    assert frame_rows(got) == (header, rows)


def test_pages_come_from_the_definitions(cli):
    help_text = cli.run(["--help"]).stdout.decode()
    for page in PAGES:
        assert page["name"] in help_text
        assert page["commands"]
        for command in page["commands"]:
            assert set(command["writes"]) <= {o["name"]
                                              for o in page["outputs"]}
        page_help = cli.run([page["name"], "--help"]).stdout.decode()
        for field in page["fields"]:
            assert f"--{field['name']}" in page_help
    assert zandrel.__version__ in cli.run(["--version"]).stdout.decode()
    assert "erlang-c wait-beyond: traffic, lines, hold_time, threshold" in (
        zandrel.calculate.__doc__)
    staffing = next(page for page in PAGES if page["staffing"])
    for field in staffing["fields"]:
        assert f"    {field['keyword']}: {field['about']} ({field['range']['text']}" in (
            zandrel.staffing.__doc__)


def test_a_word_field_lists_the_words_its_command_takes(cli):
    staffing = next(page for page in PAGES if page["staffing"])
    words = {f["keyword"]: f["words"] for f in staffing["fields"] if f["words"]}
    assert words == {"service_level_of": ["offered", "answered"]}
    command = staffing["commands"][0]
    readers = dict(zip(command["reads"], command["readers"]))
    assert (readers["service_level_of"], readers["calls"]) == ("word",
                                                               "quantity")
    assert all(field["words"] is None for page in PAGES
               if not page["staffing"] for field in page["fields"])
    fields = {"calls": "100", "aht": "180", "service-level": "80",
              "answer-within": "20", "patience": "120"}
    keywords = {name.replace("-", "_"): text for name, text in fields.items()}
    for word in words["service_level_of"] + ["served"]:
        got = zandrel.calculate("staffing", service_level_of=word, **keywords)
        assert got == cli.json("staffing", None,
                               {**fields, "service-level-of": word})


def run_python(code, timeout=60, **popen):
    return subprocess.Popen([sys.executable, "-c", textwrap.dedent(code)],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True, env={**os.environ,
                                            "PYTHONPATH": os.pathsep.join(
                                                sys.path)}, **popen)


@pytest.mark.parametrize("blocked,numbers_kind", [
    ('sys.modules["pandas"] = sys.modules["numpy"] = None', "list"),
    ('sys.modules["pandas"] = None', "ndarray"),
])
def test_without_pandas_a_table_is_a_dict_of_columns(blocked, numbers_kind):
    run = run_python(f"""
        import sys
        {blocked}
        import zandrel
        for data in ([{{"traffic": 10}}, {{"traffic": "x"}}],
                     {{"traffic": [10, "x"]}}):
            got = zandrel.table("erlang-b", "blocking", data, lines=15,
                                numbers=True)
            print([(name, type(column).__name__, list(column))
                   for name, column in got.items()])
    """)
    out, err = run.communicate(timeout=60)
    assert run.returncode == 0, err
    expected = (f"[('traffic', 'list', ['10', 'x']), "
                f"('blocking', '{numbers_kind}', [3.65, nan]), "
                f"('error', 'list', ['', 'traffic \"x\" is not a number'])]")
    assert out.splitlines() == [expected, expected]


def test_a_column_of_more_texts_than_are_shared_is_the_cli_csv(cli):
    # 6,000 different traffics: more texts than a column shares objects for.
    traffics = [f"{i / 100:.2f}" for i in range(1, 6001)]
    header, rows = cli.csv(["erlang-b", "blocking", "--lines", "40", "--csv"],
                           ("traffic\n" + "\n".join(traffics) + "\n").encode())
    got = zandrel.table("erlang-b", "blocking", {"traffic": traffics},
                        lines=40, jobs=4)
    assert frame_rows(got) == (header, rows)
    assert len(set(got["traffic"])) > 4096


def test_ctrl_c_stops_a_long_table():
    # Ten million rows of Erlang A take minutes; the interrupt ends them.
    run = run_python("""
        import sys, zandrel
        print("running", flush=True)
        try:
            zandrel.table("staffing", "", sweep=("calls", 1000, 1e7, 1),
                          aht=180, service_level=80, answer_within=20,
                          patience=120, jobs=2)
        except KeyboardInterrupt:
            print("interrupted", flush=True)
    """)
    assert run.stdout.readline() == "running\n"
    import time
    time.sleep(0.5)
    run.send_signal(signal.SIGINT)
    out, err = run.communicate(timeout=30)
    assert out == "interrupted\n", err


def test_the_examples_of_docs_python_md_print_what_they_show(monkeypatch):
    import doctest
    from conftest import ROOT
    monkeypatch.chdir(ROOT)
    failed, tried = doctest.testfile(
        str(ROOT / "docs/python.md"), module_relative=False,
        optionflags=doctest.ELLIPSIS | doctest.NORMALIZE_WHITESPACE)
    assert tried > 10 and failed == 0


def test_the_benchmarks_python_loop_staffs_as_the_engine_does():
    """The speed comparison stands only if the textbook loop it times finds
    the agents the engine finds."""
    import runpy
    from conftest import ROOT
    bench = runpy.run_path(str(ROOT / "bench/python_staffing_bench.py"),
                           run_name="bench")
    calls = bench["day_calls"](400)
    got = zandrel.staffing(pd.DataFrame({"calls": calls}), aht=180,
                           service_level=80, answer_within=20, numbers=True)
    assert [int(a) for a in got["agents"]] == [
        bench["interval_row"](c)["agents"] for c in calls]


def test_the_fields_carry_what_their_definitions_hold(cli):
    fields = {page["name"]: {f["keyword"]: f for f in page["fields"]}
              for page in PAGES}
    assert {k: fields["erlang-c"]["hold_time"][k]
            for k in ("unit", "example", "range")} == {
                "unit": "s", "example": "180", "range": None}
    aht = fields["staffing"]["aht"]
    assert aht["required"] is True and aht["about"] == "average handle time"
    assert aht["range"] == {"low": 0.0, "low_included": False,
                            "high": math.inf, "high_included": False,
                            "whole": False, "text": "above 0"}
    assert fields["staffing"]["what_if_agents"]["range"]["whole"] is True
    # Each staffing range is the one the engine holds the input to: its
    # edges are taken or refused with the range's own words.
    base = {"calls": "100", "aht": "180", "service-level": "80",
            "answer-within": "20"}
    staffing = next(page for page in PAGES if page["staffing"])
    command = staffing["commands"][0]
    readers = dict(zip(command["reads"], command["readers"]))
    assert readers["service_level_of"] == "word"
    for keyword, field in fields["staffing"].items():
        if readers[keyword] == "word":  # its range holds its words' values
            continue
        edges = field["range"]
        for edge, taken in ((edges["low"], edges["low_included"]),
                            (edges["high"], edges["high_included"])):
            if math.isinf(edge):
                continue
            given = {**base, field["name"]: zandrel._zandrel.number_text(edge)}
            got = cli.json("staffing", "", given)
            refused = f"out of range ({edges['text']})" in (got["error"] or "")
            assert refused == (not taken), (keyword, edge, got)


def stub_signatures():
    """The keyword-only names of each overload in the shipped stubs, by
    function and page."""
    import ast
    import pathlib
    stubs = pathlib.Path(zandrel.__file__).with_name("__init__.pyi")
    signatures = {}
    for node in ast.parse(stubs.read_text()).body:
        if not isinstance(node, ast.FunctionDef) or node.name not in (
                "calculate", "table", "staffing"):
            continue
        args = node.args
        page = "staffing"
        if node.name != "staffing":
            annotation = args.posonlyargs[0].annotation
            page = (annotation.slice.value
                    if isinstance(annotation, ast.Subscript) else None)
        commands = None
        if node.name != "staffing" and page is not None:
            slice_ = args.posonlyargs[1].annotation.slice
            elements = slice_.elts if isinstance(slice_, ast.Tuple) else [slice_]
            commands = [element.value for element in elements]
        signatures[node.name, page] = (
            [arg.arg for arg in args.kwonlyargs], commands,
            args.kwarg is not None)
    return signatures


def test_the_type_stubs_name_every_page_command_and_keyword():
    signatures = stub_signatures()
    reading = ["as_typed", "decimal_comma", "decimal_point"]
    for page in PAGES:
        keywords = [field["keyword"] for field in page["fields"]]
        commands = [command["name"] for command in page["commands"]]
        if page["staffing"]:
            commands = ["", page["name"]]
            names, _, more = signatures["staffing", page["name"]]
            assert names[-len(keywords):] == keywords and not more
        names, listed, more = signatures["calculate", page["name"]]
        assert (names, listed, more) == (reading + keywords, commands, False)
        names, listed, more = signatures["table", page["name"]]
        assert names[-len(keywords):] == keywords and listed == commands
        assert {"keep", "jobs", "sweep", "numbers"} <= set(names) and not more
    assert {page for _, page in signatures} == {p["name"] for p in PAGES}


def test_the_shipped_stubs_are_those_of_the_modules_pages():
    import pathlib
    import runpy
    maker = pathlib.Path(__file__).resolve().parents[1] / "make_stubs.py"
    stubs_text = runpy.run_path(str(maker), run_name="make_stubs")["stubs_text"]
    stubs = pathlib.Path(zandrel.__file__).with_name("__init__.pyi")
    assert stubs.read_text() == stubs_text(
        zandrel._zandrel.catalogue()), (
        f"{stubs} is not what python/make_stubs.py writes for the module's "
        "pages: rebuild")


def test_a_type_checker_takes_the_pages_calls_and_names_a_wrong_keyword(
        tmp_path):
    import importlib.util
    import pathlib
    if importlib.util.find_spec("mypy") is None:
        pytest.skip("no mypy (Debian's mypy)")
    (tmp_path / "good.py").write_text(textwrap.dedent("""
        import zandrel
        zandrel.calculate("erlang-c", "wait-time", traffic=10, lines=13,
                          hold_time=180)
        zandrel.table("erlang-b", "lines", sweep=("traffic", 1, 3, 1),
                      desired=1, jobs=2)
        zandrel.staffing({"calls": [100]}, aht=180, service_level=80,
                         answer_within=20, patience=120, summary=True)
    """))
    (tmp_path / "bad.py").write_text(textwrap.dedent("""
        import zandrel
        zandrel.calculate("erlang-b", "lines", traffic=10, hold_time=1)
        zandrel.table("erlang-c", "lnes", {"traffic": [1]})
        zandrel.staffing({"calls": [100]}, aht=180, service_lvl=80)
    """))
    run = subprocess.run(
        [sys.executable, "-m", "mypy", "--no-incremental", "--cache-dir",
         os.devnull, "good.py", "bad.py"], cwd=tmp_path, capture_output=True,
        text=True, timeout=120,
        env={**os.environ, "MYPYPATH": str(
            pathlib.Path(zandrel.__file__).parents[1])})
    errors = [line for line in run.stdout.splitlines() if ": error:" in line]
    assert [line.split(":")[:2] for line in errors] == [
        ["bad.py", "3"], ["bad.py", "4"], ["bad.py", "5"]], run.stdout
    assert 'Unexpected keyword argument "service_lvl"' in errors[2]
