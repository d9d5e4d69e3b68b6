#!/usr/bin/env python3
"""Lines and branches of a gcovr JSON report that ran at least once.

  coverage_sets.py summary REPORT.json
      -> "models/ pages/: 512/530 lines, 301/344 branches"
  coverage_sets.py compare QUICK.json FULL.json NAME
      -> "NAME: quick 512 lines 301 branches, full 512 lines 301 branches: same"
         (exit status 1 and the first places that differ when they differ)
"""
import json
import sys


def covered(path):
    with open(path, encoding="utf-8") as f:
        report = json.load(f)
    lines, branches, all_lines, all_branches = set(), set(), 0, 0
    for entry in report["files"]:
        name = entry["file"]
        for line in entry["lines"]:
            if line.get("gcovr/noncode"):
                continue
            all_lines += 1
            number = line["line_number"]
            if line["count"] > 0:
                lines.add((name, number))
            for index, branch in enumerate(line.get("branches", [])):
                all_branches += 1
                if branch["count"] > 0:
                    branches.add((name, number, index))
    return lines, branches, all_lines, all_branches


def main(argv):
    if argv[1] == "summary":
        lines, branches, all_lines, all_branches = covered(argv[2])
        print(f"models/ pages/: {len(lines)}/{all_lines} lines, "
              f"{len(branches)}/{all_branches} branches")
        return 0
    quick, full, name = argv[2], argv[3], argv[4]
    ql, qb, _, _ = covered(quick)
    fl, fb, _, _ = covered(full)
    same = ql == fl and qb == fb
    print(f"{name}: quick {len(ql)} lines {len(qb)} branches, "
          f"full {len(fl)} lines {len(fb)} branches: "
          f"{'same' if same else 'DIFFERENT'}")
    for what, a, b in (("line", ql, fl), ("branch", qb, fb)):
        for place in sorted(b - a)[:10]:
            print(f"  {what} only at full size: {place}")
        for place in sorted(a - b)[:10]:
            print(f"  {what} only at quick size: {place}")
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
