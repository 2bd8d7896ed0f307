#!/usr/bin/env python3
"""The browser page in a real, headless Chromium: the same screens as the
native program, the keys a browser would take, the folder kept in the
browser's storage, downloads and uploads, ESC in a long computation, bad
addresses, and a console without errors or warnings.

usage: /usr/bin/python3 tests/web/browser_test.py KALMIRO [unittest options]

KALMIRO is the native program, whose headless snaps are the reference; the
page is taken from build/web (KALMIRO_WEB_SITE names another folder).
"""

import shutil
import sys
import time
import unittest
from pathlib import Path

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(Path(__file__).resolve().parent))
import page_driver as page  # noqa: E402

KALMIRO = None

FUNCTION_PLOTTER_1 = "4{Down}{Enter}x^2-4{Enter}{Enter}{Enter}{PgDn}"
RANGE_ZOOM_5 = "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}3{Enter}5{PgDn}"
# Three partial sums of 100000 terms at 306 points: seconds of work.
LONG_SERIES = ("{Enter}{BS}sin(k*x)/k{Enter}" + "1{Enter}100000{Enter}{Enter}" * 3 +
               "{PgDn}{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}3{PgDn}")

# (name, start words, key script): screens of every section.
SCREENS = [
    ("menu", "", ""),
    ("menu_section", "", "{Right}{Right}{Down}"),
    ("mask_keyboard_page", "p21", "{Enter}{F1}"),
    ("mask_help", "p21", "{Enter}{F2}"),
    ("plot_zoom_0", "", FUNCTION_PLOTTER_1 + "{PgDn}"),
    ("plot_zoom_5", "", FUNCTION_PLOTTER_1 + RANGE_ZOOM_5),
    ("curve_discussion", "p46",
     "{Enter}{BS}x^3-3*x{Enter}{BS}{BS}{BS}-3{Enter}{BS}{BS}3{Enter}1{Enter}0{Enter}1"
     "{PgDn}{PgDn}{PgDn}{PgDn}"),
    ("triangle", "p32", "{Enter}5{Enter}{Enter}6{Enter}{Enter}7{PgDn}"),
    ("histogram", "p51",
     "{Enter}1{Enter}1{PgDn}3{Enter}4{Enter}4{Enter}5{Enter}5{Enter}5{Enter}6{Enter}6{Enter}7"
     "{PgDn}"),
    ("plane_3d", "p37",
     "{Enter}1{Enter}0{Enter}0{Enter}0{Enter}2{Enter}0{Enter}0{Enter}0{Enter}3{PgDn}"),
    ("rpn_calculator", "p2a", "{Enter}2{Enter}100^"),
    ("editor", "p21", "{Enter}{F5}{Down}{Down}Hello, {{browser}}!"),
    ("hercules_plot", "HGC", FUNCTION_PLOTTER_1 + "{PgDn}"),
]


