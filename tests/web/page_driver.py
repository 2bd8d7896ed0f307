"""The browser page of KALMIRO in Debian's Chromium, headless, driven by
Selenium through Debian's chromedriver: a local server for the built page,
one browser, and the page's own signals (window.kalmiro) to wait on.

Shared by the browser tests (tests/web/browser_test.py) and the page
benchmark (bench/web_page_bench.py). Needs Debian's python3-selenium,
chromium and chromium-driver; run it with /usr/bin/python3.
"""

import atexit
import base64
import contextlib
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = Path(__file__).resolve().parents[2]
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


_scratch_root = None


def scratch_dir(prefix):
    """A new folder of this run's own, removed when the run ends."""
    global _scratch_root
    if _scratch_root is None:
        _scratch_root = tempfile.mkdtemp(prefix="kalmiro-web-")
        atexit.register(shutil.rmtree, _scratch_root, True)
    return Path(tempfile.mkdtemp(prefix=prefix, dir=_scratch_root))


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


@contextlib.contextmanager
def served(site):
    """Serves the folder `site` on a free port of 127.0.0.1; yields its URL."""
    port = free_port()
    server = subprocess.Popen(
        [sys.executable, str(ROOT / "scripts" / "serve_web.py"), str(site), str(port)],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.time() + 10
        while True:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                break
            except OSError:
                if time.time() > deadline or server.poll() is not None:
                    raise RuntimeError("the page server did not start")
                time.sleep(0.05)
        yield f"http://127.0.0.1:{port}/"
    finally:
        server.terminate()
        server.wait(timeout=10)


def start_chromium(download_dir=None, width=1200, height=1000):
    """A headless Chromium with a new empty profile, its console kept.

    The flags keep it off the network, which this machine does not reach."""
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    profile = scratch_dir("chromium-")
    for flag in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic",
                 "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", f"--user-data-dir={profile}",
                 f"--window-size={width},{height}"]:
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    if download_dir is not None:
        options.add_experimental_option("prefs", {
            "download.default_directory": str(download_dir),
            "download.prompt_for_download": False,
        })
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver.set_script_timeout(60)
    return driver


def page_url(base, keys=None, words=None, raw_query=None):
    """The page's address with start words and a key script."""
    if raw_query is not None:
        return base + ("" if raw_query.startswith("#") else "?") + raw_query
    parts = []
    if words is not None:
        parts.append("words=" + urllib.parse.quote(words, safe=""))
    if keys is not None:
        parts.append("keys=" + urllib.parse.quote(keys, safe=""))
    return base + ("?" + "&".join(parts) if parts else "")


def wait_idle(driver, timeout=60):
    """Waits until the program waits for a key with nothing left to type;
    returns the seconds waited."""
    start = time.time()
    while True:
        if driver.execute_script("return !!(window.kalmiro && window.kalmiro.idle)"):
            return time.time() - start
        if time.time() - start > timeout:
            rows = driver.execute_script("return window.kalmiro && window.kalmiro.rows")
            raise TimeoutError(f"the page did not become idle within {timeout} s; screen:\n"
                               + "\n".join(rows or []))
        time.sleep(0.01)


def screen_rows(driver):
    return driver.execute_script("return window.kalmiro.rows")


def screen_text(driver):
    """The screen as the headless snaps write it: 25 rows, each ended."""
    return "".join(row + "\n" for row in screen_rows(driver))


def canvas_png(driver):
    """The canvas as PNG bytes, encoded by the browser."""
    url = driver.execute_script("return document.getElementById('screen').toDataURL('image/png')")
    return base64.b64decode(url.split(",", 1)[1])


def png_pixels(png):
    """A PNG's pixels as a binary PPM (netpbm's pngtopnm), for comparison."""
    return subprocess.run(["pngtopnm"], input=png, capture_output=True, check=True).stdout


def run_native(kalmiro, keys, words=(), cwd=None):
    """Runs the native program headless in `cwd` (a new folder when None);
    returns (final.png bytes, final.txt text, the folder)."""
    folder = Path(cwd) if cwd is not None else scratch_dir("native-")
    snaps = scratch_dir("snaps-")
    subprocess.run([str(Path(kalmiro).resolve()), *words, "--headless", "--keys", keys, "--snap-dir", str(snaps)],
                   cwd=folder, check=True, capture_output=True, timeout=120)
    return ((snaps / "final.png").read_bytes(), (snaps / "final.txt").read_text(encoding="utf-8"),
            folder)


def console_problems(driver):
    """Errors and warnings the page's console received since the last call."""
    return [entry for entry in driver.get_log("browser")
            if entry["level"] in ("SEVERE", "WARNING")]


def clear_storage(driver, base):
    """Empties the page's storage (its folder in IndexedDB)."""
    origin = base.rstrip("/")
    driver.execute_cdp_cmd("Storage.clearDataForOrigin",
                           {"origin": origin, "storageTypes": "indexeddb"})


def site_folder():
    return Path(os.environ.get("KALMIRO_WEB_SITE", ROOT / "build" / "web"))
