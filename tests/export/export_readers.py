#!/usr/bin/env python3
"""The exports as other programs read them: the CSV through Python's csv module (plain and
German form), whose begin and end with their UTC offsets lie the CSV's minutes apart, the JSON
through its json module, the timeclock file through the real hledger, which must count the hours
between the local clock readings per project (as hledger rounds them) on accounts that carry the
projects' names, its entries in the order they began; the summary's JSON against the CSV's
entries summed by Python's calendar. Random records, fixed seeds, in UTC and in Berlin's time with
entries over its clock changes; file names of any bytes.

Usage: export_readers.py GANDELOR_BINARY. Exit 77 (skipped) only when hledger cannot run."""

import calendar
import csv
import datetime
import io
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
from collections import defaultdict
from fractions import Fraction
from zoneinfo import ZoneInfo

RECORD_SIZE = 58289
SKIPPED = 77


def stamp(year, month, day, hour, minute):
    return (year - 1980) << 25 | month << 21 | day << 16 | hour << 11 | minute << 5


def random_record(rng, begun):
    """Projects with ended and billed entries; with `begun`, project 1 ends in an open begin."""
    record = bytearray(RECORD_SIZE)
    record[58288] = 1
    projects = rng.randint(1, 16)
    for p in range(1, projects + 1):
        name = rng.choice(["Kunde Meier", "Bau: S\x81d", "A,\"B\"", "Stra\xe1e  7", "x;y",
                           "\xffKunde\xff\xffM\x81ller", "=1+2", "-Rabatt", "@Kunde"])
        name = (name + " " + str(p)).encode("latin-1")
        record[46080 + (p - 1) * 41] = len(name)
        record[46081 + (p - 1) * 41:46081 + (p - 1) * 41 + len(name)] = name
    for k in range(1, rng.randint(1, 12) + 1):
        record[58256 + (k - 1) * 2:58258 + (k - 1) * 2] = rng.randint(1, 300).to_bytes(2, "little")

    def put(p, i, state, begin, end, rate):
        at = (p - 1) * 2880 + (i - 1) * 4
        record[at:at + 4] = begin.to_bytes(4, "little")
        record[at + 1440:at + 1444] = end.to_bytes(4, "little")
        record[46736 + (p - 1) * 720 + (i - 1)] = state
        record[46736 + (p - 1) * 720 + 360 + (i - 1)] = rate

    for p in range(1, projects + 1):
        entries = rng.randint(0, 24 if begun and p == 1 else 25)
        for i in range(1, entries + 1):
            year, month, day = rng.randint(1990, 2030), rng.randint(1, 12), rng.randint(1, 27)
            hours = range(0, 24)
            if rng.random() < 0.25:
                # The night of a clock change in Berlin: the last Sunday of March or October.
                month = rng.choice([3, 10])
                day = max(week[calendar.SUNDAY] for week in calendar.monthcalendar(year, month))
                day, hours = day - 1, range(20, 24)
            begin = stamp(year, month, day, rng.choice(hours), rng.randint(0, 59))
            # The same day or over midnight into the next; now and then an end before its begin.
            end = stamp(year, month, day + rng.randint(0, 1), rng.randint(0, 23), rng.randint(0, 59))
            put(p, i, rng.choice([2, 2, 2, 3]), begin, end, rng.randint(1, 12))
        if begun and p == 1:
            put(1, entries + 1, 1, stamp(2020, 1, 1, 8, 0), 0, 0)
    return bytes(record)


def run(gandelor, data, *arguments):
    result = subprocess.run([gandelor, *arguments], capture_output=True,
                            env={**os.environ, "GANDELOR_DATA": data})
    if result.returncode != 0:
        sys.exit(f"gandelor {' '.join(arguments)}: exit {result.returncode}: {result.stderr}")
    return result.stdout


