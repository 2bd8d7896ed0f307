"""Runs kalmiro --terminal in real terminals and checks what they show.

tmux is the terminal for text, keys, resizing, job control and signals: the
program runs in a detached session on a private server, keys go in with
send-keys and the screen comes back with capture-pane. Each screen is
compared with the headless snapshot of the same keys. The sixel and kitty
pictures, which tmux cannot show here, are read from a pseudo-terminal of
our own.

Usage: terminal_test.py path/to/kalmiro
"""

import fcntl
import os
import pty
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

EXE = os.path.abspath(sys.argv[1])
WORK = tempfile.mkdtemp(prefix="kalmiro-terminal-")
SOCKET = "kalmiro-test-%d" % os.getpid()
TIMEOUT = 10.0
failures = []
run_counter = [0]


def fail(message):
    failures.append(message)
    print("FAIL: " + message, flush=True)


def note(message):
    print(message, flush=True)


def fresh_dir(name):
    run_counter[0] += 1
    path = os.path.join(WORK, "%02d-%s" % (run_counter[0], name))
    os.mkdir(path)
    return path


# --- headless reference -----------------------------------------------------


def headless(script, words=(), extra=()):
    """Runs the script headless; returns the folder holding its snaps."""
    folder = fresh_dir("headless")
    result = subprocess.run(
        [EXE, *words, "--headless", "--keys", script, "--snap-dir", folder, *extra],
        cwd=folder, capture_output=True, timeout=120)
    if result.returncode != 0:
        fail("headless run of %r ended with %d: %s" %
             (script, result.returncode, result.stderr.decode(errors="replace")[:300]))
    return folder


# In a terminal the keyboard page names the Ctrl+] alternatives in row 24.
KEYBOARD_NOTE = "     In a terminal, Ctrl ] and a key type the keys it lacks: F2 lists them."


def snap_rows(folder, name):
    """A headless snapshot's rows as the terminal shows them."""
    with open(os.path.join(folder, name + ".txt"), encoding="utf-8") as f:
        rows = [line.rstrip() for line in f.read().split("\n")]
    rows = (rows + [""] * 25)[:25]
    if "K E Y B O A R D" in rows[2] and not rows[23]:
        rows[23] = KEYBOARD_NOTE
    return rows


def read_png(path):
    """The picture as (width, height, bytes of RGB triples), through netpbm."""
    data = subprocess.run(["pngtopnm", path], capture_output=True, check=True).stdout
    fields = []
    position = 0
    while len(fields) < 4:
        match = re.compile(rb"\s*(#[^\n]*\n\s*)*(\S+)").match(data, position)
        fields.append(match.group(2))
        position = match.end()
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise RuntimeError("unexpected PNM header %r" % fields)
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[position + 1:position + 1 + width * height * 3]


# --- tmux -------------------------------------------------------------------


# The environment the programs under test see: none of the variables by which
# a terminal announces itself (the picture form would follow them).
KEPT_VARIABLES = ("PATH", "HOME", "LANG", "LC_ALL", "ASAN_OPTIONS", "UBSAN_OPTIONS",
                  "LSAN_OPTIONS", "LD_LIBRARY_PATH")
CLEAN_ENV = {key: os.environ[key] for key in KEPT_VARIABLES if key in os.environ}


def tmux(*args, check=True):
    result = subprocess.run(["tmux", "-L", SOCKET, "-f", "/dev/null", *args],
                            capture_output=True, text=True, timeout=20, env=CLEAN_ENV)
    if check and result.returncode != 0:
        raise RuntimeError("tmux %s: %s" % (" ".join(args), result.stderr.strip()))
    return result.stdout


# Key names of the key scripts as tmux names them.
TMUX_KEYS = {
    "Enter": "Enter", "Esc": "Escape", "Tab": "Tab", "BS": "BSpace", "Up": "Up",
    "Down": "Down", "Left": "Left", "Right": "Right", "Home": "Home", "End": "End",
    "PgUp": "PPage", "PgDn": "NPage", "Ins": "IC", "Del": "DC",
}
for n in range(1, 11):
    TMUX_KEYS["F%d" % n] = "F%d" % n
    TMUX_KEYS["S-F%d" % n] = "S-F%d" % n
    TMUX_KEYS["C-F%d" % n] = "C-F%d" % n
    TMUX_KEYS["A-F%d" % n] = "M-F%d" % n