class PageTest(unittest.TestCase):
    """One server and one Chromium for all tests; each test loads the page."""

    @classmethod
    def setUpClass(cls):
        cls.downloads = page.scratch_dir("downloads-")
        cls.serving = page.served(page.site_folder())
        cls.base = cls.serving.__enter__()
        cls.driver = page.start_chromium()
        cls.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                   {"behavior": "allow", "downloadPath": str(cls.downloads)})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.serving.__exit__(None, None, None)

    def setUp(self):
        self.origin = self.base.rstrip("/")
        page.clear_storage(self.driver, self.base)
        page.console_problems(self.driver)  # what earlier tests left

    def tearDown(self):
        problems = [entry["message"][:300] for entry in page.console_problems(self.driver)]
        self.assertEqual(problems, [])

    # -- helpers ------------------------------------------------------------

    def load(self, keys=None, words=None, raw_query=None):
        # A new page each time, also where only the part after "#" changes.
        self.driver.get("about:blank")
        self.driver.get(page.page_url(self.base, keys=keys, words=words, raw_query=raw_query))
        page.wait_idle(self.driver)

    def press(self, *keys, modifier=None):
        """Types keys as real key events, then waits until the program idles."""
        chain = ActionChains(self.driver)
        if modifier:
            chain.key_down(modifier)
        for key in keys:
            chain.send_keys(key)
        if modifier:
            chain.key_up(modifier)
        chain.perform()
        page.wait_idle(self.driver)

    def assertSameAsNative(self, keys, words="", cwd=None, label=""):
        png, text, _ = page.run_native(KALMIRO, keys, words.split(), cwd=cwd)
        self.assertEqual(page.screen_text(self.driver), text, label)
        self.assertEqual(page.png_pixels(page.canvas_png(self.driver)), page.png_pixels(png),
                         f"{label}: the canvas differs from the native picture")

    def message(self):
        return self.driver.find_element(By.ID, "message").text

    def listed_files(self):
        return [item.find_element(By.TAG_NAME, "a").text
                for item in self.driver.find_elements(By.CSS_SELECTOR, "#file-list li")]

    def folder_bytes(self, name):
        """A file of the program's folder as the page holds it."""
        values = self.driver.execute_script(
            "return Array.from(Module.FS.readFile('/home/kalmiro/' + arguments[0]))", name)
        return bytes(values)

    def upload(self, *paths):
        field = self.driver.find_element(By.ID, "upload-input")
        self.driver.execute_script("arguments[0].hidden = false", field)
        field.send_keys("\n".join(str(p) for p in paths))
        self.driver.execute_script("arguments[0].hidden = true", field)
        # The upload ends with the file list shown anew.
        deadline = time.time() + 10
        while self.driver.find_element(By.ID, "upload-input").get_attribute("value"):
            if time.time() > deadline:
                self.fail("the upload did not end")
            time.sleep(0.02)

    # -- tests --------------------------------------------------------------

    def test_screens_equal_the_native_program_pixel_for_pixel(self):
        for name, words, keys in SCREENS:
            with self.subTest(name):
                self.load(keys=keys, words=words or None)
                self.assertSameAsNative(keys, words, label=name)

    def test_keys_the_browser_would_take_reach_the_program(self):
        self.load(words="p21", keys="{Enter}")
        self.press(Keys.F1)  # the keyboard page, not the browser's help
        self.assertSameAsNative("{Enter}{F1}", "p21", label="F1")
        self.press(Keys.ESCAPE)
        self.press(Keys.F5)  # the editor, not a reload
        self.assertSameAsNative("{Enter}{F1}{Esc}{F5}", "p21", label="F5")
        self.press(Keys.ESCAPE, Keys.ESCAPE)
        self.press("s", modifier=Keys.CONTROL)  # the previous section, not "save page"
        self.assertSameAsNative("{Enter}{F1}{Esc}{F5}{Esc}{Esc}{C-s}", "p21", label="Ctrl+S")
        self.load(keys=FUNCTION_PLOTTER_1 + "{PgDn}")
        self.press(Keys.F1, modifier=Keys.SHIFT)  # the plot into KA1.SCR
        self.press(Keys.ESCAPE)
        self.load(keys="4{Down}{Enter}{PgDn}{PgDn}")
        self.press(Keys.F1, modifier=Keys.ALT)  # and back over the empty plot
        native = page.scratch_dir("native-")
        page.run_native(KALMIRO, FUNCTION_PLOTTER_1 + "{PgDn}{S-F1}", cwd=native)
        self.assertSameAsNative("4{Down}{Enter}{PgDn}{PgDn}{A-F1}", cwd=native, label="Alt+F1")
        navigation = self.driver.execute_script(
            "return performance.getEntriesByType('navigation')[0].type")
        self.assertEqual(navigation, "navigate")

    def test_key_buttons_type_the_keys_a_page_never_gets(self):
        self.load(words="p21", keys="{Enter}")
        self.driver.find_element(By.CSS_SELECTOR, "button[data-key='F1']").click()
        page.wait_idle(self.driver)
        self.assertSameAsNative("{Enter}{F1}", "p21", label="F1 button")
        self.driver.find_element(By.CSS_SELECTOR, "button[data-key='Escape']").click()
        page.wait_idle(self.driver)
        # Ctrl held for the next key typed: Ctrl+S.
        self.driver.find_element(By.CSS_SELECTOR, "button[data-modifier='ctrl']").click()
        self.press(Keys.ESCAPE)
        self.driver.find_element(By.CSS_SELECTOR, "button[data-modifier='ctrl']").click()
        ActionChains(self.driver).send_keys("s").perform()
        page.wait_idle(self.driver)
        self.assertSameAsNative("{Enter}{F1}{Esc}{Esc}{C-s}", "p21", label="sticky Ctrl")

    def test_saved_file_survives_a_reload_and_loads(self):
        self.load(words="p21", keys="{Enter}17{Enter}99{F3}primes{Enter}")
        self.assertIn("primes.DAT", self.listed_files())
        self.load(words="p21", keys="{Enter}{F4}{Enter}")
        native = page.scratch_dir("native-")
        page.run_native(KALMIRO, "{Enter}17{Enter}99{F3}primes{Enter}", ["p21"], cwd=native)
        self.assertSameAsNative("{Enter}{F4}{Enter}", "p21", cwd=native, label="F4")
        self.assertEqual(self.folder_bytes("primes.DAT"), (native / "primes.DAT").read_bytes())

    def test_a_downloaded_dump_is_the_file_the_native_program_writes(self):
        keys = FUNCTION_PLOTTER_1 + "{PgDn}{F8}{C-PrtSc}"  # PCX needs the EGA mode
        self.load(keys=keys, words="EGA")
        self.assertEqual(self.listed_files(), ["KA1.PCX", "KA1.PNG"])
        link = self.driver.find_element(By.LINK_TEXT, "KA1.PCX")
        link.click()
        target = self.downloads / "KA1.PCX"
        deadline = time.time() + 10
        while not target.exists():
            if time.time() > deadline:
                self.fail("KA1.PCX was not downloaded")
            time.sleep(0.05)
        _, _, native = page.run_native(KALMIRO, keys, ["EGA"])
        self.assertEqual(target.read_bytes(), (native / "KA1.PCX").read_bytes())
        # The browser encodes the PNG itself: the same pixels, other bytes.
        self.assertEqual(page.png_pixels(self.folder_bytes("KA1.PNG")),
                         page.png_pixels((native / "KA1.PNG").read_bytes()))

    def test_an_uploaded_sample_loads_and_bad_uploads_are_refused(self):
        work = page.scratch_dir("upload-")
        sample = work / "SAMPLE.ST"
        sample.write_text("3\n4\n4\n5\n5\n5\n6\n6\n7\n")
        bad_name = work / "bad:name.ST"
        bad_name.write_text("1\n")
        too_large = work / "HUGE.ST"
        too_large.write_bytes(b"1\n" * (1 << 19) + b"1\n")
        self.load(words="p51", keys="{Enter}")
        self.upload(sample, bad_name, too_large)
        self.assertEqual(self.listed_files(), ["SAMPLE.ST"])
        self.assertIn('"bad:name.ST" is no name the program can use', self.message())
        self.assertIn("HUGE.ST is larger than 1 MiB", self.message())
        keys = "{Enter}{BS}0{Enter}1{PgDn}{Enter}{PgDn}"
        self.load(words="p51", keys=keys)
        native = page.scratch_dir("native-")
        shutil.copy(sample, native)
        self.assertSameAsNative(keys, "p51", cwd=native, label="uploaded sample")

    def test_printer_setting_and_output_are_kept(self):
        work = page.scratch_dir("driver-")
        shutil.copy(page.ROOT / "data" / "printer" / "lq24.drv", work / "epson.drv")
        self.load()
        self.upload(work / "epson.drv")
        install = "{Down}{Down}{Enter}epson{Enter}{PgDn}"
        hardcopy = FUNCTION_PLOTTER_1 + "{PgDn}{F9}"
        self.load(keys=install)
        self.load(keys=hardcopy)
        self.load()
        self.assertEqual(set(self.listed_files()), {"KALMIRO.PRN", "epson.drv", "printer.out"})
        page.run_native(KALMIRO, install, cwd=work)
        page.run_native(KALMIRO, hardcopy, cwd=work)
        for name in ["KALMIRO.PRN", "printer.out"]:
            self.assertEqual(self.folder_bytes(name), (work / name).read_bytes(), name)

    def test_esc_stops_a_long_computation_within_200_ms(self):
        self.driver.get(page.page_url(self.base, keys=LONG_SERIES, words="p4a"))
        # Times the ESC key event and the program's next wait, in the page.
        self.driver.execute_script("""
            const canvas = document.getElementById('screen');
            window.escTimes = {};
            window.addEventListener('keydown', (e) => {
              if (e.key === 'Escape') window.escTimes.typed = performance.now();
            }, true);
            new MutationObserver(() => {
              if (canvas.dataset.idle === '1' && window.escTimes.typed && !window.escTimes.idle)
                window.escTimes.idle = performance.now();
            }).observe(canvas, {attributes: true});""")
        time.sleep(1.0)
        self.assertFalse(self.driver.execute_script("return window.kalmiro.idle"),
                         "the computation ended before ESC; make it longer")
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        page.wait_idle(self.driver)
        times = self.driver.execute_script("return window.escTimes")
        self.assertLess(times["idle"] - times["typed"], 200)
        self.assertIn("QUIT", "".join(page.screen_rows(self.driver)))

    def test_resizing_blurring_and_typing_while_loading_cause_no_error(self):
        self.driver.get(page.page_url(self.base))
        # Typed before the program runs: they wait for it, and a character it
        # has no code for ("€") types nothing.
        ActionChains(self.driver).send_keys("4€", Keys.DOWN, Keys.ENTER).perform()
        page.wait_idle(self.driver)
        self.assertIn("Function Plotter 1", page.screen_rows(self.driver)[0])
        for width, height in [(500, 400), (1600, 700), (1200, 1000)]:
            self.driver.set_window_size(width, height)
        self.driver.execute_script("window.dispatchEvent(new Event('blur'));"
                                   "document.getElementById('screen').blur()")
        self.press("x^2-4", Keys.ENTER, Keys.ENTER, Keys.ENTER, Keys.PAGE_DOWN, Keys.PAGE_DOWN)
        self.assertSameAsNative(FUNCTION_PLOTTER_1 + "{PgDn}", label="after resize and blur")
        box = self.driver.execute_script(
            "const r = document.getElementById('screen').getBoundingClientRect();"
            "return [r.width, r.height]")
        self.assertAlmostEqual(box[0] / box[1], 4 / 3, places=2)

    def test_a_bad_address_is_explained_and_the_program_starts(self):
        cases = [
            ("keys=" + "{Nokey}", "unknown key {Nokey}"),
            ("keys=%E0%A4%A", "malformed %-escape"),
            ("#keys=" + "a" * ((1 << 20) + 1), "longer than 1 MiB"),
            ("words=a%20b%20c%20d", "at most three words"),
        ]
        for query, explanation in cases:
            with self.subTest(query[:20]):
                self.load(raw_query=query)
                self.assertIn(explanation, self.message())
                self.assertSameAsNative("", label="menu")

    def test_full_storage_is_disk_full_and_keeps_the_old_file(self):
        # Room for one saved picture (about 19 KB as the browser stores it),
        # not for two; the browser takes the quota when the storage opens.
        self.driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin",
                                    {"origin": self.origin, "quotaSize": 30000})
        try:
            self.load(keys=FUNCTION_PLOTTER_1 + "{PgDn}{S-F1}")
            self.assertEqual(self.listed_files(), ["KA1.SCR"])
            old = self.folder_bytes("KA1.SCR")
            self.load(keys="4{Down}{Enter}x{PgDn}{PgDn}{S-F1}")
            self.assertIn("Disk full", "".join(page.screen_rows(self.driver)))
            self.assertEqual(self.listed_files(), ["KA1.SCR"])
            self.assertEqual(self.folder_bytes("KA1.SCR"), old)
        finally:
            self.driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin", {"origin": self.origin})
        self.load()
        self.assertEqual(self.folder_bytes("KA1.SCR"), old)

    def test_without_storage_the_program_runs_and_saving_says_device(self):
        script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": "Object.defineProperty(window, 'indexedDB', {get() {"
                      " throw new DOMException('denied', 'SecurityError'); }});"})
        try:
            self.load(words="p21", keys="{Enter}17{Enter}99{F3}primes{Enter}")
            self.assertIn("keeps no files", self.message())
            self.assertIn("Device not available", "".join(page.screen_rows(self.driver)))
            self.assertEqual(self.listed_files(), [])
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": script["identifier"]})

    def test_tunes_play_after_a_key_and_not_with_the_off_word(self):
        # A picture saved with Shift+F1 ends with "Ready" and its tune.
        keys = FUNCTION_PLOTTER_1 + "{PgDn}"
        for words, heard in [("", True), ("OFF", False)]:
            with self.subTest(words):
                page.clear_storage(self.driver, self.base)
                self.load(keys=keys, words=words or None)
                self.press(Keys.F1, modifier=Keys.SHIFT)
                self.assertSameAsNative(keys + "{S-F1}", words, label=words)
                tunes = self.driver.execute_script("return window.kalmiro.tunes")
                self.assertEqual(tunes > 0, heard, f"{tunes} tunes")

    def test_quit_ends_the_program_and_the_page_says_so(self):
        self.driver.get(page.page_url(self.base, keys="{Esc}{Enter}"))
        deadline = time.time() + 30
        while self.driver.execute_script("return window.kalmiro.ended") is None:
            if time.time() > deadline:
                self.fail("the program did not end")
            time.sleep(0.02)
        self.assertEqual(self.driver.execute_script("return window.kalmiro.ended"), 0)
        self.assertTrue(self.driver.find_element(By.ID, "ended").is_displayed())


def main():
    global KALMIRO
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    KALMIRO = Path(sys.argv.pop(1)).resolve()
    unittest.main()


if __name__ == "__main__":
    main()
