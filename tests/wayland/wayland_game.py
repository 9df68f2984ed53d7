# SPDX-FileCopyrightText: 2026 The Barnyvale developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program on a Wayland compositor, as a person meets it.

Run by scripts/wayland-check.sh inside a private session bus, with WAYLAND_DISPLAY naming a
headless Weston started with --debug. The game is reached through the accessibility bus (its
window, menus, photograph and words) and seen through Weston's own screenshots: the window
opens at its designed size, Start begins a game, the photograph on screen is the animal's own
file (its twice-size file on a screen of scale 2), and pressing the right word brings the next
animal.

Usage: wayland_game.py PROGRAM ASSETS_DIR WORK_DIR SCALE

ASSETS_DIR holds pictures/ and pictures@2x/; SCALE is the compositor's output scale, 1 or 2:
at 2 the photograph must be drawn from its twice-size file where there is one.
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

DESIGNED_SCENE = (792, 544)
# The four background colours the game picks from.
BACKGROUNDS = [bytes(c) for c in ((0, 0x40, 0), (0x40, 0, 0x40), (0x40, 0, 0), (0, 0, 0x40))]
TIMEOUT = 30
# Mean difference per channel, 0 to 255, between the screen and the photograph it must show.
TOLERANCE = 3
# Right answers given in a row.
ANSWERS = 3


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, find, timeout=TIMEOUT):
    """Polls find() until it returns something, or fails naming what never came."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            found = find()
        except GLib.Error:
            # An object went away while it was read: the window is changing.
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure(f"{what} did not come within {timeout} s")
        time.sleep(0.1)


# --- Images --------------------------------------------------------------------------------


class Image:
    """Pixels as 8-bit RGB, read with ImageMagick."""

    def __init__(self, path):
        size = subprocess.run(["identify", "-format", "%w %h", path + "[0]"], check=True,
                              capture_output=True, text=True).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.rgb = subprocess.run(["convert", path + "[0]", "-depth", "8", "rgb:-"], check=True,
                                  capture_output=True).stdout
        check(len(self.rgb) == self.width * self.height * 3, f"could not read {path}")

    def row(self, y, x=0, width=None):
        width = self.width - x if width is None else width
        start = (y * self.width + x) * 3
        return self.rgb[start:start + width * 3]


def box_of_colours(image, colours):
    """The smallest rectangle holding every pixel of these colours: (x, y, width, height)."""
    left, top, right, bottom = image.width, image.height, -1, -1
    for y in range(image.height):
        row = image.row(y)
        for colour in colours:
            first = row.find(colour)
            while first >= 0 and first % 3:
                first = row.find(colour, first + 1)
            if first < 0:
                continue
            last = row.rfind(colour)
            while last % 3:
                last = row.rfind(colour, 0, last + 2)
            left, right = min(left, first // 3), max(right, last // 3)
            top, bottom = min(top, y), max(bottom, y)
    if right < 0:
        return None
    return (left, top, right - left + 1, bottom - top + 1)


def mean_difference(shot, x, y, photo, step=1):
    """Mean difference per channel, 0 to 255, of the photograph and the screen at (x, y),
    over every step-th row."""
    if x < 0 or y < 0 or x + photo.width > shot.width or y + photo.height > shot.height:
        return 255.0
    total = 0
    rows = range(0, photo.height, step)
    for row in rows:
        seen = shot.row(y + row, x, photo.width)
        own = photo.row(row)
        total += sum(abs(a - b) for a, b in zip(seen, own))
    return total / (photo.width * len(rows) * 3)


def find_photograph(shot, x, y, photo, reach):
    """The place within reach of (x, y) where the screen is most like the photograph, found
    on a few rows, and the difference there over all of them."""
    near = range(-reach, reach + 1)
    _, x, y = min((mean_difference(shot, x + dx, y + dy, photo, 8), x + dx, y + dy)
                  for dx in near for dy in near)
    return mean_difference(shot, x, y, photo), x, y


def screenshot(work):
    """The whole output, through the compositor's own screenshooter."""
    folder = tempfile.mkdtemp(dir=work)
    result = subprocess.run(["weston-screenshooter"], cwd=folder, capture_output=True,
                            text=True, timeout=TIMEOUT)
    try:
        shots = glob.glob(os.path.join(folder, "*.png"))
        check(result.returncode == 0 and len(shots) == 1,
              f"weston-screenshooter failed: {result.stderr.strip()}")
        return Image(shots[0])
    finally:
        shutil.rmtree(folder)


