#!/usr/bin/python3
"""Times KALMIRO's browser page (build/web) in headless Chromium and the same
work in the native program; writes the figures for bench_table.py.

Usage: /usr/bin/python3 web_page_bench.py --json FILE [--kalmiro PROGRAM]
           [--render-bench BENCH_RENDER] [--site FOLDER]

The figures, each a median:
  load to first frame, load to idle
      A first visit (the browser's cache off) from the local server: from the
      start of the navigation to the first picture on the canvas and to the
      program waiting for a key in the menu. Goal: under 1 s.
  wasm+js gzip -9, kalmiro.wasm raw, kalmiro.js raw
      What a compressing server sends of the program, and the files as they
      are. Goal: under 2 MB.
  key in mask to frame
      A key typed into the f1 field of Function Plotter 1 ("1234" and four
      backspaces, over and over) until its picture is on the canvas. Goal:
      under 16 ms.
  plot 5 curves accuracy 3
      The PgDn that draws five curves at accuracy 3 until the program waits
      for the next key. Goal: under 30 ms.

The peer "window" is the native program doing what its window does for the
key: the program's own work plus one picture. The headless native program
draws no picture between snaps, so the two parts are timed apart: the work
as the extra time of a headless run with many more keys, divided by their
number (runs taken in turn and reduced to medians, which takes the start and
the end of the program out), and the picture as bench_render times it
(BM_RenderTextScreen for a mask, BM_RenderFramebufferVga for a plot). Only
handing the picture to the screen is missing from it.

Needs python3-selenium, chromium and chromium-driver (tests/web/page_driver.py).
"""

import argparse
import functools
import json
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "web"))
import page_driver  # noqa: E402
from selenium.common.exceptions import WebDriverException  # noqa: E402

KEY = "key in mask to frame"
PLOT = "plot 5 curves accuracy 3"
FUNCTION_PAGE = "4{Down}{Enter}"
FIVE_CURVES = ("x^2-4", "5*sin(x)", "0.1*x^3-x", "3*cos(2*x)", "exp(x/4)-3")
# Five formulas with their style and colour kept, then the range page with
# accuracy 3 and zoom 0, one PgDn before the drawing.
RANGE_PAGE = (FUNCTION_PAGE + "".join(f + "{Enter}{Enter}{Enter}" for f in FIVE_CURVES)
              + "{PgDn}" + "{Enter}" * 6 + "3{Enter}0")
# One round of editing: the field ends as it began, so rounds can repeat.
EDIT_ROUND = list("1234") + ["Backspace"] * 4
SCRIPT_KEYS = {"Backspace": "{BS}", "PageDown": "{PgDn}", "PageUp": "{PgUp}"}

LOADS = 7
BROWSER_EDIT_ROUNDS = 12
BROWSER_DRAWS = 11
NATIVE_RUNS = 9
NATIVE_EDIT_ROUNDS = 12500
NATIVE_DRAWS = 100
KEY_TIMEOUT_MS = 5000

# Runs in every new document before the page's script: window.kalmiro gets
# accessors that note the time of each picture (the page's frameTime) and of
# each time the program starts to wait for a key, and call probe.onIdle then.
PROBE = r"""
(() => {
  const probe = {frameTimes: [], idleTimes: [], onIdle: null};
  window.kalmiroProbe = probe;
  let state;
  Object.defineProperty(window, 'kalmiro', {
    configurable: true,
    get() { return state; },
    set(value) {
      state = value;
      let idle = value.idle, frameTime = value.frameTime;
      Object.defineProperty(value, 'frameTime', {
        enumerable: true,
        get() { return frameTime; },
        set(time) { frameTime = time; probe.frameTimes.push(time); },
      });
      Object.defineProperty(value, 'idle', {
        enumerable: true,
        get() { return idle; },
        set(waiting) {
          idle = waiting;
          if (!waiting) return;
          probe.idleTimes.push(performance.now());
          const onIdle = probe.onIdle;
          probe.onIdle = null;
          // Not from inside the program's call.
          if (onIdle) setTimeout(onIdle, 0);
        },
      });
    },
  });
})();
"""

# Types the keys (KeyboardEvent key values) one at a time, each once the
# program waits again and the browser has painted; resolves with, per key,
# the milliseconds from the keydown to its first picture (null without one)
# and to the program's wait, and the number of pictures; or with {stuck: key}
# when the program does not wait again within KEY_TIMEOUT_MS.
TYPE_KEYS = r"""
const keys = arguments[0], timeout = arguments[1], done = arguments[arguments.length - 1];
const probe = window.kalmiroProbe;
const timings = [];
function typeKey(index) {
  if (index === keys.length) {
    done(timings);
    return;
  }
  const framesBefore = probe.frameTimes.length;
  let start;
  const stuck = setTimeout(() => {
    probe.onIdle = null;
    done({stuck: keys[index]});
  }, timeout);
  probe.onIdle = () => {
    clearTimeout(stuck);
    const frames = probe.frameTimes.length - framesBefore;
    timings.push({
      frame: frames > 0 ? probe.frameTimes[framesBefore] - start : null,
      idle: probe.idleTimes[probe.idleTimes.length - 1] - start,
      frames,
    });
    requestAnimationFrame(() => setTimeout(() => typeKey(index + 1), 0));
  };
  start = performance.now();
  window.dispatchEvent(new KeyboardEvent('keydown', {key: keys[index], bubbles: true}));
}
typeKey(0);
"""