class Pane:
    """One kalmiro (or shell) in a detached tmux session of its own."""

    count = 0

    def __init__(self, command, columns=80, rows=25, cwd=None):
        Pane.count += 1
        self.name = "s%d" % Pane.count
        self.cwd = cwd or fresh_dir(self.name)
        tmux("new-session", "-d", "-s", self.name, "-x", str(columns), "-y", str(rows),
             "-c", self.cwd, command)
        tmux("set-option", "-t", self.name, "remain-on-exit", "on")
        self.columns, self.rows = columns, rows

    def wait_drawn(self):
        """Waits for the first screen: keys typed before the program has the
        terminal would reach the shell's line discipline instead."""
        rows, ok = self.wait_for(lambda r: any(r))
        if not ok:
            fail("pane %s showed nothing" % self.name)
        return rows

    def keys(self, script):
        """Types a key script: text as it stands, {Name} as that key."""
        for text, name in re.findall(r"([^{]+)|\{([^}]+)\}", script):
            if text:
                tmux("send-keys", "-t", self.name, "-l", text)
            else:
                # Ctrl with a character ("C-y", "C-]") has the same name in tmux.
                key = TMUX_KEYS.get(name, name if re.fullmatch(r"C-.", name) else None)
                tmux("send-keys", "-t", self.name, key)
                if name == "Esc":
                    # ESC and a key within the escape delay are Alt+key.
                    time.sleep(0.3)

    def send(self, *keys):
        tmux("send-keys", "-t", self.name, *keys)

    def capture(self):
        text = tmux("capture-pane", "-p", "-t", self.name)
        rows = [line.rstrip() for line in text.split("\n")]
        return (rows + [""] * self.rows)[:self.rows]

    def wait_for(self, predicate, timeout=TIMEOUT):
        """Polls the screen until predicate(rows) holds; the last rows."""
        deadline = time.monotonic() + timeout
        while True:
            rows = self.capture()
            if predicate(rows):
                return rows, True
            if time.monotonic() > deadline:
                return rows, False
            time.sleep(0.05)

    def wait_idle(self, pid=None):
        """Waits until the program sleeps without using CPU, as it does when
        it waits for a key: a key typed while it still works (a drawing, a
        file) is taken by its keyboard poll instead."""
        pid = pid or self.pane_pid()
        deadline = time.monotonic() + TIMEOUT
        last = None
        while time.monotonic() < deadline:
            try:
                with open("/proc/%d/stat" % pid) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
            except OSError:
                return
            state = (fields[0], int(fields[11]) + int(fields[12]))
            if state[0] == "S" and state == last:
                return
            last = state
            time.sleep(0.1)
        fail("the program in pane %s never waited for a key" % self.name)

    def pane_pid(self):
        return int(tmux("display-message", "-p", "-t", self.name, "#{pane_pid}").strip())

    def dead(self):
        return tmux("display-message", "-p", "-t", self.name, "#{pane_dead}").strip() == "1"

    def close(self):
        tmux("kill-session", "-t", self.name, check=False)


