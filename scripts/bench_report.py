"""Prints the benchmark figures beside their goals, from Google Benchmark JSON."""
import json
import os
import sys

# benchmark name -> (what it measures, goal in nanoseconds or None)
GOALS = {
    "BM_RuntimeFrame": ("runtime frame, 1,000 objects and 1,000 routines", 200e3),
    "BM_FrameWithEveryPieceMidFlip": ("board frame, 61 pieces mid-flip", 100e3),
    "BM_ApplyTouchAndCheck/0": ("ApplyTouch + completion test, 61 pieces", 5e3),
    "BM_ApplyTouchAndCheck/1": ("ApplyTouch + completion test, sound on", 5e3),
    "BM_ResetAndSetup": ("ResetBoard + Setup, 61 pieces", 50e3),
    "BM_WorstFrameAfterARestart": ("worst board frame after a restart, 61 pieces", 100e3),
    "BM_ParseBook10000": ("load a 10,000-level book", 25e6),
    "BM_ParseBook10000EscapedKeys": ("load a 10,000-level book, escaped keys", 25e6),
    "BM_LoadBook10000FromItsFile": ("load a 10,000-level book from its file, as the game does", 25e6),
    "BM_TargetLevel10000": ("TargetLevel on 10,000 levels", 5e6),
    "BM_SolveFull61": ("solver, full 61-piece board", 1e6),
    "BM_SolveGameLevels": ("solver, the game's 60 levels each", 1e6),
    "BM_SolveFull271": ("solver, 10-cycle board of 271 pieces", 50e6),
    "BM_LayoutWrappedMessage": ("pop-up message laid out, glyphs baked", 5e3),
    "BM_FitWrappedMessage": ("pop-up message fitted to its box (shrink, then wrap)", 10e3),
    "BM_FitShrunkCaption": ("caption shrunk to fit its button", 10e3),
    "BM_FitScrolledCode": ("44-letter code scrolled to its caret", 10e3),
    "BM_BuildDrawList": ("draw list, 61 flipping pieces + 30 controls + 20 labels", 300e3),
    "BM_MainSceneFrame": ("whole frame of Main while playing and a panel animates", 100e3),
    "BM_StartToFirstInteractiveFrame": ("process start to first interactive frame (headless)", 150e6),
    "BM_ArtLibrary": ("all the art painted", 50e6),
    "BM_EndlessSlowestOf200/0": ("endless level, easy: slowest of 200", 50e6),
    "BM_EndlessSlowestOf200/1": ("endless level, medium: slowest of 200", 50e6),
    "BM_EndlessSlowestOf200/2": ("endless level, hard: slowest of 200", 50e6),
    "BM_DailySlowestOf366": ("daily puzzle: slowest day of a year", 50e6),
    "BM_DecodeFullBoardCode": ("read a level code and prove its solution", 1e6),
    "BM_GameWindowStartToPlayable": ("game window: exec to level 1 taking a touch (wall)", 120e6),
    "BM_GameWindowStartToSettledFrame":
        ("game window: exec to the first frame identical to the settled screen (wall)", None),
    "BM_QuitWithTenThousandLevelButtons": ("quit with 10,000 level buttons shown", 100e6),
    "BM_WorstFrameAroundLevelCompletion/1":
        ("worst frame, level completion, 50 ms writes, saving in the frame (as before)", None),
}

# Figures kept as counters: (benchmark, counter) -> (what, goal, unit); the
# goal is an upper bound.
COUNTER_GOALS = {
    ("BM_StartToFirstInteractiveFrame", "game_seconds"):
        ("headless: game time until level 1 takes a touch", 0.1, "s"),
    ("BM_GameWindowMemoryWhilePlaying", "rss_MB"):
        ("game window: resident memory 2 s after start, playing", 30.0, "MB"),
    ("BM_GameWindowIdle", "cpu_percent"):
        ("game window idle: share of a core", 5.0, "%"),
    ("BM_GameWindowIdle", "frames_per_second"):
        ("game window idle: frames put on screen a second", 5.0, "/s"),
    ("BM_GameWindowIdle", "frames_to_answer_a_touch"):
        ("game window idle: frames until a touch shows", 1.0, ""),
    ("BM_WorstFrameAroundLevelCompletion/0", "worst_frame_ms"):
        ("worst frame, level completion, 50 ms writes, writer thread", 4.0, "ms"),
}


