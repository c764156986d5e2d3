#!/usr/bin/env python3
"""Runs one of the bench's whole-game benchmarks and fails when its figures pass the game's budgets.

  hub      Frame/HubAtRest in several repetitions: the median of their frame times must stay under the limit.
  battles  Memory/Battles over a few battles: the highest resident memory must stay under the limit, and so must
           the median growth per battle after the warm-up battles; the scene must hold no more objects after the
           last battle than after the warm-up.

The figures are printed whether they pass or not. In a sanitizer build the game is many times slower and its memory
holds the sanitizer's shadow, so the guard says so and is skipped (exit code 77).

Usage: budget_guard.py <tidereach-bench> [--sanitizers=LIST] hub --limit-us N [--repetitions N]
       budget_guard.py <tidereach-bench> [--sanitizers=LIST] battles --battles N --warm-up N --limit-mb N
                       --growth-limit-kb N [--draw-every N]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time

SKIPPED = 77


def run_bench(bench, arguments, environment):
    env = dict(os.environ)
    env.update(environment)
    started = time.monotonic()
    done = subprocess.run([bench, "--benchmark_format=json", *arguments], env=env, capture_output=True, text=True,
                          check=False)
    seconds = time.monotonic() - started
    if done.returncode != 0:
        print(done.stderr, file=sys.stderr)
        sys.exit(f"budget guard: the bench ended with exit code {done.returncode}")
    try:
        report = json.loads(done.stdout)
    except json.JSONDecodeError as error:
        print(done.stdout, file=sys.stderr)
        sys.exit(f"budget guard: the bench's report is not JSON ({error})")
    runs = [run for run in report.get("benchmarks", []) if run.get("run_type", "iteration") == "iteration"]
    for run in runs:
        if "error_message" in run:
            sys.exit(f"budget guard: {run['name']} failed: {run['error_message']}")
    if not runs:
        print(done.stderr, file=sys.stderr)
        sys.exit("budget guard: the bench ran no benchmark")
    return runs, seconds


def guard_hub(bench, options):
    runs, seconds = run_bench(bench, ["--benchmark_filter=^Frame/HubAtRest$",
                                      f"--benchmark_repetitions={options.repetitions}",
                                      f"--benchmark_min_time={options.min_time}"], {})
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    frames = sorted(run["real_time"] * scale[run.get("time_unit", "ns")] for run in runs)
    median = statistics.median(frames)
    print(f"Frame/HubAtRest: median {median:.1f} us a frame over {len(frames)} repetitions "
          f"(fastest {frames[0]:.1f}, slowest {frames[-1]:.1f}); limit {options.limit_us:g} us; {seconds:.1f} s")
    return median <= options.limit_us


def guard_battles(bench, options):
    environment = {
        "TIDEREACH_BENCH_BATTLES": str(options.battles),
        "TIDEREACH_BENCH_WARM_UP": str(options.warm_up),
        "TIDEREACH_BENCH_DRAW_EVERY": str(options.draw_every),
        "LIBGL_ALWAYS_SOFTWARE": "1",
    }
    runs, seconds = run_bench(bench, ["--benchmark_filter=^Memory/Battles/"], environment)
    counters = runs[0]
    if "growth_median_kb" not in counters:
        print(f"Memory/Battles reported no growth: it needs more battles ({options.battles}) than warm-up battles "
              f"({options.warm_up}).")
        return False
    highest = counters["hwm_mb"]
    growth = counters["growth_median_kb"]
    objects = (counters["objects_warm"], counters["objects_last"])
    print(f"Memory/Battles: {options.battles} battles, a frame in {options.draw_every} drawn; resident "
          f"{counters['rss_first_mb']:.1f} MB after the first, {counters['rss_warm_mb']:.1f} MB after battle "
          f"{options.warm_up}, {counters['rss_last_mb']:.1f} MB after the last, highest {highest:.1f} MB "
          f"(limit {options.limit_mb:g}); growth after battle {options.warm_up}: median {growth:.0f} KB a battle "
          f"(limit {options.growth_limit_kb:g}), mean {counters['growth_kb_per_battle']:.0f} KB; scene objects "
          f"{objects[0]:.0f} after battle {options.warm_up} and {objects[1]:.0f} after the last; {seconds:.1f} s")
    return highest <= options.limit_mb and growth <= options.growth_limit_kb and objects[1] <= objects[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bench")
    parser.add_argument("--sanitizers", default="", help="the build's sanitizers, empty for none")
    guards = parser.add_subparsers(dest="guard", required=True)
    hub = guards.add_parser("hub")
    hub.add_argument("--limit-us", type=float, required=True)
    hub.add_argument("--repetitions", type=int, default=15)
    hub.add_argument("--min-time", type=float, default=0.1)
    battles = guards.add_parser("battles")
    battles.add_argument("--battles", type=int, required=True)
    battles.add_argument("--warm-up", type=int, required=True)
    battles.add_argument("--limit-mb", type=float, required=True)
    battles.add_argument("--growth-limit-kb", type=float, required=True)
    battles.add_argument("--draw-every", type=int, default=300)
    options = parser.parse_args()

    if options.sanitizers:
        print(f"budget guard: skipped in a build with the {options.sanitizers} sanitizers, whose frames are many "
              "times slower and whose memory holds the sanitizers' own; the release build runs it")
        sys.exit(SKIPPED)
    within = guard_hub(options.bench, options) if options.guard == "hub" else guard_battles(options.bench, options)
    if not within:
        sys.exit("budget guard: over budget")


if __name__ == "__main__":
    main()
