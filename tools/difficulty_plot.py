#!/usr/bin/env python3
"""The story's difficulty curve from an --autoplay run.

Reads the bot's "autoplay: mission ..." lines, writes one table row per try (Markdown, or CSV when
the table's name ends in .csv) and a PNG of the time left and the shots of every mission's
clearing try, failed tries marked as crosses. The chart is drawn with matplotlib (Debian:
python3-matplotlib); without it a plain chart without labels is written instead.

    build/release/app/wildscope --headless --autoplay --prefs /tmp/story.sqlite --seed 1 \\
        > /tmp/story.log
    python3 tools/difficulty_plot.py /tmp/story.log /tmp/story.png [--table /tmp/story.md]

Without --table the Markdown table goes to standard output. Lines that are not the bot's are
passed over, so the game's whole output can be fed in. Exit status 1 with a message when the log
holds no mission line or a file cannot be read or written.
"""

import argparse
import csv
import io
import re
import struct
import sys
import zlib

LINE = re.compile(
    r"autoplay: mission (?P<mission>\d+) \((?P<scene>[^)]*)\) (?P<result>cleared|failed)"
    r" at (?P<at>[-\d.e+]+) s"
    r'(?:: "(?P<name>[^"]*)", try (?P<try>\d+), time left (?P<left>-?\d+) s, shots (?P<shots>\d+),'
    r" kills (?P<kills>\d+), rifle (?P<rifle>.*?), cash (?P<cash>-?\d+), rss (?P<rss>\d+) MB)?"
)

COLUMNS = ["mission", "name", "scene", "try", "result", "time left (s)", "shots", "kills",
           "rifle", "cash", "rss (MB)"]


def parse(lines):
    """One dict per mission line, in the order played."""
    rows = []
    for line in lines:
        match = LINE.search(line)
        if not match:
            continue
        field = match.groupdict()
        rows.append({
            "mission": int(field["mission"]),
            "name": field["name"] or "",
            "scene": field["scene"],
            "try": int(field["try"] or 1),
            "result": field["result"],
            "time left (s)": int(field["left"] or 0),
            "shots": int(field["shots"] or 0),
            "kills": int(field["kills"] or 0),
            "rifle": field["rifle"] or "",
            "cash": int(field["cash"] or 0),
            "rss (MB)": int(field["rss"] or 0),
        })
    return rows


def markdown(rows):
    out = io.StringIO()
    out.write("| " + " | ".join(COLUMNS) + " |\n")
    out.write("|" + "|".join(" --- " for _ in COLUMNS) + "|\n")
    for row in rows:
        cells = [str(row[c]).replace("|", "\\|") for c in COLUMNS]
        out.write("| " + " | ".join(cells) + " |\n")
    return out.getvalue()


def csv_text(rows):
    out = io.StringIO()
    writer = csv.DictWriter(out, fieldnames=COLUMNS, lineterminator="\n")
    writer.writeheader()
    writer.writerows(rows)
    return out.getvalue()


def plot(rows, path):
    """The matplotlib chart where matplotlib is installed, else the plain one."""
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        plain_plot(rows, path)
        return
    matplotlib_plot(rows, path)


def matplotlib_plot(rows, path):
    import matplotlib

    matplotlib.use("Agg")  # no display needed
    import matplotlib.pyplot as plt

    cleared = sorted((r for r in rows if r["result"] == "cleared"), key=lambda r: r["mission"])
    failed = [r for r in rows if r["result"] == "failed"]
    figure, left_axis = plt.subplots(figsize=(max(6.0, 0.3 * len(rows) + 4.0), 4.5))
    left_axis.plot([r["mission"] for r in cleared], [r["time left (s)"] for r in cleared],
                   "o-", color="tab:green", label="time left (cleared)")
    if failed:
        left_axis.plot([r["mission"] for r in failed], [r["time left (s)"] for r in failed],
                       "x", color="tab:red", label="time left (failed try)")
    left_axis.set_xlabel("mission")
    left_axis.set_ylabel("time left (s)")
    right_axis = left_axis.twinx()
    right_axis.bar([r["mission"] for r in cleared], [r["shots"] for r in cleared], width=0.4,
                   alpha=0.35, color="tab:blue", label="shots (cleared)")
    right_axis.set_ylabel("shots")
    handles = left_axis.get_legend_handles_labels()
    more = right_axis.get_legend_handles_labels()
    left_axis.legend(handles[0] + more[0], handles[1] + more[1], loc="upper right")
    left_axis.set_title("Story difficulty: time left and shots per mission")
    missions = sorted({r["mission"] for r in rows})
    left_axis.set_xticks(missions)
    figure.tight_layout()
    figure.savefig(path, dpi=100)
    plt.close(figure)


