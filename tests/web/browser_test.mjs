// The browser build, played in Debian's headless Chromium the way a phone player meets it.
//
//   node tests/web/browser_test.mjs WEB_FOLDER OUTPUT_FOLDER [--measure]
//
// Serves WEB_FOLDER on loopback, opens the page in a fresh profile on a phone-sized touch
// screen with a phone's autoplay rule, waits for the daily reward (due on a fresh profile
// online) and claims it with taps (the first starts the sound), taps to drop until an item lands
// and reads the score off the scripted player's UI dump
// (?dump-ui=FILE@SECONDS, read from the page's file system), hides the page mid-round and
// finds the pause on return, with no Close the Game in it, plays a bot round to its end
// (?bot=1) on a repeat visit that takes a tenth of the first's bytes at most, has the native
// build (build/app/stackorama beside it) export that round's replay from the page's
// leaderboard.sqlite3 and verify it to the page's points, reloads and finds
// that round's coins and games played on the home screen and in the stats panel, tapped open,
// all that without an error or a warning of the page's own in the console; then has IndexedDB
// refuse a save and finds the game's notice, the notice that saving works again once IndexedDB
// takes it, and the save after a reload; finds the page installable, has a new build's service
// worker take over, starts it again with the network cut, and draws a notched phone's pixel
// ratio of 3 at 2 inside the safe area; opens a link to a round the native build recorded
// (#replay=, the native build/app/stackorama beside it) and sees it play to the native points,
// then the player's own game. Leaves screenshots in OUTPUT_FOLDER. Exits 1 with a line saying what failed, also when there is no Chromium to run.
//
// --measure prints the figures instead, as one JSON line: the bytes a cold load and a repeat
// visit transfer, the time from navigation to the interactive home screen on loopback and on
// slow 4G, and the frame times of a bot's play, at the desktop window's shape and a phone's at
// pixel ratio 2 and 3 (scripts/web-figures prints them beside the desktop's).
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

const [webFolder, outputFolder, ...flags] = process.argv.slice(2);
const measure = flags.includes("--measure");
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
const here = path.dirname(fileURLToPath(import.meta.url));
const timeoutMs = 60000;
// The native build beside this one: the two play each other's replays to the same points.
const nativeGame = path.join(here, "../../build/app/stackorama");

class TestFailure extends Error {}

function fail(message) {
  throw new TestFailure(message);
}

function check(condition, message) {
  if (!condition) fail(message);
}

function report(error) {
  console.error("browser test: FAILED: " + (error instanceof TestFailure ? error.message : error.stack));
  process.exit(1);
}
process.on("uncaughtException", report);
process.on("unhandledRejection", report);

if (!webFolder || !outputFolder) fail("usage: browser_test.mjs WEB_FOLDER OUTPUT_FOLDER [--measure]");
if (!fs.existsSync(chromiumPath)) fail(`no Chromium at ${chromiumPath}: install Debian's chromium (scripts/install-deps)`);
check(fs.existsSync(path.join(webFolder, "index.html")), `no browser build in ${webFolder} (scripts/web --build-only)`);
const { chromium } = await import(path.join(here, "node_modules/playwright-core/index.mjs")).catch(() =>
  fail("playwright-core is not installed in tests/web (scripts/install-deps)"));
fs.mkdirSync(outputFolder, { recursive: true });

// The page's server, on a free loopback port; it prints its address first. It serves a copy of
// the build, which the test can make into the next build.
const served = fs.mkdtempSync(path.join(os.tmpdir(), "stackorama-web-"));
fs.cpSync(webFolder, served, { recursive: true });
function startServer() {
  const server = spawn("python3", [path.join(here, "../../app/web/serve.py"), served, "--port", "0", "--host", "127.0.0.1"],
                       { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    server.stdout.once("data", (text) => {
      const address = /http:\/\/[\d.]+:\d+\//.exec(String(text));
      if (address) resolve({ server, url: address[0] });
      else reject(new Error("the server said: " + text));
    });
    server.once("exit", (code) => reject(new Error("the server exited with status " + code)));
  });
}

// The next build, as the page and its service worker meet it: another version of both, whose
// worker keeps its files in a cache of its own. Returns that cache's name.
function publishNextBuild() {
  const version = /const version = "(\w+)"/.exec(fs.readFileSync(path.join(served, "service_worker.js"), "utf8"))[1];
  for (const name of ["service_worker.js", "index.html"]) {
    const file = path.join(served, name);
    const text = fs.readFileSync(file, "utf8").replaceAll(version, version + "next");
    fs.writeFileSync(file, text);
    fs.writeFileSync(file + ".br", zlib.brotliCompressSync(text));
    fs.writeFileSync(file + ".gz", zlib.gzipSync(text));
  }
  return "stackorama-" + version + "next";
}

