#!/usr/bin/env python3
"""Installs a build into a fresh prefix and starts the installed game from there, without a display.

The game must find its packed content and its cloud library in the prefix, load the content's assets, log no error,
and end cleanly on SIGTERM. It runs from an empty folder, so nothing of the build tree can stand in for the prefix.

Usage: install_test.py <cmake> <build folder>
"""

import os
import signal
import subprocess
import sys
import tempfile
import time

# Logged once the cloud library has served the assets out of the installed content: the game has mounted its
# built-in resources, hosted its gateway on the installed blueprints and loaded the library from its own folder.
READY = "Lantern load assets succeed: "
# Generous for a sanitizer build on a busy machine; a healthy release start takes a few seconds.
START_SECONDS = 180
STOP_SECONDS = 60


def fail(message, log=""):
    print(f"install test: {message}", file=sys.stderr)
    if log:
        print("---- the game's log ----", file=sys.stderr)
        print(log, file=sys.stderr)
    sys.exit(1)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as file:
        return file.read()


def run_installed_game(prefix, work):
    program = os.path.join(prefix, "bin", "tidereach")
    if not os.access(program, os.X_OK):
        fail(f"the install left no program at {program}")
    environment = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    log_path = os.path.join(work, "game.log")
    arguments = [program, "--data-dir", os.path.join(work, "data"), "--log-level", "info"]
    with open(log_path, "wb") as log:
        game = subprocess.Popen(arguments, cwd=work, env=environment, stdout=log, stderr=subprocess.STDOUT)
    try:
        deadline = time.monotonic() + START_SECONDS
        while READY not in read(log_path):
            if game.poll() is not None:
                fail(f"the installed game ended by itself (exit status {game.returncode})", read(log_path))
            if time.monotonic() > deadline:
                fail(f"the installed game did not load its assets within {START_SECONDS} s", read(log_path))
            time.sleep(0.1)
        game.send_signal(signal.SIGTERM)
        try:
            status = game.wait(timeout=STOP_SECONDS)
        except subprocess.TimeoutExpired:
            fail(f"the installed game was still running {STOP_SECONDS} s after SIGTERM", read(log_path))
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
    text = read(log_path)
    if status != 0:
        fail(f"the installed game ended on SIGTERM with exit status {status}", text)
    errors = [line for line in text.splitlines() if line.startswith("[Error]")]
    if errors:
        fail("the installed game logged errors", text)


def main():
    if len(sys.argv) != 3:
        fail("usage: install_test.py <cmake> <build folder>")
    cmake, build = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="tidereach-install-") as work:
        prefix = os.path.join(work, "prefix")
        install = subprocess.run([cmake, "--install", build, "--prefix", prefix], capture_output=True, text=True)
        if install.returncode != 0:
            fail("cmake --install failed", install.stdout + install.stderr)
        run_installed_game(prefix, work)
    print("install test: the installed game started from its prefix and ended cleanly on SIGTERM")


if __name__ == "__main__":
    main()
