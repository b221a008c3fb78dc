#!/usr/bin/python3
"""page-test.py WEB_DIR: the browser build in Debian's headless Chromium, driven over the
DevTools protocol as a player on a phone would drive it: touches on the canvas.

Serves WEB_DIR on a free loopback port, then checks that the page reaches the main menu, that
touches take a new player to level 1 and drive the car (gas and right held together), that the
bundled whole-road scenario passes in the page, that coins and the unlocked level survive a
reload, and that a picture of the level run is not blank. Prints the timings it measured."""

import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """One headless Chromium with one page, spoken to over the DevTools protocol."""

    def __init__(self):
        chromium = shutil.which("chromium") or os.environ.get("OD_CHROMIUM")
        if not chromium:
            fail("no chromium on PATH (scripts/install-deps --web installs it)")
        self.profile = tempfile.mkdtemp(prefix="od-chromium-")
        flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--remote-debugging-port=0", "--user-data-dir=" + self.profile, "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-quic", "--window-size=1280,720", "--autoplay-policy=no-user-gesture-required"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to start as root otherwise
        self.process = subprocess.Popen([chromium] + flags + ["about:blank"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)
        port = None
        deadline = time.time() + 30
        while time.time() < deadline and port is None:
            line = self.process.stderr.readline()
            if "DevTools listening on ws://" in line:
                port = int(line.split("ws://")[1].split("/")[0].split(":")[1])
        if port is None:
            fail("chromium did not open its DevTools port")
        threading.Thread(target=lambda: [None for _ in self.process.stderr], daemon=True).start()
        pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(p for p in pages if p["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60)
        self.next_id = 0
        self.console = []
        self.send("Runtime.enable")
        self.send("Page.enable")

    def close(self):
        self.ws.close()
        self.process.kill()
        self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def _event(self, message):
        if message.get("method") == "Runtime.consoleAPICalled":
            args = message["params"]["args"]
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif message.get("method") == "Runtime.exceptionThrown":
            self.console.append("exception: " + json.dumps(message["params"]["exceptionDetails"])[:500])

    def send(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    fail(f"{method}: {message['error']}")
                return message.get("result", {})
            self._event(message)

    def pump(self, seconds):
        """Lets the page run, collecting its console."""
        self.ws.settimeout(0.05)
        end = time.time() + seconds
        while time.time() < end:
            try:
                self._event(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self.ws.settimeout(60)

    def eval(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")

    def navigate(self, url):
        self.console.clear()
        self.send("Page.navigate", url=url)

    def wait_for(self, expression, seconds):
        end = time.time() + seconds
        while time.time() < end:
            if self.eval(expression):
                return True
            self.pump(0.1)
        return False


def css_point(browser, rect):
    """The page point (CSS pixels) of the middle of a rectangle in canvas pixels."""
    return browser.eval(f"""(() => {{
        const c = Module.canvas, b = c.getBoundingClientRect(), r = {json.dumps(rect)};
        return [b.left + (r[0] + r[2] / 2) * b.width / c.width, b.top + (r[1] + r[3] / 2) * b.height / c.height];
    }})()""")


def touch(browser, kind, points):
    browser.send("Input.dispatchTouchEvent", type=kind,
                 touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in enumerate(points)])


def close_ads(browser):
    for _ in range(20):
        rect = browser.eval("Module.odAdClose")
        if not rect:
            return
        x, y = css_point(browser, rect)
        touch(browser, "touchStart", [(x, y)])
        browser.pump(0.1)
        touch(browser, "touchEnd", [])
        browser.pump(0.4)


def tap(browser, name):
    close_ads(browser)
    if not browser.wait_for(f"Module.odButtons && Module.odButtons[{json.dumps(name)}]", 10):
        fail(f"no button {name} in {browser.eval('Module.odScene')}: {browser.eval('Object.keys(Module.odButtons || {})')}")
    x, y = css_point(browser, browser.eval(f"Module.odButtons[{json.dumps(name)}]"))
    touch(browser, "touchStart", [(x, y)])
    browser.pump(0.15)
    touch(browser, "touchEnd", [])
    browser.pump(0.4)


def main():
    folder = sys.argv[1]
    if not os.path.isfile(os.path.join(folder, "index.html")):
        fail(f"no index.html in {folder}: run scripts/build-web")
    server = serve(folder)
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    browser = Browser()
    try:
        # The main menu, and how long it takes.
        started = time.time()
        browser.navigate(base)
        if not browser.wait_for("typeof Module !== 'undefined' && Module.odScene === 'Main Menu'", 10):
            scene = browser.eval("typeof Module !== 'undefined' && Module.odScene")
            fail(f"no main menu within 10 s; scene {scene}; console: {browser.console[-10:]}")
        print(f"main menu {time.time() - started:.1f} s after navigation")
        if browser.eval("document.title") != "Overdrive":
            fail("the page title is " + str(browser.eval("document.title")))

        # Touches only: to level 1 and drive, gas and right held together.
        browser.eval("Module.odWatch = true")
        browser.pump(0.5)
        # A new player answers the privacy question first.
        if browser.wait_for("Module.odButtons && Module.odButtons.ChooseNonPersonalised", 5):
            tap(browser, "ChooseNonPersonalised")
        for name in ["Play", "GarageNext", "LevelMode", "Level1"]:
            tap(browser, name)
        close_ads(browser)
        if not browser.wait_for("Module.odScene === 'GamePlay'", 15):
            fail("level 1 did not start: " + str(browser.eval("Module.odScene")))
        browser.pump(0.5)
        tap(browser, "InfoOk")
        browser.pump(4.5)
        # A slow machine may still be counting down or showing an ad: wait for the driving buttons.
        close_ads(browser)
        driving = "Module.odButtons && Module.odButtons.Gas && Module.odButtons.Right"
        if not browser.wait_for(driving, 20):
            fail(f"no driving buttons in {browser.eval('Module.odScene')}: "
                 f"{browser.eval('Object.keys(Module.odButtons || {})')}")
        before = browser.eval("Module.odCar")
        gas = css_point(browser, browser.eval("Module.odButtons.Gas"))
        right = css_point(browser, browser.eval("Module.odButtons.Right"))
        touch(browser, "touchStart", [gas, right])
        browser.pump(3)
        after = browser.eval("Module.odCar")
        shot = browser.send("Page.captureScreenshot", format="png")["data"]
        touch(browser, "touchEnd", [])
        if not before or not after or after["speed"] <= before["speed"] + 3:
            fail(f"gas did not speed the car up: {before} -> {after}")
        turned = abs((after["yaw"] - before["yaw"] + 180) % 360 - 180)
        if turned < 10:
            fail(f"right did not turn the car: {before} -> {after}")
        print(f"touch drive: speed {before['speed']:.1f} -> {after['speed']:.1f} m/s, turned {turned:.0f} degrees")
        picture = base64.b64decode(shot)
        with open(os.path.join(tempfile.gettempdir(), "od-web-level-run.png"), "wb") as f:
            f.write(picture)
        result = browser.send("Runtime.evaluate", expression=f"""new Promise(done => {{
            const img = new Image();
            img.onload = () => {{
                const c = document.createElement('canvas'); c.width = img.width; c.height = img.height;
                const g = c.getContext('2d'); g.drawImage(img, 0, 0);
                const d = g.getImageData(0, 0, c.width, c.height).data, seen = new Set();
                for (let i = 0; i < d.length; i += 4 * 97) seen.add((d[i] >> 4) << 8 | (d[i + 1] >> 4) << 4 | (d[i + 2] >> 4));
                done(seen.size);
            }};
            img.src = 'data:image/png;base64,{shot}';
        }})""", awaitPromise=True, returnByValue=True)
        colours = result["result"]["value"]
        if colours < 20:
            fail(f"the level run's picture is nearly blank ({colours} colours)")
        print(f"level run picture: {colours} colours")

        # The bundled whole-road scenario, in the page.
        browser.navigate(base + "?scenario=demo")
        if not wait_console(browser, ("scenario passed", "FAIL", "failed"), 240):
            fail("the demo scenario did not finish: " + str(browser.console[-10:]))
        if not any("scenario passed" in line for line in browser.console):
            fail("the demo scenario failed: " + str(browser.console[-15:]))
        print("demo scenario passed in the page")
        coins = next((l for l in browser.console if l.startswith("TotalEarning=")), None)
        level = next((l for l in browser.console if l.startswith("UnlockedLevel=")), None)

        # After a reload the coins and the unlocked level are still there.
        browser.navigate(base)
        if not browser.wait_for("typeof Module !== 'undefined' && Module.odScene === 'Main Menu'", 15):
            fail("no main menu after the reload")
        kept = browser.eval("""(() => {
            const s = FS.readFile('/data/overdrive/progress.db');
            return s.length;
        })()""")
        if not kept:
            fail("no progress.db after the reload")
        browser.navigate(base + "?scenario=kept")
        if not wait_console(browser, ("scenario passed", "FAIL", "failed"), 60):
            fail("the kept-progress scenario did not finish: " + str(browser.console[-10:]))
        values = [l for l in browser.console if l.startswith(("TotalEarning=", "UnlockedLevel="))]
        if coins not in values or level not in values:
            fail(f"progress not kept over reloads: had {coins}, {level}; now {values}")
        print(f"kept over reloads: {coins}, {level}")
    finally:
        browser.close()
        server.shutdown()
    print("web: every check passed")


def wait_console(browser, needles, seconds):
    end = time.time() + seconds
    while time.time() < end:
        if any(n in line for line in browser.console for n in needles):
            return True
        browser.pump(0.2)
    return False


if __name__ == "__main__":
    main()