async function waitForLog(page, pattern, what, timeout = timeoutMs) {
  try {
    await page.waitForFunction(([source]) => {
      const state = window.stackorama;
      return state && (state.failed || state.log.some((line) => new RegExp(source).test(line)));
    }, [pattern.source], { timeout });
  } catch {
    fail(`no ${what} within ${timeout / 1000} s; the game's last lines:\n  ` +
         (await page.evaluate(() => (window.stackorama ? window.stackorama.log.slice(-15) : [])).catch(() => [])).join("\n  "));
  }
  const failed = await page.evaluate(() => window.stackorama.failed);
  check(!failed, "the page showed: " + failed);
  return page.evaluate(([source]) => window.stackorama.log.filter((line) => new RegExp(source).test(line)), [pattern.source]);
}

const homeShown = /State change from loading_Scr to home_Scr/;
// A fresh profile online: a whole day has passed since "never claimed", so the daily reward
// comes first, as on the desktop.
const rewardShown = /State change from loading_Scr to dailyReward_Scr/;
const firstScreenShown = /State change from loading_Scr to (home|dailyReward)_Scr/;

// The bytes a page's visit takes from the network, as sent (compressed, headers included):
// what the browser's cache or the service worker answers costs nothing.
function countBytes(page) {
  const counter = { bytes: 0 };
  page.on("requestfinished", async (request) => {
    const sizes = await request.sizes().catch(() => null);
    if (sizes) counter.bytes += sizes.responseBodySize + sizes.responseHeadersSize;
  });
  return counter;
}

