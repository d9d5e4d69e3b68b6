"""Staffing from Python: zandrel.staffing on a DataFrame against zandrel-cli
--csv on the same rows and cores, and against the usual Python way, a loop
over the intervals calling an Erlang C staffing function written in Python
from the textbook formula.

    python3 bench/python_staffing_bench.py frame ROWS      # zandrel.staffing
    python3 bench/python_staffing_bench.py numbers ROWS    # numbers=True
    python3 bench/python_staffing_bench.py loop ROWS       # the Python loop
    python3 bench/python_staffing_bench.py csv ROWS FILE   # the CSV for the CLI
    python3 bench/python_staffing_bench.py compare ROWS    # same agents?
    python3 bench/python_staffing_bench.py file ROWS FILE  # pandas reads FILE

Each run makes the same seeded day (calls 0 to 1999 per half hour, AHT
180 s, 80 % answered within 20 s) and prints the seconds the work took
inside the process. zandrel-cli's run on the same rows:
    zandrel-cli staffing --csv --aht 180 --service-level 80
        --answer-within 20 < FILE
"""

import math
import sys
import time

AHT = 180.0
TARGET = 80.0
WITHIN = 20.0
INTERVAL = 1800.0


def day_calls(rows, most):
    import random
    rng = random.Random(2027)
    return [rng.randrange(most) for _ in range(rows)]


def erlang_c(agents, traffic):
    """The probability of waiting, from the textbook formula by the Erlang B
    recursion (A^N / N! over the sum of A^k / k! overflows a float beyond
    some 130 erlangs), computed afresh for each count as the workforce
    libraries do."""
    inverse = 1.0
    for k in range(1, agents + 1):
        inverse = 1.0 + inverse * k / traffic
    b = 1.0 / inverse
    return agents * b / (agents - traffic * (1 - b))


def agents_for(calls):
    """The fewest agents that answer TARGET % of the calls within WITHIN s:
    service level 1 - C(n, A) exp(-(n - A) T / AHT), from n = ceil(A) up."""
    traffic = calls * AHT / INTERVAL
    if traffic == 0:
        return 0
    n = max(1, math.floor(traffic) + 1)
    while True:
        level = 1 - erlang_c(n, traffic) * math.exp(-(n - traffic) * WITHIN / AHT)
        if level * 100 >= TARGET:
            return n
        n += 1


def main():
    what, rows = sys.argv[1], int(sys.argv[2])
    calls = [] if what == "file" else day_calls(rows, 2000)
    if what == "csv":
        with open(sys.argv[3], "w") as out:
            out.write("calls\n" + "".join(f"{c}\n" for c in calls))
        return
    if what == "loop":
        start = time.perf_counter()
        agents = [agents_for(c) for c in calls]
        print(f"loop {time.perf_counter() - start:.3f} s, {sum(agents)} agents")
        return
    import pandas as pd
    import zandrel
    if what == "file":  # the CSV's day read with pandas, as a notebook would
        day = pd.read_csv(sys.argv[3])
    else:
        day = pd.DataFrame({"calls": calls})
    start = time.perf_counter()
    got = zandrel.staffing(day, aht=AHT, service_level=TARGET,
                           answer_within=WITHIN,
                           numbers=what in ("numbers", "compare"))
    seconds = time.perf_counter() - start
    if what == "compare":
        ours = [agents_for(c) for c in calls]
        theirs = got["agents"].astype(int).tolist()
        same = sum(a == b for a, b in zip(ours, theirs))
        print(f"same agents in {same} of {rows} intervals")
        return
    print(f"{what} {seconds:.3f} s, {len(got)} rows")


if __name__ == "__main__":
    main()