class CheckFailed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise CheckFailed(message)


def key_script(keys):
    return "".join(SCRIPT_KEYS.get(key, key) for key in keys)


def median_seconds(milliseconds):
    return statistics.median(milliseconds) / 1000.0


# ---- The page ---------------------------------------------------------------

def open_page(driver, base, keys=None):
    driver.get(page_driver.page_url(base, keys=keys))
    page_driver.wait_idle(driver)


def type_keys(driver, keys):
    timings = driver.execute_async_script(TYPE_KEYS, keys, KEY_TIMEOUT_MS)
    if isinstance(timings, dict):
        raise CheckFailed(f"the program did not wait for a key again after {timings['stuck']}")
    for key, timing in zip(keys, timings):
        check(timing["frames"] > 0, f"the key {key} changed nothing on the canvas")
    return timings


def measure_loads(driver, base):
    """Seconds to the first picture and to the menu's wait, per first visit."""
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
    first_frames, idles = [], []
    try:
        open_page(driver, base)  # the browser's own start is no part of the page's
        for _ in range(LOADS):
            open_page(driver, base)
            probe = driver.execute_script("return window.kalmiroProbe")
            check(probe["frameTimes"] and probe["idleTimes"], "the page showed no picture")
            check("QUIT" in page_driver.screen_text(driver), "the page did not show the menu")
            first_frames.append(probe["frameTimes"][0])
            idles.append(probe["idleTimes"][0])
    finally:
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
    return median_seconds(first_frames), median_seconds(idles)


def measure_page_keys(driver, base, kalmiro):
    """Seconds from a key in the f1 field to its picture."""
    open_page(driver, base, FUNCTION_PAGE)
    keys = EDIT_ROUND * (BROWSER_EDIT_ROUNDS - 1) + list("1234") + ["Backspace"]
    timings = type_keys(driver, keys)
    _, native_screen = native_run(kalmiro, FUNCTION_PAGE + key_script(keys))
    screen = page_driver.screen_text(driver)
    check("f1(x) = 123 " in screen and screen == native_screen,
          "the page's f1 field differs from the native program's")
    return median_seconds(t["frame"] for t in timings)


def measure_page_plot(driver, base, kalmiro):
    """Seconds from the PgDn that draws the five curves to the next wait."""
    open_page(driver, base, RANGE_PAGE)
    keys = ["PageDown", "PageUp"] * (BROWSER_DRAWS - 1) + ["PageDown"]
    timings = type_keys(driver, keys)
    check(page_driver.screen_text(driver) == native_plot_screen(kalmiro),
          "the page's plot screen differs from the native program's")
    return median_seconds(t["idle"] for t in timings[::2])


# ---- The native program -----------------------------------------------------

def native_run(kalmiro, script):
    """One headless run: (wall-clock seconds, the final screen text)."""
    with tempfile.TemporaryDirectory(prefix="kalmiro-bench-") as folder:
        keys_file = Path(folder) / "keys.txt"
        keys_file.write_text(script, encoding="utf-8")
        command = [str(kalmiro), "--headless", "--keys-file", str(keys_file),
                   "--snap-dir", folder]
        start = time.perf_counter()
        subprocess.run(command, cwd=folder, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, timeout=120)
        seconds = time.perf_counter() - start
        return seconds, (Path(folder) / "final.txt").read_text(encoding="utf-8")


def native_plot_screen(kalmiro):
    """The screen of the five curves drawn, checked for accuracy 3."""
    _, screen = native_run(kalmiro, RANGE_PAGE + "{PgDn}")
    check("Accuracy 3 =  306 points" in screen, "the native plot is not the one timed")
    return screen


def native_medians(kalmiro, scripts):
    """Median seconds of headless runs of each script, taken in turn so that a
    busy moment of the machine touches them alike, and their final screens."""
    times = [[] for _ in scripts]
    screens = [None] * len(scripts)
    for _ in range(NATIVE_RUNS):
        for index, script in enumerate(scripts):
            seconds, screens[index] = native_run(kalmiro, script)
            times[index].append(seconds)
    return [statistics.median(runs) for runs in times], screens