def human(ns):
    if ns >= 1e6:
        return f"{ns / 1e6:.2f} ms"
    if ns >= 1e3:
        return f"{ns / 1e3:.1f} us"
    return f"{ns:.0f} ns"


def main():
    folder = sys.argv[1]
    rows = []
    extra = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name)) as f:
            data = json.load(f)
        for b in data.get("benchmarks", []):
            scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
            ns = b["real_time"] * scale
            key = b["name"].split("/manual_time")[0].split("/iterations")[0]
            if key in GOALS:
                what, goal = GOALS[key]
                ok = "yes" if goal is None or ns <= goal else "NO"
                rows.append((what, human(ns), human(goal) if goal else "-", ok))
            for (bench, counter), (what, goal, unit) in COUNTER_GOALS.items():
                if bench == key and counter in b:
                    value = b[counter]
                    rows.append((what, f"{value:.3g} {unit}".strip(), f"{goal:g} {unit}".strip(),
                                 "yes" if value <= goal else "NO"))
            for counter in ("peak_rss_MB", "peak_rss_mb"):
                if counter in b:
                    extra.append((f"{key}: {counter}", f"{b[counter]:.1f} MB"))
    width = max(len(r[0]) for r in rows) if rows else 10
    print(f"{'figure':<{width}}  {'measured':>10}  {'goal':>10}  met")
    for what, got, goal, ok in rows:
        print(f"{what:<{width}}  {got:>10}  {goal:>10}  {ok}")
    for what, value in extra:
        print(f"{what:<{width}}  {value:>10}")
    web = os.path.join(sys.argv[2], "build-web")
    if os.path.isdir(web):
        import gzip
        total = 0
        # What a first visit downloads to play, as the browser test weighs it.
        for f in ("index.html", "index.js", "index.wasm", "index.data", "sw.js",
                  "manifest.webmanifest"):
            if os.path.isfile(os.path.join(web, f)):
                with open(os.path.join(web, f), "rb") as fh:
                    total += len(gzip.compress(fh.read(), compresslevel=9))
        ok = "yes" if total < 500 * 1024 else "NO"
        print(f"{'phone: the download, gzip':<{width}}  {total / 1024:>7.0f} KB  {'500 KB':>10}  {ok}")
    phone_report(os.path.join(folder, "phone.json"), width)


def phone_report(path, width):
    """The phone build's start-up and frames (web/test/phone_bench.mjs)."""
    if not os.path.isfile(path):
        return
    with open(path) as f:
        data = json.load(f)
    if "skipped" in data:
        print(f"{'phone build in headless Chromium':<{width}}  skipped: {data['skipped']}")
        return

    def row(what, ms, goal):
        ok = "yes" if ms < goal else "NO"
        print(f"{what:<{width}}  {ms:>7.1f} ms  {goal:>7.1f} ms  {ok}")

    start = data["startUp"]
    row("phone: navigation to first interactive frame, first visit (median of 5)",
        start["firstMedian"], 400)
    row("phone: the same, from the build kept offline (median of 5)", start["keptMedian"], 400)
    # At a fixed ratio the frames are a measurement of the browser and the
    # machine (a canvas of a phone's full pixels may be more than this
    # browser puts on the screen 60 times a second); the goal is the game's
    # own choice: 60 fps at the sharpest ratio that holds it.
    frame_goal = 1000 / 60 + 0.5
    holding = [float(r) for r, f in data["frames"].items() if f["medianGapMs"] < frame_goal]
    for ratio, frames in sorted(data["frames"].items(), reverse=True):
        print(f"{f'phone: frame gap while pieces flip, fixed at {ratio}x (median)':<{width}}  "
              f"{frames['medianGapMs']:>7.1f} ms  {'-':>10}  measured")
        row(f"phone: the game's own work in such a frame at {ratio}x (median)",
            frames["medianWorkMs"], 1000 / 60)
    settled = data["settled"]
    row(f"phone: frame gap while pieces flip, left to itself at {settled['ratio']:g}x (median)",
        settled["medianGapMs"], frame_goal)
    sharpest = max(holding, default=1.0)
    ok = "yes" if settled["ratio"] >= sharpest else "NO"
    what = "phone: the ratio it draws at, left to itself (goal: the sharpest at 60 fps)"
    print(f"{what:<{width}}  {settled['ratio']:>8g}x  {sharpest:>9g}x  {ok}")
    for step in settled.get("steps", []):
        print(f"  {step}")


main()