// Slow 4G as phones meet it (and as Lighthouse throttles): 1.6 Mbit/s down, 750 kbit/s up, 150 ms.
async function throttle(context, page) {
  const session = await context.newCDPSession(page);
  await session.send("Network.enable");
  await session.send("Network.emulateNetworkConditions",
                     { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
}

const msSinceNavigation = (page, pattern) => page.evaluate((source) => {
  const shown = window.stackorama.log.findIndex((line) => new RegExp(source).test(line));
  return Math.round(window.stackorama.logTimes[shown]);
}, pattern.source);

// The scripted player writes the shown UI into the page's file system every half second of
// game time over the first two minutes; the test reads the latest after the next one is written.
const dumpFile = "/tmp/ui.json";
const dumpEveryHalfSecond = Array.from({ length: 240 }, (_, i) => "dump-ui=" + encodeURIComponent(`${dumpFile}@${(i + 1) / 2}`)).join("&");
const dumpWritten = "[dump] UI written to " + dumpFile;

async function nextDump(page) {
  const written = () => page.evaluate((line) => window.stackorama.log.filter((l) => l === line).length, dumpWritten);
  const before = await written();
  try {
    await page.waitForFunction(([line, count]) => window.stackorama.log.filter((l) => l === line).length > count,
                               [dumpWritten, before], { timeout: timeoutMs });
  } catch {
    fail("the page wrote no UI dump within " + timeoutMs / 1000 + " s");
  }
  const text = await page.evaluate((file) => FS.readFile(file, { encoding: "utf8" }), dumpFile);
  fs.writeFileSync(path.join(outputFolder, "browser-ui.json"), text);  // the last one read, for a failure's reader
  const ui = JSON.parse(text);
  // Found by the end of their paths, which the screens' layouts may nest deeper.
  const node = (ending) => ui.nodes.find((n) => (n.path === ending || n.path.endsWith("/" + ending)) && n.alpha > 0) || null;
  const number = (ending) => (node(ending) ? Number(node(ending).text) : null);
  return {
    state: ui.state, node, nodes: ui.nodes,
    points: number("UI_spaceCamera/Points/Value") ?? number("Continue/Receipt/Total/Score") ?? 0,
    coins: number("UI_spaceCamera/Wallet/Pill/Value"),
    gamesPlayed: number("GamesPlayed/Value"),
    bestScore: number("HighScore/Value"),
  };
}

// The figures: per shape, in a profile of its own, a cold load (its bytes; the home screen's
// time from the navigation's start, by the page's clock), a repeat visit once the service
// worker keeps the game (or with the browser's cache alone), then a steady bot's play timed by
// the page's own animation frames.
async function measureShape({ width, height, ratio, seconds, slow4g = false, serviceWorkers = "allow" }) {
  const measureProfile = fs.mkdtempSync(path.join(os.tmpdir(), "stackorama-chromium-"));
  const measured = await chromium.launchPersistentContext(measureProfile, {
    executablePath: chromiumPath, headless: true, args: ["--autoplay-policy=no-user-gesture-required", "--no-sandbox"],
    viewport: { width, height }, deviceScaleFactor: ratio, serviceWorkers,
  });
  try {
    const page = measured.pages()[0] || (await measured.newPage());
    if (slow4g) await throttle(measured, page);
    const counter = countBytes(page);
    const visit = async (what) => {
      counter.bytes = 0;
      await page.goto(url + "?bot=1000&skill=1&seed=1");
      await waitForLog(page, firstScreenShown, "first screen for the figures, " + what, 120000);
      return { bytes: counter.bytes, homeMs: await msSinceNavigation(page, firstScreenShown) };
    };
    const cold = await visit("cold");
    if (serviceWorkers === "allow") await page.evaluate(() => navigator.serviceWorker.ready);
    else await page.waitForTimeout(2000);
    const repeat = await visit("repeat");
    const figures = {
      shape: `${width}x${height}@${ratio}`, link: slow4g ? "slow 4G" : "loopback", serviceWorker: serviceWorkers === "allow",
      coldLoadBytes: cold.bytes, homeMs: cold.homeMs, repeatBytes: repeat.bytes, repeatHomeMs: repeat.homeMs,
    };
    if (!seconds) return figures;
    await page.waitForTimeout(2000);
    const first = await page.evaluate(() => window.stackorama.frames.length);
    await page.waitForTimeout(seconds * 1000);
    const frames = await page.evaluate((from) => window.stackorama.frames.slice(from), first);
    const deltas = frames.slice(1).map((t, i) => t - frames[i]).sort((a, b) => a - b);
    const at = (q) => deltas[Math.min(deltas.length - 1, Math.floor(q * deltas.length))];
    const round = (ms) => Math.round(ms * 10) / 10;
    return {
      ...figures, seconds, frames: deltas.length,
      medianMs: round(at(0.5)), p95Ms: round(at(0.95)), worstMs: round(deltas[deltas.length - 1]),
      framesOverTwoVsyncs: deltas.filter((d) => d > 2 * 1000 / 60 + 1).length,
      canvas: await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]),
    };
  } finally {
    await measured.close();
    fs.rmSync(measureProfile, { recursive: true, force: true });
  }
}

// The desktop window's 540x960 at pixel ratio 1, to compare with it, and a phone's 390x844 at
// 2 and 3; the phone's loads again over slow 4G, and with no service worker (the browser's
// cache alone keeps the game's files).
async function measureFigures() {
  const built = (pattern) => fs.readdirSync(webFolder).find((name) => pattern.test(name));
  const size = (name) => fs.statSync(path.join(webFolder, name)).size;
  const sizes = (pattern) => {
    const name = built(pattern);
    return { bytes: size(name), brotliBytes: size(name + ".br"), gzipBytes: size(name + ".gz") };
  };
  const phone = { width: 390, height: 844 };
  const shapes = [];
  for (const shape of [{ width: 540, height: 960, ratio: 1, seconds: 60 }, { ...phone, ratio: 2, seconds: 30 },
                       { ...phone, ratio: 3, seconds: 30 }, { ...phone, ratio: 2, slow4g: true },
                       { ...phone, ratio: 2, serviceWorkers: "block" }])
    shapes.push(await measureShape(shape));
  console.log("browser figures: " + JSON.stringify({ wasm: sizes(/^stackorama\.\w+\.wasm$/), data: sizes(/^stackorama\.\w+\.data$/), shapes }));
}

// IndexedDB refuses a copy as a full browser does: the transaction aborts as it commits.
function refuseWritesOnCommand() {
  const put = IDBObjectStore.prototype.put;
  window.refuseWrites = false;
  IDBObjectStore.prototype.put = function (...args) {
    const request = put.apply(this, args);
    if (window.refuseWrites) request.addEventListener("success", () => this.transaction.abort());
    return request;
  };
}