def check_csv_and_json(gandelor, data):
    """The hours per project as hledger should count them, and the accounts it should show."""
    rows = list(csv.DictReader(io.StringIO(run(gandelor, data, "--export", "csv").decode(),
                                          newline="")))
    german_bytes = run(gandelor, data, "--export", "csv", "--german")
    assert german_bytes.startswith(b"\xef\xbb\xbfProjekt;"), "German form: a byte order mark"
    german = list(csv.reader(io.StringIO(german_bytes.decode("utf-8-sig"), newline=""),
                             delimiter=";"))
    assert len(german) == len(rows) + 1, "German form: the same rows"
    for row, other in zip(rows, german[1:]):
        assert other[1] == row["Projektname"], (other, row)
        assert other[10] == row["Lohn"].replace(".", ","), (other, row)
    document = json.loads(run(gandelor, data, "--export", "json"))
    names = {str(project["number"]): project["name"] for project in document["projects"]}
    for row in rows:
        name = names[row["Projekt"]]
        assert row["Projektname"] == ("'" if name[0] in "=+-@" else "") + name, (row, name)
    by_entry = {(r["Projekt"], r["Eintrag"]): r for r in rows}
    for row in rows:
        begin = datetime.datetime.fromisoformat(row["Beginn"])
        assert begin.utcoffset() is not None, row
        for moment in [row["Beginn"]] + ([row["Ende"]] if row["Ende"] else []):
            offset = zone_offset(local_reading(moment))
            assert offset in (None, datetime.datetime.fromisoformat(moment).utcoffset()), row
        if row["Zustand"] != "begonnen":
            elapsed = datetime.datetime.fromisoformat(row["Ende"]) - begin
            assert int(row["Minuten"]) == max(0, elapsed // datetime.timedelta(minutes=1)), row
    for project in document["projects"]:
        for entry in project["entries"]:
            row = by_entry[(str(project["number"]), str(entry["number"]))]
            assert entry["begin"] == row["Beginn"], (entry, row)
            if entry["state"] != "begonnen":
                assert row["Lohn"] == entry["wageText"], (entry, row)
                assert entry["end"] == row["Ende"], (entry, row)
        for block in project["blocks"]:
            wage_sum = sum(e.get("wage", 0) for e in project["entries"]
                           if e["block"] == block["number"])
            assert wage_sum == block["balance"], (project["number"], block)
    hours = defaultdict(Fraction)
    for row in rows:
        if row["Zustand"] != "begonnen":
            hours[row["Projekt"]] += hledger_rounded(row["Beginn"], row["Ende"])
    # Blanks of any kind (str.split knows the no-break space) are one blank between words.
    accounts = {number: " ".join(["Projekte:" + number] + name.replace(":", ".").split())
                for number, name in names.items() if number in hours}
    return hours, accounts


def period_of(unit, begin):
    day = datetime.date.fromisoformat(begin[:10])
    if unit == "week":
        year, week, _ = day.isocalendar()
        return f"{year}-W{week:02d}"
    return begin[:7] if unit == "month" else begin[:4]


def check_summary(gandelor, data):
    """Per period and project: the ended entries of the CSV, their minutes and wages summed."""
    rows = list(csv.DictReader(io.StringIO(run(gandelor, data, "--export", "csv").decode(),
                                          newline="")))
    for unit in ("week", "month", "year"):
        expected = defaultdict(lambda: [0, 0, 0])
        for row in rows:
            if row["Zustand"] != "begonnen":
                sums = expected[(period_of(unit, row["Beginn"]), int(row["Projekt"]))]
                sums[0] += 1
                sums[1] += int(row["Minuten"])
                sums[2] += round(Fraction(row["Lohn"]) * 100)
        document = json.loads(run(gandelor, data, "--summary", "--" + unit, "--json"))
        found = {(period["period"], project["project"]):
                 [project["entries"], project["billedMinutes"], project["wage"]]
                 for period in document["periods"] for project in period["projects"]}
        assert found == dict(expected), (unit, found, dict(expected))
        assert document["total"]["wage"] == sum(sums[2] for sums in expected.values())


def zone_offset(reading):
    """The offset that the zone of TZ gives a local reading the clock shows once, else None."""
    zone = ZoneInfo(os.environ["TZ"])
    first, second = (reading.replace(tzinfo=zone, fold=fold).utcoffset() for fold in (0, 1))
    return first if first == second else None


def local_reading(moment):
    return datetime.datetime.fromisoformat(moment).replace(tzinfo=None)


def hledger_rounded(begin, end):
    """The hours hledger counts between the local clock readings of a clock-in and its clock-out,
    which is the begin for an end that reads earlier: one posting per day it touches, each to the
    hundredth of an hour."""
    start = local_reading(begin)
    end = max(start, local_reading(end))
    hours = Fraction(0)
    while start < end:
        midnight = datetime.datetime.combine(start.date() + datetime.timedelta(days=1),
                                             datetime.time())
        piece = min(end, midnight) - start
        hours += round(Fraction(int(piece.total_seconds()) // 60, 60), 2)
        start = min(end, midnight)
    return hours


def hledger_hours(timeclock):
    result = subprocess.run(["hledger", "-f", timeclock, "balance", "-O", "csv", "--empty",
                             "-c", "1.000000h"], capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"hledger cannot read the timeclock file: {result.stderr}")
    hours = {}
    accounts = {}
    for account, balance in csv.reader(io.StringIO(result.stdout)):
        if account.startswith("Projekte:"):
            number = account.split(":", 1)[1].split(" ", 1)[0]
            hours[number] = Fraction(balance.rstrip("h"))
            accounts[number] = account
    return hours, accounts


def check_time_order(timeclock):
    """Each clock-out right after its clock-in, the entries in the order they began, the open
    clock-ins last."""
    lines = timeclock.decode().splitlines()
    closed, opened = [], []
    for at, line in enumerate(lines):
        if line.startswith("o "):
            assert lines[at - 1].startswith("i "), line
            continue
        assert line.startswith("i "), line
        ends = at + 1 < len(lines) and lines[at + 1].startswith("o ")
        assert not (ends and opened), ("an entry after an open clock-in", line)
        (closed if ends else opened).append(line[2:21])
    assert closed == sorted(closed) and opened == sorted(opened), lines


def check_file_names(gandelor, work):
    """File names are bytes: the JSON names them as Python decodes them, each ill-formed UTF-8
    sequence one U+FFFD, control characters escaped."""
    rng = random.Random(437)
    data = os.path.join(work, "GANDELOR.DAT")
    with open(data, "wb") as out:
        out.write(random_record(rng, begun=False))
    names = [b"Archiv\tM\xe4rz.DAT", b"\xc3", b"\xe2\x82x", b"\xed\xa0\x80", b"\xf4\x90\x80"]
    names += [bytes(rng.choice([c for c in range(1, 256) if c != ord("/")])
                    for _ in range(rng.randint(1, 12))) for _ in range(200)]
    for name in names:
        path = os.path.join(os.fsencode(work), name)
        shutil.copyfile(data, path)
        document = json.loads(run(gandelor, data, "--export", "json", "--", os.fsdecode(path)))
        expected = os.path.join(work, name.decode("utf-8", "replace"))
        assert document["files"] == [expected, data], (name, document["files"])
        os.remove(path)


def main():
    gandelor = sys.argv[1]
    try:
        subprocess.run(["hledger", "--version"], capture_output=True, check=True)
        hledger_runs = True
    except (OSError, subprocess.CalledProcessError) as failure:
        hledger_runs = False
        print(f"hledger cannot run ({failure}); the timeclock check is skipped", file=sys.stderr)
    work = tempfile.mkdtemp()
    try:
        check_file_names(gandelor, work)
        for seed in range(50):
            # The clocks of half the runs change, as Berlin's do.
            os.environ["TZ"] = "UTC" if seed % 2 else "Europe/Berlin"
            rng = random.Random(seed)
            data = os.path.join(work, "GANDELOR.DAT")
            with open(data, "wb") as out:
                out.write(random_record(rng, begun=seed % 5 == 0))
            expected, accounts = check_csv_and_json(gandelor, data)
            check_summary(gandelor, data)
            running = subprocess.run([gandelor, "--status"], capture_output=True,
                                     env={**os.environ, "GANDELOR_DATA": data})
            assert running.returncode == (0 if seed % 5 == 0 else 1), running
            if not hledger_runs:
                continue
            timeclock = os.path.join(work, "zeiten.timeclock")
            lines = run(gandelor, data, "--export", "timeclock")
            check_time_order(lines)
            with open(timeclock, "wb") as out:
                out.write(lines)
            hours, shown = hledger_hours(timeclock)
            if seed % 5 == 0:
                hours.pop("1", None)  # hledger counts the open begin on to now
                expected.pop("1", None)
                shown.pop("1", None)
                accounts.pop("1", None)
            assert hours == expected, (seed, hours, expected)
            assert shown == accounts, (seed, shown, accounts)
    finally:
        shutil.rmtree(work)
    return 0 if hledger_runs else SKIPPED


if __name__ == "__main__":
    sys.exit(main())