def text_area(columns, rows):
    return max(0, (columns - 80) // 2), max(0, (rows - 25) // 2)


def picture_area(columns, rows):
    width, height = columns, rows
    if columns * 25 > rows * 80:
        width = rows * 80 // 25
    else:
        height = columns * 25 // 80
    return (columns - width) // 2, (rows - height) // 2, width, height


def text_of(rows, columns, screen_rows):
    """The 80 x 25 text screen cut out of a terminal's rows."""
    left, top = text_area(columns, screen_rows)
    return [row[left:left + 80].rstrip() for row in rows[top:top + 25]]


def show_difference(expected, got):
    lines = []
    for number, (want, have) in enumerate(zip(expected, got), 1):
        if want != have:
            lines.append("  row %2d want %r\n         got  %r" % (number, want, have))
    return "\n".join(lines[:6])


def text_runs(rows):
    """The snapshot's text as runs split at two blanks: (row, column, text)."""
    runs = []
    for row, line in enumerate(rows):
        for match in re.finditer(r"\S+(?: \S+)*", line):
            runs.append((row, match.start(), match.group()))
    return runs


def overlay_mismatches(expected, rows, columns, screen_rows):
    """Runs of a graphics screen's text that are not where the picture
    area puts them: each starts in the cell under the middle of its first
    letter scaled into the area (the letters stand in the lower part of their
    grid row, so the row may also be the one under 0.65 of it)."""
    left, top, width, height = picture_area(columns, screen_rows)
    wrong = []
    for row, column, text in text_runs(expected):
        at_column = left + (2 * column + 1) * width // 160
        places = sorted({top + int((row + share) * height / 25) for share in (0.5, 0.65)})
        shown = [rows[at_row][at_column:at_column + len(text)] for at_row in places]
        if text not in shown:
            wrong.append("row %d col %d: want %r got %r" %
                         (places[0] + 1, at_column + 1, text, shown[0]))
    return wrong


# --- screens compared with the headless snapshots -------------------------


def screen_problem(kind, expected, rows, columns, screen_rows, png=None):
    """What is wrong with a terminal screen, or None. kind 'text' compares
    the 80 x 25 area; 'graphics' the text on the picture; 'plot' also the
    cells of the plot frame against the snapshot's picture."""
    if kind == "text":
        got = text_of(rows, columns, screen_rows)
        if got != expected:
            return show_difference(expected, got)
        left, top = text_area(columns, screen_rows)
        outside = [row[:left] + row[left + 80:] if top <= number < top + 25 else row
                   for number, row in enumerate(rows)]
        return "text outside the centred area" if any(s.strip() for s in outside) else None
    wrong = overlay_mismatches(expected, rows, columns, screen_rows)
    if wrong:
        return "text on the picture misplaced: " + "; ".join(wrong[:4])
    if kind == "plot":
        return plot_problem(png, expected, rows, columns, screen_rows)
    return None


def check_screens(title, words, steps, sizes=((80, 25), (120, 40))):
    """steps: (keys, snap name, kind[, keys the terminal types instead]).
    The terminal run types the keys and must show each snapshot; returns the
    folder the last terminal run worked in and the snapshots' folder."""
    script = "".join(step[0] + "{snap %s}" % step[1] for step in steps)
    folder = headless(script, words)
    cwd = None
    for columns, screen_rows in sizes:
        pane = Pane(" ".join([EXE, *words, "--terminal"]), columns, screen_rows)
        cwd = pane.cwd
        pane.wait_drawn()
        for step in steps:
            keys, name, kind = step[:3]
            pane.keys(step[3] if len(step) > 3 else keys)
            expected = snap_rows(folder, name)
            png = read_png(os.path.join(folder, name + ".png")) if kind == "plot" else None
            rows, ok = pane.wait_for(
                lambda r: screen_problem(kind, expected, r, columns, screen_rows, png) is None)
            if not ok:
                fail("%s, %s at %dx%d differs from the headless snapshot: %s" %
                     (title, name, columns, screen_rows,
                      screen_problem(kind, expected, rows, columns, screen_rows, png)))
                break
            if kind == "plot":
                note("  %s: %s" % (name, plot_problem(png, expected, rows, columns,
                                                      screen_rows, summary=True)))
            pane.wait_idle()
        else:
            note("ok: %s at %dx%d (%s)" % (title, columns, screen_rows,
                                          ", ".join(step[1] for step in steps)))
        pane.close()
    return cwd, folder


def text_screens():
    check_screens("menu and prime mask", [], [
        ("", "menu", "text"),
        ("2{Enter}", "mask", "text"),
        ("{F1}", "keyboard_help", "text"),
        ("{Esc}{F2}", "topic_help", "text"),
    ])
    check_screens("RPN calculator", ["p2a"], [
        ("{Enter}", "calculator", "text"),
        ("12{Enter}30+7*", "sum_product", "text"),
        ("2{Enter}0.5^", "root", "text"),
    ])
    check_screens("statistics", ["p51"], [
        ("{Enter}", "selection", "text"),
        # Ctrl+C is PgDn there, not an interrupt.
        ("{PgDn}", "values", "text", "{C-c}"),
        ("3{Enter}5{Enter}8{Enter}13{Enter}", "typed", "text"),
        ("{PgDn}", "results", "graphics"),
    ])


# --- a plot as symbols -------------------------------------------------------

PLOT_KEYS = "4{Down}{Enter}x^2-4{PgDn}{PgDn}"


def plot_frame(width, height, pixels):
    """The plot frame's inner box (x0, y0, x1, y1), exclusive: the outermost
    long black lines of the picture's right half."""
    def black(x, y):
        i = (y * width + x) * 3
        return pixels[i:i + 3] == b"\0\0\0"
    columns = [x for x in range(width // 3, width)
               if sum(black(x, y) for y in range(height)) > height // 2]
    rows = [y for y in range(height)
            if sum(black(x, y) for x in range(width // 3, width)) > width // 3]
    return min(columns) + 1, min(rows) + 1, max(columns), max(rows)


def plot_cells(png, expected, columns, screen_rows):
    """Each terminal cell inside the plot frame as 'curve' (its share of the
    picture holds curve pixels) or 'background' (only background); cells
    with axes, grid lines or text on them are left out."""
    width, height, pixels = png
    background = bytes((170, 170, 170))
    curve = bytes((170, 0, 0))
    x0, y0, x1, y1 = plot_frame(width, height, pixels)
    left, top, area_width, area_height = picture_area(columns, screen_rows)
    text_cells = set()
    for row, column, text in text_runs(expected):
        at_row = top + row * area_height // 25
        at_column = left + column * area_width // 80
        text_cells.update((at_row, at_column + i) for i in range(len(text)))
    cells = {}
    for row in range(area_height):
        top_y, bottom_y = row * height // area_height, (row + 1) * height // area_height
        if top_y < y0 or bottom_y > y1:
            continue
        for column in range(area_width):
            left_x = column * width // area_width
            right_x = (column + 1) * width // area_width
            if left_x < x0 or right_x > x1:
                continue
            cell = (top + row, left + column)
            if cell in text_cells:
                continue
            share = {pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]
                     for y in range(top_y, bottom_y) for x in range(left_x, right_x)}
            if curve in share:
                cells[cell] = "curve"
            elif share == {background}:
                cells[cell] = "background"
    return cells


def plot_problem(png, expected, rows, columns, screen_rows, summary=False):
    """Inside the plot frame a cell shows a symbol exactly where its share
    of the picture holds the curve. None when all agree, or (summary) the
    count of cells that agree."""
    cells = plot_cells(png, expected, columns, screen_rows)
    wrong = []
    for (row, column), kind in sorted(cells.items()):
        shown = rows[row][column] if column < len(rows[row]) else " "
        if (kind == "curve") == (shown == " "):
            wrong.append("%s cell row %d col %d shows %r" % (kind, row + 1, column + 1, shown))
    curve_cells = sum(kind == "curve" for kind in cells.values())
    if summary:
        return "%d of %d cells agree (%d curve, %d background)" % (
            len(cells) - len(wrong), len(cells), curve_cells, len(cells) - curve_cells)
    if curve_cells < 10:
        return "only %d cells of the picture hold the curve" % curve_cells
    if wrong:
        return "%d of %d cells disagree: %s" % (len(wrong), len(cells), "; ".join(wrong[:5]))
    return None


def plot_as_symbols():
    check_screens("function plot", [], [(PLOT_KEYS, "plot", "plot")])


# --- modified function keys and Ctrl+] ----------------------------------------

def wait_for_file(path):
    deadline = time.monotonic() + TIMEOUT
    while not os.path.exists(path) and time.monotonic() < deadline:
        time.sleep(0.05)
    return os.path.exists(path)


def modified_keys():
    # Shift+F1 keeps the field in R1, Alt+F1 puts R1 into the next field.
    for how, keys in (("as tmux sends them", "{Enter}123{S-F1}{Enter}{A-F1}"),
                      ("through Ctrl+]", "{Enter}123{C-]}s1{Enter}{C-]}a1")):
        check_screens("registers by F-keys " + how, ["p21"], [
            ("{Enter}123{S-F1}{Enter}{A-F1}", "registers", "text", keys),
        ], sizes=((80, 25),))

    # In graphics Shift+F1 saves the screen in KA1.SCR and Ctrl+F1 lays it
    # over another plot; Ctrl+] p is Ctrl+PrtSc, the screen as KA1.PNG. Each
    # screen is awaited before the next keys: a key typed while a plot is
    # drawn is taken by the drawing.
    for how, save, lay_over, picture in (("as tmux sends them", "{S-F1}", "{C-F1}", None),
                                         ("through Ctrl+]", "{C-]}s1", "{C-]}c1", "{C-]}p")):
        steps = [(PLOT_KEYS, "plot", "plot"),
                 ("{S-F1}{PgDn}", "functions", "text", save + "{PgDn}"),
                 ("{C-y}x/2{PgDn}", "range", "text"),
                 ("{PgDn}", "line", "graphics"),
                 ("{C-F1}", "overlay", "plot", lay_over)]
        if picture:
            steps.append(("{C-PrtSc}", "printed", "graphics", picture))
        cwd, folder = check_screens("screens by F-keys " + how, [], steps, sizes=((80, 25),))
        if not os.path.exists(os.path.join(cwd, "KA1.SCR")):
            fail("screens by F-keys %s: no KA1.SCR in %s" % (how, cwd))
        if picture:
            written = os.path.join(cwd, "KA1.PNG")
            if not wait_for_file(written):
                fail("Ctrl+] p wrote no KA1.PNG: %s" % os.listdir(cwd))
            elif read_png(written) != read_png(os.path.join(folder, "KA1.PNG")):
                fail("KA1.PNG of Ctrl+] p differs from the headless Ctrl+PrtSc")
            else:
                note("ok: Ctrl+] p wrote the screen as KA1.PNG")


# --- ESC, resizing, suspending, signals --------------------------------------

PRINTING_KEYS = "{Right}{Enter}0{Enter}10{Enter}0{Enter}1{PgDn}"


def esc_stops_work():
    """A list sent to a printer command that never ends: ESC must reach the
    program while it waits and bring the menu back at once."""
    printer = ["--printer", "'sleep 60'"]
    folder = headless(PRINTING_KEYS + "{ahead}{Esc}{snap menu}", extra=["--printer", "sleep 60"])
    expected = snap_rows(folder, "menu")
    pane = Pane(" ".join([EXE, "--terminal", *printer]))
    pane.wait_drawn()
    pane.keys(PRINTING_KEYS)
    _, ok = pane.wait_for(lambda r: any("Please wait" in row for row in r))
    if not ok:
        fail("the list to the printer never started")
    else:
        time.sleep(0.3)
        start = time.monotonic()
        pane.send("Escape")
        rows, ok = pane.wait_for(lambda r: r == expected)
        seconds = time.monotonic() - start
        if not ok:
            fail("ESC during printing did not bring the menu back:\n" +
                 show_difference(expected, rows))
        elif seconds > 1.5:
            fail("ESC during printing took %.1f s to show the menu" % seconds)
        else:
            note("ok: ESC while printing showed the menu after %.2f s" % seconds)
    pane.close()


def resize():
    folder = headless("2{Enter}{snap mask}")
    expected = snap_rows(folder, "mask")
    pane = Pane(EXE + " --terminal")
    pane.wait_drawn()
    pane.keys("2{Enter}")
    _, ok = pane.wait_for(lambda r: r == expected)
    request = "Please enlarge the terminal to 80 x 25 characters (now 70 x 20)."
    if ok:
        tmux("resize-window", "-t", pane.name, "-x", "70", "-y", "20")
        rows, ok = pane.wait_for(lambda r: r[0] == request[:70] and not any(r[1:20]))
        if not ok:
            fail("a 70 x 20 terminal does not show the request alone:\n" + "\n".join(rows[:20]))
        tmux("resize-window", "-t", pane.name, "-x", "80", "-y", "25")
        rows, ok = pane.wait_for(lambda r: r == expected)
        if not ok:
            fail("back at 80 x 25 the mask is not redrawn:\n" + show_difference(expected, rows))
        else:
            note("ok: resize to 70 x 20 and back")
    else:
        fail("the prime mask was not shown before resizing")
    pane.close()


def shell_pane(name):
    pane = Pane("env PS1='$ ' bash --norc --noprofile", cwd=fresh_dir(name))
    _, ok = pane.wait_for(lambda r: r[0].startswith("$"))
    if not ok:
        fail("the shell in the pane gave no prompt")
    return pane


def shell_command(pane, command):
    """Types a command at the shell and waits for its mark to come back."""
    pane.count_marks = getattr(pane, "count_marks", 0) + 1
    mark = "done-%d" % pane.count_marks
    pane.keys(command + "; echo " + mark.replace("-", "''-") + "{Enter}")
    rows, ok = pane.wait_for(lambda r: any(row == mark for row in r))
    if not ok:
        fail("the shell did not finish %r:\n%s" % (command, "\n".join(rows)))
    return ok


def kalmiro_pid(pane):
    """The pid of the kalmiro the shell in the pane started."""
    shell = pane.pane_pid()
    for _ in range(100):
        out = subprocess.run(["ps", "-o", "pid=,comm=", "--ppid", str(shell)],
                             capture_output=True, text=True).stdout.split()
        if "kalmiro" in out:
            return int(out[out.index("kalmiro") - 1])
        time.sleep(0.05)
    return None


def suspend_and_continue():
    folder = headless("2{Enter}{snap mask}{F1}{snap help}")
    mask, help_page = snap_rows(folder, "mask"), snap_rows(folder, "help")
    pane = shell_pane("suspend")
    pane.keys(EXE + " --terminal{Enter}")
    pane.wait_for(lambda r: any("INFO" in row for row in r))
    pane.keys("2{Enter}")
    _, ok = pane.wait_for(lambda r: r == mask)
    if not ok:
        fail("the prime mask did not show in the shell pane")
        pane.close()
        return
    pane.send("C-z")
    rows, ok = pane.wait_for(lambda r: any("Stopped" in row for row in r) and
                             r[[i for i, row in enumerate(r) if row][-1]] == "$")
    if not ok:
        fail("Ctrl+Z did not stop the program and give the prompt back:\n" + "\n".join(rows))
        pane.close()
        return
    pane.keys("fg{Enter}")
    rows, ok = pane.wait_for(lambda r: r == mask)
    if not ok:
        fail("after fg the mask did not come back:\n" + show_difference(mask, rows))
    else:
        # The keys work as before: F1 shows the keyboard page.
        pane.keys("{F1}")
        rows, ok = pane.wait_for(lambda r: r == help_page)
        if not ok:
            fail("after fg F1 did not show the keyboard page:\n" + show_difference(help_page, rows))
        else:
            note("ok: Ctrl+Z, fg, and the screen and keys are back")
    pane.close()


def terminating_signal():
    pane = shell_pane("sigterm")
    shell_command(pane, "stty -a > before")
    pane.keys(EXE + " --terminal; echo status $? > status{Enter}")
    pane.wait_for(lambda r: any("INFO" in row for row in r))
    pid = kalmiro_pid(pane)
    if pid is None:
        fail("no kalmiro ran in the shell pane")
        pane.close()
        return
    os.kill(pid, signal.SIGTERM)
    # Keys typed before it is gone would still reach it.
    deadline = time.monotonic() + TIMEOUT
    while os.path.exists("/proc/%d" % pid) and time.monotonic() < deadline:
        time.sleep(0.05)
    if shell_command(pane, "stty -a > after; echo $((6 * 7))"):
        with open(os.path.join(pane.cwd, "status")) as f:
            status = f.read().strip()
        with open(os.path.join(pane.cwd, "before")) as f:
            before = f.read()
        with open(os.path.join(pane.cwd, "after")) as f:
            after = f.read()
        rows = pane.capture()
        if status != "status 143":
            fail("SIGTERM: the shell saw %r, not the end by SIGTERM (143)" % status)
        elif before != after:
            fail("SIGTERM left other terminal modes:\n%s\n%s" % (before, after))
        elif "42" not in rows:
            fail("SIGTERM: the shell's output is not shown:\n" + "\n".join(rows))
        else:
            note("ok: SIGTERM ended the program by that signal and restored the modes")
    pane.close()


# --- no usable terminal, garbage input -----------------------------------------


def refusal_problem(status, error):
    lines = error.decode(errors="replace").splitlines()
    if status != 2:
        return "exit status %s, not 2 (stderr %r)" % (status, lines)
    if len(lines) != 1 or "--headless" not in lines[0]:
        return "stderr is not one line naming --headless: %r" % lines
    return None


def no_terminal():
    folder = fresh_dir("no-terminal")
    with open(os.path.join(folder, "out"), "wb") as out:
        result = subprocess.run([EXE, "--terminal"], stdin=subprocess.DEVNULL, stdout=out,
                                stderr=subprocess.PIPE, cwd=folder, timeout=30)
    problem = refusal_problem(result.returncode, result.stderr)
    if os.path.getsize(os.path.join(folder, "out")) != 0:
        problem = "it wrote to standard output"
    if problem:
        fail("not a terminal: " + problem)
    else:
        note("ok: not a terminal: " + result.stderr.decode().strip())

    # In a tmux pane, with a TERM that cannot be used.
    for name in ("dumb", "no-such-terminal"):
        pane = shell_pane("term-" + name)
        shell_command(pane, "stty -a > before; TERM=%s %s --terminal 2> err; echo $? > status; "
                      "stty -a > after" % (name, EXE))
        pane.close()

        def read(file):
            with open(os.path.join(pane.cwd, file), "rb") as f:
                return f.read()
        problem = refusal_problem(int(read("status")), read("err"))
        if read("before") != read("after"):
            problem = "the terminal modes changed"
        if problem:
            fail("TERM=%s: %s" % (name, problem))
        else:
            note("ok: TERM=%s: %s" % (name, read("err").decode().strip()))


# Byte strings a terminal or a line may deliver that are no key: an unknown
# CSI sequence, a CSI and an SS3 cut short, a device-attributes answer, a
# paste mark, a key with a modifier no key uses, and invalid UTF-8.
GARBAGE = ["1b5b39397a", "1b5b313b39", "1b4f", "1b5b3f36323b3463", "ff", "c328", "e282",
           "eda080", "f888808080", "c0af", "1b5b3230307e", "1b5b313b397e"]


def garbage_input():
    folder = headless("{snap menu}")
    expected = snap_rows(folder, "menu")
    pane = Pane(EXE + " --terminal")
    pane.wait_drawn()
    for hexbytes in GARBAGE:
        tmux("send-keys", "-t", pane.name, "-H",
             *[hexbytes[i:i + 2] for i in range(0, len(hexbytes), 2)])
        time.sleep(0.2)
        rows = pane.capture()
        if pane.dead() or rows != expected:
            fail("the bytes %s changed the menu or ended the program:\n%s" %
                 (hexbytes, show_difference(expected, rows)))
            break
    else:
        # A real key still works afterwards.
        folder = headless("{Down}{snap down}")
        moved = snap_rows(folder, "down")
        pane.keys("{Down}")
        _, ok = pane.wait_for(lambda r: r == moved)
        if ok:
            note("ok: %d garbage inputs left the menu unchanged" % len(GARBAGE))
        else:
            fail("after the garbage input Down did not move the menu")
    pane.close()


# --- sixel and kitty pictures in a pseudo-terminal ----------------------------

# The plot keys as xterm sends them in keypad mode.
PTY_PLOT_KEYS = [b"4", b"\x1bOB", b"\r", b"x^2-4", b"\x1b[6~", b"\x1b[6~"]
SIXEL = re.compile(rb"\x1bP[0-9;]*q.*?\x1b\\", re.S)
KITTY = re.compile(rb"\x1b_G[^\x1b]*")


class PtyRun:
    """kalmiro --terminal on a pseudo-terminal of 80 x 25 cells of 10 x 20
    pixels, as an xterm without the environment of any particular one."""

    def __init__(self, options, term="xterm-256color", answer=None):
        self.master, slave = pty.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 800, 500))
        self.modes = termios.tcgetattr(slave)
        self.slave = slave
        env = dict(CLEAN_ENV, TERM=term)
        self.cwd = fresh_dir("pty")
        self.error_path = os.path.join(self.cwd, "stderr")
        with open(self.error_path, "wb") as error:
            self.process = subprocess.Popen(
                [EXE, "--terminal", *options], stdin=slave, stdout=slave, stderr=error,
                cwd=self.cwd, env=env, start_new_session=True,
                preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        self.answer = answer
        self.output = bytearray()  # grows by megabytes: appended in place
        self.answered = False

    def read(self, quiet=0.3, limit=TIMEOUT):
        """Reads until nothing came for `quiet` seconds; answers the
        device-attributes query once when it has an answer."""
        deadline = time.monotonic() + limit
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.master], [], [], quiet)
            if not ready:
                return
            try:
                data = os.read(self.master, 65536)
            except OSError:
                return
            if not data:
                return
            self.output += data
            if self.answer and not self.answered and b"\x1b[c" in self.output[-len(data) - 3:]:
                os.write(self.master, self.answer)
                self.answered = True

    def type(self, keys):
        for key in keys:
            os.write(self.master, key)
            self.read(quiet=0.15)

    def finish(self):
        """ESC, ESC and Enter leave the menu by QUIT; the exit status."""
        for key in (b"\x1b", b"\x1b", b"\r"):
            os.write(self.master, key)
            self.read(quiet=0.35)
        try:
            status = self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            status = self.process.wait()
        self.read(quiet=0.05, limit=1)
        self.modes_after = termios.tcgetattr(self.slave)
        os.close(self.master)
        os.close(self.slave)
        return status


def pixel_images(output, form):
    """The images of one form in the output; for kitty the sequences that
    start one (a=T), not their continuation chunks or deletions."""
    if form == "sixel":
        return SIXEL.findall(output)
    return [k for k in KITTY.findall(output) if b"a=T" in k.split(b";")[0]]


def pixel_pictures():
    cases = [
        ("--graphics sixel", ["--graphics", "sixel"], None, "sixel"),
        ("--graphics kitty", ["--graphics", "kitty"], None, "kitty"),
        ("auto, answered with sixel", ["--graphics", "auto"], b"\x1b[?62;4c", "sixel"),
        ("auto, answered without sixel", ["--graphics", "auto"], b"\x1b[?62c", "symbols"),
    ]
    for title, options, answer, want in cases:
        run = PtyRun(options, answer=answer)
        run.read(quiet=0.5)
        if b"INFO" not in run.output:
            fail("%s: no menu in %r" % (title, run.output[:300]))
        menu_images = sum(len(pixel_images(run.output, form)) for form in ("sixel", "kitty"))
        run.type(PTY_PLOT_KEYS[:-1])
        before_plot = len(run.output)
        run.type(PTY_PLOT_KEYS[-1:])
        start = time.monotonic()
        run.read(quiet=1.0)
        settled = time.monotonic() - start < TIMEOUT
        plot_output = run.output[before_plot:]
        status = run.finish()
        problems = []
        if status != 0:
            problems.append("exit status %s" % status)
        if answer and not run.answered:
            problems.append("the terminal was never asked for its attributes")
        if run.modes != run.modes_after:
            problems.append("the terminal modes were not restored")
        if menu_images:
            problems.append("%d images for the text menu" % menu_images)
        for form in ("sixel", "kitty"):
            if form != want and pixel_images(run.output, form):
                problems.append("%s images where %s were asked for" % (form, want))
        if want == "symbols" and not re.search(rb"\xe2[\xa0-\xa3][\x80-\xbf]", plot_output):
            problems.append("no braille symbols for the plot")
        if want != "symbols" and not pixel_images(plot_output, want):
            problems.append("no %s image for the plot" % want)
        if problems:
            fail("%s: %s" % (title, "; ".join(problems)))
        else:
            note("ok: %s gives %s" % (title, want))
        if want == "symbols":
            continue
        count = len(pixel_images(plot_output, want))
        count_problem = None
        if count != 1 or not settled:
            count_problem = "%d %s images (%d bytes) for one plot%s" % (
                count, want, len(plot_output),
                "" if settled else ", still writing after %.0f s" % TIMEOUT)
        if count_problem:
            fail("%s: %s" % (title, count_problem))

    # A terminal the program cannot use gets no byte at all.
    for term in ("dumb", "no-such-terminal"):
        run = PtyRun([], term=term)
        run.read(quiet=0.2)
        status = run.process.wait(timeout=TIMEOUT)
        run.read(quiet=0.05, limit=1)
        with open(run.error_path, "rb") as f:
            problem = refusal_problem(status, f.read())
        if run.output:
            problem = "it wrote %r to the terminal" % run.output[:80]
        if problem:
            fail("TERM=%s on a pseudo-terminal: %s" % (term, problem))
        else:
            note("ok: TERM=%s on a pseudo-terminal: nothing written" % term)
        os.close(run.master)
        os.close(run.slave)


def main():
    socket_path = []
    for tool in ("tmux", "pngtopnm"):
        if shutil.which(tool) is None:
            print("FAIL: %s is missing" % tool)
            return 1
    try:
        # A session that lives for the whole run keeps the server up between
        # the others: a server that has just lost its last session refuses
        # new ones while it goes down.
        tmux("new-session", "-d", "-s", "keeper", "-c", WORK, "cat")
        socket_path.append(tmux("display-message", "-p", "#{socket_path}").strip())
        text_screens()
        plot_as_symbols()
        modified_keys()
        esc_stops_work()
        resize()
        suspend_and_continue()
        terminating_signal()
        no_terminal()
        garbage_input()
        pixel_pictures()
    finally:
        tmux("kill-server", check=False)
        # The server leaves its socket file behind.
        for path in socket_path:
            if os.path.exists(path):
                os.unlink(path)
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    shutil.rmtree(WORK, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