// Sound as a phone's browser allows it: only inside the end of a gesture (a finger lifted, a
// click, a key), never at a touch's start. This Chromium lets Web Audio start without any
// gesture, whatever its autoplay policy, so the page gets the phone's rule here.
function phoneAutoplayPolicy() {
  let granting = false;
  for (const type of ["touchend", "pointerup", "click", "keydown"]) {
    window.addEventListener(type, (event) => {
      if (!event.isTrusted) return;
      granting = true;
      setTimeout(() => { granting = false; });
    }, true);
  }
  const BrowserAudioContext = window.AudioContext;
  window.AudioContext = class extends BrowserAudioContext {
    constructor(...options) {
      super(...options);
      this.suspend();
    }
    resume() { return granting ? super.resume() : new Promise(() => {}); }
  };
}

// The console's errors and warnings of the page's own (the game's, the page's), kept while
// `counting`; not the notes of the browser's software GL driver on its own performance.
function watchConsole(page) {
  const seen = { counting: true, lines: [] };
  page.on("console", (message) => {
    if (seen.counting && (message.type() === "error" || message.type() === "warning") && !message.text().startsWith("[.WebGL-"))
      seen.lines.push(`${message.type()}: ${message.text()}`);
  });
  page.on("pageerror", (error) => seen.lines.push("uncaught: " + (error.stack || error.message)));
  return seen;
}