# --- The plain chart: no text, drawn pixel by pixel, for a machine without matplotlib ------

WIDTH, HEIGHT, MARGIN = 800, 400, 40
WHITE, GREY, GREEN, RED, BLUE = (255, 255, 255), (120, 120, 120), (40, 150, 60), (200, 40, 40), (
    150, 180, 230)


def write_png(path, pixels):
    """pixels: HEIGHT rows of WIDTH (r, g, b) tuples."""
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in pixels)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def plain_plot(rows, path):
    """Shots as pale bars (right scale), time left of the clearing tries as a green line, failed
    tries as red crosses, over grey axes."""
    pixels = [[WHITE] * WIDTH for _ in range(HEIGHT)]

    def dot(x, y, colour):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            pixels[y][x] = colour

    def line(x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    missions = sorted({r["mission"] for r in rows})
    first, last = missions[0], missions[-1]
    most_left = max(max(r["time left (s)"] for r in rows), 1)
    most_shots = max(max(r["shots"] for r in rows), 1)
    span = WIDTH - 2 * MARGIN

    def x_of(mission):
        return MARGIN + (span * (mission - first) // max(last - first, 1) if last > first else span // 2)

    def y_of(value, top):
        return HEIGHT - MARGIN - (HEIGHT - 2 * MARGIN) * max(value, 0) // top

    cleared = [r for r in rows if r["result"] == "cleared"]
    bar = max(span // (2 * max(len(missions), 1)), 2)
    for r in cleared:
        x, y = x_of(r["mission"]), y_of(r["shots"], most_shots)
        for column in range(x - bar // 2, x + bar // 2 + 1):
            line(column, y, column, HEIGHT - MARGIN, BLUE)
    line(MARGIN, HEIGHT - MARGIN, WIDTH - MARGIN, HEIGHT - MARGIN, GREY)
    line(MARGIN, MARGIN, MARGIN, HEIGHT - MARGIN, GREY)
    points = sorted((x_of(r["mission"]), y_of(r["time left (s)"], most_left)) for r in cleared)
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        line(x0, y0, x1, y1, GREEN)
    for x, y in points:
        for d in range(-3, 4):
            line(x - 3, y + d, x + 3, y + d, GREEN)
    for r in rows:
        if r["result"] != "failed":
            continue
        x, y = x_of(r["mission"]), y_of(r["time left (s)"], most_left)
        line(x - 4, y - 4, x + 4, y + 4, RED)
        line(x - 4, y + 4, x + 4, y - 4, RED)
    write_png(path, pixels)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("log", help="the --autoplay output ('-' for standard input)")
    parser.add_argument("png", help="the plot to write")
    parser.add_argument("--table", help="write the table here (.csv for CSV, else Markdown)")
    args = parser.parse_args(argv)

    try:
        if args.log == "-":
            rows = parse(sys.stdin)
        else:
            with open(args.log, encoding="utf-8", errors="replace") as log:
                rows = parse(log)
    except OSError as error:
        print(f"difficulty_plot: {args.log}: {error.strerror}", file=sys.stderr)
        return 1
    if not rows:
        print(f"difficulty_plot: {args.log}: no 'autoplay: mission' lines", file=sys.stderr)
        return 1

    table = csv_text(rows) if args.table and args.table.endswith(".csv") else markdown(rows)
    try:
        if args.table:
            with open(args.table, "w", encoding="utf-8") as out:
                out.write(table)
        else:
            sys.stdout.write(table)
        plot(rows, args.png)
    except OSError as error:
        print(f"difficulty_plot: {error.filename}: {error.strerror}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
