"""Staffing from Python: zandrel.staffing on a DataFrame against zandrel-cli
--csv on the same rows and cores, and against the usual Python way, a loop
over the intervals calling an Erlang C staffing function written in Python
from the textbook formula (agents counted up from the traffic, then the
interval's figures at that count).

    python3 bench/python_staffing_bench.py frame ROWS      # zandrel.staffing
    python3 bench/python_staffing_bench.py numbers ROWS    # numbers=True
    python3 bench/python_staffing_bench.py loop ROWS       # the Python loop
    python3 bench/python_staffing_bench.py setup ROWS      # the day alone
    python3 bench/python_staffing_bench.py csv ROWS FILE   # the CSV for the CLI
    python3 bench/python_staffing_bench.py file ROWS FILE  # pandas reads FILE
    python3 bench/python_staffing_bench.py versus ROWS     # loop vs package
    python3 bench/python_staffing_bench.py cli ROWS [CLI]  # package vs CLI

Each run makes the same seeded day (0 to 1349 calls per half hour, AHT
180 s, 80 % answered within 20 s: up to 135 erlangs, as the textbook
formula overflows a float from 137) and prints the seconds the work took
inside the process. versus runs the loop once and zandrel.staffing 15
times, prints both, their ratio (the median run) and how many intervals
have the same agents. cli writes the day's CSV to a temporary file and runs,
7 times in turn, zandrel.staffing on the day's DataFrame and zandrel-cli
(CLI, by default build/native/cli/zandrel-cli) as a process on that file,
its output thrown away, as
    zandrel-cli staffing --csv --aht 180 --service-level 80
        --answer-within 20 < FILE
and prints the medians and the median of the run-by-run ratios.
"""

import math
import statistics
import sys
import time

AHT = 180.0
TARGET = 80.0
WITHIN = 20.0
INTERVAL = 1800.0
MOST_CALLS = 1350


def day_calls(rows):
    import random
    rng = random.Random(2027)
    return [rng.randrange(MOST_CALLS) for _ in range(rows)]


def erlang_c(n, a):
    """The probability that a call waits with n agents and a erlangs, from
    the closed form:

        C(n, a) = (a^n / n!) (n / (n - a))
                  / (sum_{k < n} a^k / k!  +  (a^n / n!) (n / (n - a)))
    """
    top = a ** n / math.factorial(n) * n / (n - a)
    return top / (sum(a ** k / math.factorial(k) for k in range(n)) + top)


def service_level(n, a):
    """P(wait <= WITHIN) = 1 - C(n, a) e^{-(n - a) WITHIN / AHT}."""
    return 1 - erlang_c(n, a) * math.exp(-(n - a) * WITHIN / AHT)


def agents_for(calls):
    """The fewest agents that answer TARGET % of the calls within WITHIN s,
    counted up one at a time from the traffic."""
    a = calls * AHT / INTERVAL
    if a == 0:
        return 0
    n = math.floor(a) + 1
    while service_level(n, a) * 100 < TARGET:
        n += 1
    return n


def interval_row(calls):
    """An interval's row as a workforce library gives it: the agents, then
    the service level, the probability of waiting, the ASA and the
    occupancy at that count, each from its own formula."""
    n = agents_for(calls)
    a = calls * AHT / INTERVAL
    if n == 0:
        return {"agents": 0, "service_level": 100.0, "waiting": 0.0,
                "asa": 0.0, "occupancy": 0.0}
    return {"agents": n,
            "service_level": 100 * service_level(n, a),
            "waiting": 100 * erlang_c(n, a),
            "asa": erlang_c(n, a) * AHT / (n - a),
            "occupancy": 100 * a / n}


def staffed(zandrel, day, numbers):
    return zandrel.staffing(day, aht=AHT, service_level=TARGET,
                            answer_within=WITHIN, numbers=numbers)


def versus(calls):
    import pandas as pd
    import zandrel
    start = time.perf_counter()
    ours = [interval_row(c)["agents"] for c in calls]
    loop = time.perf_counter() - start
    day = pd.DataFrame({"calls": calls})
    runs = []
    for _ in range(15):
        start = time.perf_counter()
        got = staffed(zandrel, day, True)
        runs.append(time.perf_counter() - start)
    theirs = got["agents"].astype(int).tolist()
    same = sum(a == b for a, b in zip(ours, theirs))
    median = statistics.median(runs)
    print(f"loop {loop:.3f} s; zandrel.staffing median {median:.4f} s "
          f"({min(runs):.4f} to {max(runs):.4f}); {loop / median:.0f} times; "
          f"same agents in {same} of {len(calls)} intervals")


def versus_cli(calls, cli):
    import os
    import subprocess
    import tempfile
    import pandas as pd
    import zandrel
    day = pd.DataFrame({"calls": calls})
    command = [cli, "staffing", "--csv", "--aht", str(AHT), "--service-level",
               str(TARGET), "--answer-within", str(WITHIN)]
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "day.csv")
        with open(path, "w") as out:
            out.write("calls\n" + "".join(f"{c}\n" for c in calls))
        ours, theirs = [], []
        for _ in range(7):
            start = time.perf_counter()
            staffed(zandrel, day, False)
            ours.append(time.perf_counter() - start)
            with open(path, "rb") as source:
                start = time.perf_counter()
                subprocess.run(command, stdin=source,
                               stdout=subprocess.DEVNULL, check=True)
                theirs.append(time.perf_counter() - start)
    ratios = [a / b for a, b in zip(ours, theirs)]
    print(f"zandrel.staffing median {statistics.median(ours):.3f} s; "
          f"zandrel-cli --csv {statistics.median(theirs):.3f} s; ratio "
          f"{statistics.median(ratios):.2f} ({min(ratios):.2f} to "
          f"{max(ratios):.2f})")


def main():
    what, rows = sys.argv[1], int(sys.argv[2])
    calls = [] if what == "file" else day_calls(rows)
    if what == "csv":
        with open(sys.argv[3], "w") as out:
            out.write("calls\n" + "".join(f"{c}\n" for c in calls))
        return
    if what == "loop":
        start = time.perf_counter()
        agents = [interval_row(c)["agents"] for c in calls]
        print(f"loop {time.perf_counter() - start:.3f} s, {sum(agents)} agents")
        return
    if what == "versus":
        versus(calls)
        return
    if what == "cli":
        versus_cli(calls, sys.argv[3] if len(sys.argv) > 3
                   else "build/native/cli/zandrel-cli")
        return
    import pandas as pd
    import zandrel
    if what == "file":  # the CSV's day read with pandas, as a notebook would
        day = pd.read_csv(sys.argv[3])
    else:
        day = pd.DataFrame({"calls": calls})
    if what == "setup":
        return
    start = time.perf_counter()
    got = staffed(zandrel, day, what == "numbers")
    print(f"{what} {time.perf_counter() - start:.3f} s, {len(got)} rows")


if __name__ == "__main__":
    main()