async function playTest() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "stackorama-chromium-"));
  const pixelRatio = 2;
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: chromiumPath,
      headless: true,
      // Root needs no sandbox in CI.
      args: ["--no-sandbox"],
      viewport: { width: 390, height: 844 },
      deviceScaleFactor: pixelRatio,
      hasTouch: true,
    });
    await context.addInitScript(refuseWritesOnCommand);
    await context.addInitScript(phoneAutoplayPolicy);
    const page = context.pages()[0] || (await context.newPage());
    const pageConsole = watchConsole(page);
    const counter = countBytes(page);
    const answers = [];
    page.on("response", (response) => answers.push(response));

    // A cold load to the first screen, the UI written out twice a second of game time.
    const navigated = Date.now();
    await page.goto(url + "?" + dumpEveryHalfSecond);
    await waitForLog(page, rewardShown, "daily reward on a fresh profile online");
    const homeMs = Date.now() - navigated;
    const coldBytes = counter.bytes;
    // The game's files are named by their content and kept for good; the page is asked again.
    for (const answer of answers) {
      const name = new URL(answer.url()).pathname.slice(1);
      const caching = (await answer.allHeaders())["cache-control"] || "";
      if (name === "") check(caching === "no-cache" && (await answer.headerValue("etag")), `the page is sent with "${caching}" and no ETag`);
      else check(/\.[0-9a-f]{12}\.\w+$/.test(name) && /immutable/.test(caching) && /max-age=31536000/.test(caching),
                 `${name} is sent with "${caching}"`);
    }
    // Every texture, sound and font of the package loaded (JPEG, palette PNG, Ogg Vorbis, the font subset).
    const contentErrors = await page.evaluate(() => window.stackorama.log.filter((line) => /^(ASSETS|PNG|AUDIO|FONT|OBJ): /.test(line)));
    check(contentErrors.length === 0, "content failed to load:\n  " + contentErrors.join("\n  "));
    const log = await page.evaluate(() => window.stackorama.log);
    check(log.some((line) => /^\[date\] taken/.test(line)), "the page's server date was not taken:\n  " + log.filter((line) => /^\[date\]/.test(line)).join("\n  "));
    const canvas = await page.locator("#canvas").boundingBox();
    check(await page.evaluate((ratio) => document.getElementById("canvas").width === 390 * ratio, pixelRatio),
          "the canvas is not at the device's pixel ratio");
    const sound = () => page.evaluate(() => window.stackorama.sound());
    const before = await sound();
    check(before.length > 0 && before.every((state) => state === "suspended"), `the sound ran before any gesture: ${before}`);

    const tapAt = (x, y) => page.touchscreen.tap(canvas.x + x, canvas.y + y);
    const tapCentre = () => tapAt(canvas.width / 2, canvas.height / 2);
    const tapNode = (node) => tapAt((node.rect[0] + node.rect[2] / 2) / pixelRatio, (node.rect[1] + node.rect[3] / 2) / pixelRatio);

    // The reward on offer, then the pop-up's Claim, tapped: home, with the reward's coins.
    const week = await nextDump(page);
    const offer = week.nodes.find((n) => n.path.endsWith("DailyReward/Week/DailyRewardButton/Button") && n.interactable);
    check(offer, "the daily reward offers nothing to tap");
    await tapNode(offer);
    await waitForLog(page, /State change from dailyReward_Scr to home_Scr/, "home after a tap on the reward");
    let claim = null;
    for (let i = 0; i < 6 && !(claim && claim.interactable); ++i) claim = (await nextDump(page)).node("PopupNotification/Popup/Window/CallToAction");
    check(claim && claim.interactable, "the reward's pop-up has no Claim to tap");
    await tapNode(claim);
    let rewarded = null;
    for (let i = 0; i < 6 && !(rewarded && rewarded.coins === 10 && !rewarded.node("PopupNotification/Popup/Window")); ++i) rewarded = await nextDump(page);
    check(rewarded.coins === 10 && rewarded.state === "home_Scr", `after the claim the page shows ${rewarded.coins} coins on ${rewarded.state}`);

    // Taps through the touch path: the first starts the round with a drop, the next drop more,
    // until the score counts a landed item; the sound runs since the first tap.
    await tapCentre();
    await waitForLog(page, /State change from home_Scr to gameplay_Scr/, "round started by a tap");
    await page.waitForFunction(() => window.stackorama.sound().every((state) => state === "running"), null, { timeout: timeoutMs })
      .catch(async () => fail(`the sound did not start with the tap: ${await sound()}`));
    let shown = null;
    for (let tap = 0; tap < 8 && !(shown && shown.points > 0); ++tap) {
      await page.waitForTimeout(1500);
      shown = await nextDump(page);
      if (shown.points === 0 && shown.state === "gameplay_Scr") await tapCentre();
    }
    check(shown.points > 0, `no item landed: the UI shows ${shown.points} points on ${shown.state}`);
    await page.screenshot({ path: path.join(outputFolder, "browser-round.png") });

    // Switching away mid-round (to another app or tab) pauses it; the pause has no Close the
    // Game, since a page has nothing to close, and its close button plays on. Headless Chromium
    // never hides a page, so the page is told it is hidden, then shown, as a phone's app
    // switcher tells it.
    check(shown.state === "gameplay_Scr", "the round is over before the page could be hidden: " + shown.state);
    await page.evaluate(async () => {
      const seen = (hidden) => {
        Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
        Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      };
      seen(true);
      await new Promise((resolve) => setTimeout(resolve, 500));
      seen(false);
    });
    await waitForLog(page, /State change from gameplay_Scr to settings_Scr/, "pause on hiding the page");
    await page.waitForTimeout(1000);  // the panel slides in
    const pause = await nextDump(page);
    check(pause.state === "settings_Scr", "back on the page, the game is on " + pause.state);
    check(pause.node("Game/About") && !pause.node("Game/CloseGame"), "the pause's game rows are not About alone: " +
          JSON.stringify(pause.node("Game/CloseGame")));
    await page.screenshot({ path: path.join(outputFolder, "browser-pause.png") });
    await tapNode(pause.node("UI_spaceOverlay/TopBar/Bar/Close"));
    await waitForLog(page, /State change from settings_Scr to gameplay_Scr/, "round resumed by a tap on the pause's close");
    check(pageConsole.lines.length === 0, "the console holds the page's own errors or warnings:\n  " + pageConsole.lines.join("\n  "));

    // A whole round through the bot, which plays through the same UI, then its save.
    // It is a repeat visit: a tenth of the first's bytes at most.
    counter.bytes = 0;
    await page.goto(url + "?bot=1&seed=5");
    await waitForLog(page, homeShown, "home screen on a repeat visit");
    const repeatBytes = counter.bytes;
    check(repeatBytes * 10 < coldBytes, `a repeat visit took ${repeatBytes} bytes, the first ${coldBytes}`);
    const [roundLine] = await waitForLog(page, /^\{"round":1,/, "bot round's end", 180000);
    const round = JSON.parse(roundLine);
    // The round's save started its copy before the bot's line was printed: once no copy is under
    // way, that one is in IndexedDB (an earlier save's copy would not do).
    await page.waitForFunction(() => window.stackorama.persisted > 0 && !window.stackorama.copying, null, { timeout: timeoutMs })
      .catch(() => fail("the save after the round never reached IndexedDB"));
    verifyNatively(await browserLeaderboard(page), round);

    // Reload: the save must come back out of IndexedDB, its coins on the home screen and the
    // games played in the stats panel, opened with a tap on its button.
    await page.goto(url + "?" + dumpEveryHalfSecond);
    await waitForLog(page, homeShown, "home screen after the reload");
    const home = await nextDump(page);
    check(home.state === "home_Scr", "the reloaded game is on " + home.state);
    check(home.coins === 10 + round.coinsEarned, `the reloaded home screen shows ${home.coins} coins, the reward paid 10 and the bot's round earned ${round.coinsEarned}`);
    await page.screenshot({ path: path.join(outputFolder, "browser-home.png") });
    const stats = home.node("UI_spaceCamera/Stats");
    check(stats && stats.interactable, "the home screen has no stats button to tap");
    await tapNode(stats);
    await waitForLog(page, /State change from home_Scr to stats_Scr/, "stats panel opened by a tap");
    let panel = await nextDump(page);
    if (panel.gamesPlayed === null) panel = await nextDump(page);
    check(panel.gamesPlayed === 1, `the reloaded stats panel shows ${panel.gamesPlayed} games played, not 1`);
    check(panel.bestScore === round.points, `the reloaded stats panel shows a best score of ${panel.bestScore}, the bot's round scored ${round.points}`);
    await page.screenshot({ path: path.join(outputFolder, "browser-stats.png") });
    // The round's analytics name the browser, and a phone for a touch screen.
    const analytics = await page.evaluate(() => FS.readFile("/data/analytics.jsonl", { encoding: "utf8" }));
    const device = analytics.split("\n").filter(Boolean).map((line) => JSON.parse(line)).find((event) => event.parameter === "deviceModelTypeName");
    check(device && /^Chrom(e|ium) \d+ \(Linux\) Handheld Chrom(e|ium)$/.test(device.value),
          "the round's device is not the browser on a phone: " + (device ? device.value : "no deviceModelTypeName event"));
    check(pageConsole.lines.length === 0, "the console holds the page's own errors or warnings:\n  " + pageConsole.lines.join("\n  "));

    // A save that IndexedDB refuses (the sound effects switched off in the settings) shows the
    // desktop's notice; the page tries again, and once IndexedDB takes the save the player is
    // told so, and the reloaded game has it.
    pageConsole.counting = false;
    await tapNode((await nextDump(page)).node("UI_spaceOverlay/TopBar/Bar/Close"));
    await waitForLog(page, /State change from stats_Scr to home_Scr/, "stats panel closed by a tap");
    await tapNode((await nextDump(page)).node("UI_spaceCamera/Settings"));
    await waitForLog(page, /State change from home_Scr to settings_Scr/, "settings opened by a tap");
    await page.waitForTimeout(1000);
    const effects = (ui) => ui.node("Sound/Effects/Caption");
    const settings = await nextDump(page);
    check(effects(settings) && effects(settings).text === "EFFECTS: ON", "the settings show no effects switched on");
    const persisted = await page.evaluate(() => { window.refuseWrites = true; return window.stackorama.persisted; });
    await tapNode(effects(settings));
    // A notice waits for the one before it to be read: it shows within a few dumps.
    const notice = async (text) => {
      await waitForLog(page, new RegExp("^\\[notice\\] " + text), `notice "${text}"`);
      let label = null;
      for (let dump = 0; dump < 16; ++dump) {
        const ui = await nextDump(page);
        label = ui.node("UI_spaceOverlay/SaveNotice/Pill/Text");
        if (label && label.text.startsWith(text)) return ui;
      }
      fail(`the UI shows no notice "${text}": ${label ? label.text : "none"}`);
    };
    const refused = await notice("Progress can't be saved right now: the disk is full");
    check(effects(refused).text === "EFFECTS: OFF", "the effects switch did not turn off");
    await page.screenshot({ path: path.join(outputFolder, "browser-refused-save.png") });
    await page.evaluate(() => { window.refuseWrites = false; });
    await notice("Progress is saved again");
    check(await page.evaluate((count) => window.stackorama.persisted > count, persisted), "the save was not copied once IndexedDB took it");
    await page.goto(url + "?" + dumpEveryHalfSecond);
    await waitForLog(page, homeShown, "home screen after the refused save's reload");
    await tapNode((await nextDump(page)).node("UI_spaceCamera/Settings"));
    await waitForLog(page, /State change from home_Scr to settings_Scr/, "settings opened by a tap after the reload");
    await page.waitForTimeout(1000);
    const reopened = effects(await nextDump(page));
    check(reopened && reopened.text === "EFFECTS: OFF", "the reloaded settings lost the refused save: " + (reopened ? reopened.text : "no effects switch"));

    // Installable: Chromium finds nothing that keeps it off a home screen (a manifest with its
    // icons, a service worker), and reads the manifest's name, orientation and colour.
    const session = await context.newCDPSession(page);
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    check(installabilityErrors.length === 0, "the page cannot be installed: " + JSON.stringify(installabilityErrors));
    const manifest = JSON.parse((await session.send("Page.getAppManifest")).data);
    const themeColour = await page.locator('meta[name="theme-color"]').getAttribute("content");
    check(manifest.name === "Stackorama" && manifest.orientation === "portrait" && manifest.theme_color === themeColour,
          "the manifest reads " + JSON.stringify(manifest));

    // A new build's worker takes over at the next visit and leaves its cache alone (it copies
    // the build's files in, which a busy machine may take seconds over).
    const nextCache = publishNextBuild();
    await page.goto(url + "?" + dumpEveryHalfSecond);
    await waitForLog(page, homeShown, "home screen after a new build");
    let caches = [];
    for (let wait = 0; wait < timeoutMs / 100 && !(caches.length === 1 && caches[0] === nextCache); ++wait) {
      await page.waitForTimeout(100);
      caches = await page.evaluate(() => window.caches.keys());
    }
    check(caches.length === 1 && caches[0] === nextCache, `after a new build the page's caches are ${JSON.stringify(caches)}, not ${nextCache} alone`);

    // With the network cut (the page's server gone too), the kept game starts, counts itself
    // offline (its probe of the server fails, it never says online) and takes a tap.
    server.kill();
    await context.setOffline(true);
    let probesFailed = 0;
    page.on("requestfailed", (request) => { if (request.url() === url) probesFailed += 1; });
    await page.goto(url + "?" + dumpEveryHalfSecond).catch((error) => fail("the page did not open offline: " + error.message.split("\n")[0]));
    await waitForLog(page, homeShown, "home screen offline");
    for (let wait = 0; wait < 50 && probesFailed === 0; ++wait) await page.waitForTimeout(100);
    const offlineLog = await page.evaluate(() => window.stackorama.log);
    check(probesFailed > 0 && !offlineLog.some((line) => /\[internet\] online/.test(line)),
          `offline, ${probesFailed} probes failed and the game says: ` + offlineLog.filter((line) => /\[internet\]/.test(line)).join("; "));
    await tapCentre();
    await waitForLog(page, /State change from home_Scr to gameplay_Scr/, "round started by a tap offline");
    await context.setOffline(false);
    console.log(`browser test: the daily reward ${homeMs} ms after navigation (${coldBytes} bytes, a repeat visit ${repeatBytes}); taps scored ${shown.points}; ` +
                `after the bot's round and a reload the page shows ${home.coins} coins and ${panel.gamesPlayed} game played, ` +
                `best ${panel.bestScore}; a refused save was told and kept once IndexedDB took it; installable; a new build's worker took over; offline, the kept game started and took a tap`);

    // The page's words when a start fails, on a new server (a new origin, where no service
    // worker keeps the game).
    ({ server, url } = await startServer());

    // What goes wrong before the game can start is said in the page, in words.
    const failures = [
      { what: "no WebGL 2", says: /needs WebGL 2/, before: () => {
          const getContext = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (type, ...rest) { return type === "webgl2" ? null : getContext.call(this, type, ...rest); };
        } },
      { what: "the content's download failing", says: /could not be downloaded/, route: "**/stackorama.*.data" },
      { what: "the code's download failing", says: /could not be downloaded/, route: "**/stackorama.*.wasm" },
      { what: "storage refused", says: /refused Stackorama the storage/, before: () => Object.defineProperty(window, "indexedDB", { value: undefined }) },
    ];
    for (const failure of failures) {
      const broken = await context.newPage();
      if (failure.before) await broken.addInitScript(failure.before);
      if (failure.route) await broken.route(failure.route, (route) => route.abort());
      await broken.goto(url);
      await broken.waitForFunction(() => window.stackorama && window.stackorama.failed, null, { timeout: timeoutMs })
        .catch(() => fail("the page said nothing of " + failure.what));
      const message = await broken.locator("#message").textContent();
      check(failure.says.test(message) && (await broken.locator("#message").isVisible()), `on ${failure.what} the page says: ${message}`);
      await broken.close();
    }

  } finally {
    if (context) await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// A phone at pixel ratio 3 with a notch: the canvas draws at 2, and sits inside the safe area.
async function notchedPhoneTest() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "stackorama-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args: ["--no-sandbox"],
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true,
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    const insets = { top: 47, right: 0, bottom: 34, left: 0 };
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets }).catch((error) => fail("Chromium cannot emulate a notch: " + error.message));
    await page.goto(url);
    await waitForLog(page, rewardShown, "first screen at pixel ratio 3");
    const box = await page.locator("#canvas").boundingBox();
    check(box.y === insets.top && box.height === 844 - insets.top - insets.bottom, `the canvas is not inside the safe area: ${JSON.stringify(box)}`);
    const pixels = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    check(pixels[0] === 390 * 2 && pixels[1] === box.height * 2, `at pixel ratio 3 the canvas holds ${pixels.join("x")} pixels, not twice its size`);
    await page.screenshot({ path: path.join(outputFolder, "browser-reward-ratio3.png") });
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The page's leaderboard.sqlite3 (and its write-ahead log, if it has one) as they stand in its
// file system, by name: the rounds the page kept, each with its replay.
async function browserLeaderboard(page) {
  return page.evaluate(() => {
    const kept = FS.readdir("/data").filter((name) => name === "leaderboard.sqlite3" || name === "leaderboard.sqlite3-wal");
    return Object.fromEntries(kept.map((name) => [name, Array.from(FS.readFile("/data/" + name))]));
  });
}