# --- The accessibility bus -----------------------------------------------------------------


def extents(accessible):
    box = accessible.get_extents(Atspi.CoordType.WINDOW)
    return (box.x, box.y, box.width, box.height)


def children(accessible):
    found = []
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            found.append(child)
    return found


def descendants(accessible, role, depth=6):
    found = []
    for child in children(accessible):
        if child.get_role() == role:
            found.append(child)
        if depth > 1:
            found += descendants(child, role, depth - 1)
    return found


def press(accessible, action):
    label = accessible.get_name()
    # The newer calls for an action's name are not all answered by Qt's side of the bus.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        names = [Atspi.Action.get_action_name(accessible, i)
                 for i in range(Atspi.Action.get_n_actions(accessible))]
    check(action in names, f"{label!r} offers {names}, not {action!r}")
    check(Atspi.Action.do_action(accessible, names.index(action)), f"{action} on {label!r} failed")


class Game:
    """The program, started on the compositor, and its window on the accessibility bus."""

    def __init__(self, program, work):
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env.pop("QT_SCALE_FACTOR", None)
        env["QT_QPA_PLATFORM"] = "wayland"
        # Speak to the accessibility bus even though no screen reader asked for it.
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.log_path = os.path.join(work, "game.log")
        self.log = open(self.log_path, "w")
        self.process = subprocess.Popen([program, "--seed", "11"], cwd=work, env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.app = wait_for("the game on the accessibility bus", self.find_app)

    def find_app(self):
        self.check_running()
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except GLib.Error:
                continue
        return None

    def check_running(self):
        if self.process.poll() is not None:
            self.log.flush()
            with open(self.log_path) as log:
                output = log.read()
            raise Failure(f"the game ended with status {self.process.returncode}:\n{output}")

    def fresh(self):
        self.check_running()
        self.app.clear_cache()
        return self.app

    def frame(self):
        frames = descendants(self.fresh(), Atspi.Role.FRAME, 1)
        return frames[0] if frames else None

    def scene(self):
        frame = self.frame()
        fillers = descendants(frame, Atspi.Role.FILLER, 1) if frame else []
        return fillers[0] if fillers else None

    def menu_item(self, name):
        for item in descendants(self.fresh(), Atspi.Role.MENU_ITEM, 4):
            if item.get_name() == name:
                return item
        return None

    def photograph(self):
        scene = self.scene()
        shown = [c for c in descendants(scene, Atspi.Role.IMAGE, 1) if c.get_name()] if scene else []
        return shown[0] if len(shown) == 1 else None

    def photograph_name(self):
        photo = self.photograph()
        return photo.get_name() if photo else None

    def words(self):
        scene = self.scene()
        return [c for c in descendants(scene, Atspi.Role.PUSH_BUTTON, 1) if c.get_name()]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def scene_on_screen(work):
    """The screenshot, and where the scene's background fills it."""
    shot = screenshot(work)
    return shot, box_of_colours(shot, BACKGROUNDS)


class Photographs:
    """What each animal's photograph looks like on a screen of this scale."""

    def __init__(self, assets, scale, work):
        self.assets, self.scale, self.work = assets, scale, work

    def own(self, name):
        return Image(os.path.join(self.assets, "pictures", name.lower() + ".jpg"))

    def expected(self, name):
        """The picture the screen must show: at twice the size, the twice-size file itself
        where there is one, else its own photograph enlarged (here by ImageMagick, which
        differs from the game's enlarging by less than a level). The twice-size file and the
        enlarged photograph differ by 7 levels or more."""
        if self.scale == 1:
            return self.own(name)
        twice = os.path.join(self.assets, "pictures@2x", name.lower() + ".jpg")
        if os.path.exists(twice):
            return Image(twice)
        enlarged = os.path.join(self.work, name.lower() + "-enlarged.png")
        subprocess.run(["convert", os.path.join(self.assets, "pictures", name.lower() + ".jpg"),
                        "-filter", "Triangle", "-resize", "200%", enlarged], check=True)
        return Image(enlarged)


def photograph_shown(game, photographs, work):
    """Waits until the screen shows the photograph the accessibility bus names; returns its
    name."""
    scale = photographs.scale
    last = {}

    def shown():
        photo = game.photograph()
        scene = game.scene()
        if not photo or not scene:
            return None
        name = photo.get_name()
        own = photographs.own(name)
        px, py, pw, ph = extents(photo)
        sx, sy, _, _ = extents(scene)
        # Its place is given in whole logical pixels around the twips it stands at.
        check(abs(pw - own.width) <= 1 and abs(ph - own.height) <= 1,
              f"the photograph of {name} takes {pw}x{ph}, its file is {own.width}x{own.height}")
        expected = photographs.expected(name)
        shot, box = scene_on_screen(work)
        if not box:
            last["why"] = "no scene on screen"
            return None
        x, y = box[0] + (px - sx) * scale, box[1] + (py - sy) * scale
        difference, x, y = find_photograph(shot, x, y, expected, scale)
        last["why"] = (f"{name}: the screen differs from its {expected.width}x{expected.height}"
                       f" photograph by {difference:.2f} at {x},{y}")
        return name if difference < TOLERANCE else None

    try:
        name = wait_for("the photograph on screen", shown)
    except Failure as failure:
        raise Failure(f"{failure} ({last.get('why', 'nothing named')})") from None
    print(f"  {last['why']}")
    return name


def play(program, assets, work, scale):
    Atspi.init()
    photographs = Photographs(assets, scale, work)
    game = Game(program, work)
    try:
        print(f"the game is on the accessibility bus (screen scale {scale})")
        frame = wait_for("the game's window", game.frame)
        scene = wait_for("the scene", game.scene)
        bar = wait_for("the menu bar", lambda: descendants(game.fresh(), Atspi.Role.MENU_BAR, 2))
        _, _, width, height = extents(frame)
        _, _, _, bar_height = extents(bar[0])
        check(extents(scene)[2:] == DESIGNED_SCENE,
              f"the scene is {extents(scene)[2:]}, designed {DESIGNED_SCENE}")
        check((width, height) == (DESIGNED_SCENE[0], DESIGNED_SCENE[1] + bar_height),
              f"the window is {width}x{height} under a menu bar {bar_height} high")
        print(f"the window is {width}x{height}: the designed scene under a {bar_height}-pixel"
              " menu bar")

        # The compositor shows the scene at that size: its background fills 792 x 544 pixels,
        # twice as many each way on a screen of scale 2.
        on_screen = (DESIGNED_SCENE[0] * scale, DESIGNED_SCENE[1] * scale)

        def scene_box():
            _, box = scene_on_screen(work)
            return box if box and box[2:] == on_screen else None

        box = wait_for(f"the scene on screen at {on_screen[0]}x{on_screen[1]}", scene_box)
        print(f"the screen shows the scene at {box[0]},{box[1]}, {box[2]}x{box[3]}")

        press(wait_for("the Start menu", lambda: game.menu_item("Start")), "Press")
        name = photograph_shown(game, photographs, work)
        print(f"Start began a game: the screen shows the photograph of {name}")

        # Whole answers: the right word, pressed as a screen reader presses it.
        for _ in range(ANSWERS):
            words = [w.get_name() for w in game.words()]
            check(len(words) >= 2 and words.count(name) == 1,
                  f"the words beside the photograph of {name}: {words}")
            right = [w for w in game.words() if w.get_name() == name]
            press(right[0], "Press")
            previous = name
            wait_for(f"the next animal after {previous}",
                     lambda: game.photograph_name() not in (None, previous))
            name = photograph_shown(game, photographs, work)
            print(f"the right answer brought the next animal: {name}")
        game.check_running()
    finally:
        game.stop()


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    program, assets, work, scale = sys.argv[1:]
    try:
        play(program, assets, work, int(scale))
    except Failure as failure:
        print(f"wayland_game: FAILED: {failure}", file=sys.stderr)
        log = os.path.join(work, "game.log")
        if os.path.exists(log):
            with open(log) as output:
                print(f"--- the game's output\n{output.read()}", file=sys.stderr)
        return 1
    print(f"wayland_game: passed at screen scale {scale}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