def native_key_work(kalmiro):
    """The program's seconds per key in the f1 field, without a picture."""
    (base, edited), (base_screen, edited_screen) = native_medians(
        kalmiro, [FUNCTION_PAGE, FUNCTION_PAGE + key_script(EDIT_ROUND * NATIVE_EDIT_ROUNDS)])
    check(edited_screen == base_screen, "the native f1 field did not end as it began")
    return (edited - base) / (NATIVE_EDIT_ROUNDS * len(EDIT_ROUND))


def native_plot_work(kalmiro):
    """The program's seconds per drawing of the five curves, without a picture.

    Each drawing is followed by a PgUp back to the range page; a control run
    of as many page changes (PgUp to the function page, PgDn back) takes the
    cost of one page change off."""
    native_plot_screen(kalmiro)
    (base, draws, pages), screens = native_medians(kalmiro, [
        RANGE_PAGE, RANGE_PAGE + "{PgDn}{PgUp}" * NATIVE_DRAWS,
        RANGE_PAGE + "{PgUp}{PgDn}" * NATIVE_DRAWS])
    check(screens[1] == screens[0] and screens[2] == screens[0],
          "the native runs did not end on the range page")
    return ((draws - base) - (pages - base) / 2) / NATIVE_DRAWS


@functools.cache
def render_seconds(render_bench):
    """bench_render's median seconds for a text screen and a VGA picture."""
    names = ["BM_RenderTextScreen", "BM_RenderFramebufferVga"]
    result = subprocess.run(
        [str(render_bench), f"--benchmark_filter=^({'|'.join(names)})$",
         "--benchmark_format=json", "--benchmark_min_time=0.1",
         "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True, timeout=120)
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    medians = {entry["run_name"]: entry["real_time"] * scale[entry["time_unit"]]
               for entry in json.loads(result.stdout)["benchmarks"]
               if entry.get("aggregate_name") == "median"}
    check(set(medians) == set(names), f"bench_render gave {sorted(medians)}")
    return medians[names[0]], medians[names[1]]


# ---- Sizes ------------------------------------------------------------------

def gzip_size(path):
    return len(subprocess.run(["gzip", "-9", "-c", str(path)], check=True,
                              capture_output=True).stdout)


def sizes(site):
    """kB of both files gzipped, then of each as it is."""
    wasm, js = site / "kalmiro.wasm", site / "kalmiro.js"
    counts = [gzip_size(wasm) + gzip_size(js), wasm.stat().st_size, js.stat().st_size]
    return [(round(count / 1000, 1), "kB") for count in counts]


# ---- Main -------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--json", required=True, metavar="FILE")
    parser.add_argument("--kalmiro", type=Path, default=ROOT / "build" / "bench" / "kalmiro")
    parser.add_argument("--render-bench", type=Path,
                        default=ROOT / "build" / "bench" / "bench_render")
    parser.add_argument("--site", type=Path, default=page_driver.site_folder())
    args = parser.parse_args()
    # The native runs start in folders of their own.
    kalmiro, render_bench = args.kalmiro.resolve(), args.render_bench.resolve()

    entries = []

    def measure(names, work):
        """Records the values work() returns under names, or on a failure the
        error under each name, for bench_table.py to show."""
        try:
            values = work()
        except (CheckFailed, subprocess.SubprocessError, OSError, TimeoutError,
                WebDriverException) as error:
            message = " ".join(str(error).split())[:300] or type(error).__name__
            entries.extend({"name": name, "error_occurred": True, "error_message": message}
                           for name in names)
            return
        for name, (value, unit) in zip(names, values):
            entries.append({"name": name, "value": value, "unit": unit})

    # A copy of the page, so that a rebuild meanwhile cannot change it.
    with tempfile.TemporaryDirectory(prefix="kalmiro-page-") as copy_folder:
        site = Path(copy_folder) / "web"
        shutil.copytree(args.site, site)
        with page_driver.served(site) as base:
            driver = page_driver.start_chromium()
            try:
                driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                       {"source": PROBE})
                measure(["load to first frame", "load to idle"],
                        lambda: [(seconds, "s") for seconds in measure_loads(driver, base)])
                measure([KEY + "_ours"],
                        lambda: [(measure_page_keys(driver, base, kalmiro), "s")])
                measure([PLOT + "_ours"],
                        lambda: [(measure_page_plot(driver, base, kalmiro), "s")])
            finally:
                driver.quit()
        measure(["wasm+js gzip -9", "kalmiro.wasm raw", "kalmiro.js raw"],
                lambda: sizes(site))
    measure([KEY + "_window"], lambda: [(
        native_key_work(kalmiro) + render_seconds(render_bench)[0], "s")])
    measure([PLOT + "_window"], lambda: [(
        native_plot_work(kalmiro) + render_seconds(render_bench)[1], "s")])

    with open(args.json, "w", encoding="utf-8") as out:
        json.dump({"benchmarks": entries}, out, indent=1)


if __name__ == "__main__":
    main()