// The latest round the page kept, taken out of its leaderboard by the native build's
// `replay export --last` and played again by its `replay verify`: the same points as the page's.
function verifyNatively(files, round) {
  check("leaderboard.sqlite3" in files, "the page kept no leaderboard.sqlite3 after the bot's round");
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "stackorama-browser-data-"));
  try {
    for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(data, name), Buffer.from(bytes));
    const file = path.join(data, "browser.replay");
    const exported = spawnSync(nativeGame, ["replay", "export", "--last", file, "--data-dir", data], { encoding: "utf8" });
    check(exported.status === 0, "the native build found no replay of the page's round: " + exported.stderr);
    const verified = spawnSync(nativeGame, ["replay", "verify", file], { encoding: "utf8" });
    const outcome = JSON.parse(verified.stdout.trim().split("\n").pop() || "null");
    check(verified.status === 0 && outcome && outcome.points === round.points && outcome.items === round.items,
          `the page's bot round (${round.points} points, ${round.items} items) verified natively with status ${verified.status}: ` +
          `${verified.stdout.trim()} ${verified.stderr.trim()}`);
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

// A round the native build recorded, shared as a link (#replay=, URL-safe base64 of its replay
// file), plays in the page to the native build's points, as recorded; then the player's own game
// starts, and the address no longer holds the round.
async function sharedLinkTest() {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "stackorama-native-"));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "stackorama-chromium-"));
  const context = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath, headless: true, args: ["--no-sandbox"] });
  try {
    const bot = spawnSync(nativeGame, ["--headless", "--offline", "--bot", "1", "--skill", "0.3", "--seed", "4", "--data-dir", data], { encoding: "utf8" });
    check(bot.status === 0, "the native bot's round failed: " + bot.stderr);
    const round = JSON.parse(bot.stdout.split("\n").find((line) => line.startsWith('{"round":1,')));
    const file = path.join(data, "round.replay");
    const exported = spawnSync(nativeGame, ["replay", "export", "--last", file, "--data-dir", data], { encoding: "utf8" });
    check(exported.status === 0, "the native build exported no replay: " + exported.stderr);
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(url + "?offline#replay=" + fs.readFileSync(file).toString("base64url"));
    const [played] = await waitForLog(page, /\[replay\] the round played again came to/, "shared round's end", 180000);
    check(played.includes(`came to ${round.points} points`) && played.endsWith(", as recorded"),
          `the shared round played in the page: "${played}", the native build's came to ${round.points} points`);
    await waitForLog(page, /\[replay\] back to the game/, "player's own game after the shared round");
    check(!(await page.evaluate(() => location.hash)), "the address still holds the shared round");
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(data, { recursive: true, force: true });
  }
}

let { server, url } = await startServer();
try {
  if (measure) await measureFigures();
  else {
    await playTest();
    await notchedPhoneTest();
    await sharedLinkTest();
  }
} finally {
  server.kill();
  fs.rmSync(served, { recursive: true, force: true });
}
