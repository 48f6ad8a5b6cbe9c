// The page around the game: it checks the browser can run it, downloads it with a loading bar
// (and has the service worker keep it for offline play), keeps saved progress in IndexedDB,
// sizes the canvas to the window, turns touches into the mouse path the game reads, and tells
// plainly when something fails.
//
// The query string becomes the game's command line, so tests and players reach the same
// options as on the desktop: ?bot=1&seed=5 runs "--bot 1 --seed 5", ?debug-overlay adds the
// flag alone.
"use strict";

(function () {
  const byId = (id) => document.getElementById(id);
  const canvas = byId("canvas");
  const dataFolder = "/data";
  const keptLines = 2000;
  const keptFrames = 20000;
  // The build names the game's files by their content's hash, so browsers may keep them.
  const builtFiles = JSON.parse(document.body.dataset.files);
  const located = (name) => builtFiles[name] || name;

  // What tests and measurements read: the game's output and when each line came (ms since the
  // navigation started), every frame's timestamp, how many times saved progress reached
  // IndexedDB, and the state of each of the game's audio contexts.
  const page = (window.stackorama = {
    log: [], logTimes: [], frames: [], persisted: 0, copying: false, ended: null, failed: null, started: false,
    sound: () => audioContexts.map((context) => context.state),
  });

  function show(text) {
    byId("loading").hidden = true;
    const message = byId("message");
    message.textContent = text;
    message.hidden = false;
  }

  function fail(text) {
    if (page.failed) return;
    page.failed = text;
    show(text);
  }

  function keep(list, item, limit) {
    list.push(item);
    if (list.length > limit) list.splice(0, list.length - limit);
  }

  // The game colours its log for a terminal; the page keeps the words. The log is the game's
  // record for whoever debugs it, colours and all, not a list of faults: the console shows it
  // as plain lines, and keeps its warnings for what the page itself finds wrong.
  const plain = (line) => line.replace(/\x1b\[[0-9;]*m/g, "");
  function logLine(line) {
    const words = plain(line);
    keep(page.log, words, keptLines);
    keep(page.logTimes, performance.now(), keptLines);
    console.log(words);
  }

  // The game asks whether it is online, and the date, of the page's own server: another
  // origin's answer would hide its date header (CORS), and a blocked probe would keep the game
  // offline for good.
  function commandLine() {
    const query = new URLSearchParams(location.search);
    const args = [];
    for (const [name, value] of query) {
      args.push("--" + name);
      if (value !== "") args.push(value);
    }
    if (!query.has("offline")) {
      for (const option of ["probe-url", "date-url"])
        if (!query.has(option)) args.push("--" + option, location.origin + "/");
    }
    // A shared round (#replay=...) is watched first, then the player's own game starts; the
    // address drops it, so a reload is the player's game.
    const mark = "#replay=";
    if (location.hash.startsWith(mark)) {
      args.push("--replay-link", location.hash.slice(mark.length));
      history.replaceState(null, "", location.pathname + location.search);
    }
    return args.concat(["--data-dir", dataFolder]);
  }

  // The canvas holds real pixels: its CSS size times the device's pixel ratio, up to 2. A
  // phone's 3 would draw 2.25 times the pixels of 2 for a difference few eyes see, and cost a
  // software-drawn frame a vsync or two.
  const largestPixelRatio = 2;
  function fitCanvas() {
    const ratio = Math.min(window.devicePixelRatio || 1, largestPixelRatio);
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
  }

  // One finger drives the game like the mouse: the touch becomes mouse events at its place.
  // The touch handlers are the canvas's first, so emscripten's (which lose the position) never
  // see one.
  let finger = null;
  function asMouse(type, touch) {
    canvas.dispatchEvent(new MouseEvent(type, {
      bubbles: true, cancelable: true, button: 0, buttons: type === "mouseup" ? 0 : 1,
      clientX: touch.clientX, clientY: touch.clientY, screenX: touch.screenX, screenY: touch.screenY,
    }));
  }
  function onTouch(event) {
    event.preventDefault();
    event.stopImmediatePropagation();
    for (const touch of event.changedTouches) {
      if (event.type === "touchstart" && finger === null) {
        finger = touch.identifier;
        asMouse("mousemove", touch);
        asMouse("mousedown", touch);
      } else if (touch.identifier === finger) {
        if (event.type === "touchmove") {
          asMouse("mousemove", touch);
        } else {
          asMouse("mouseup", touch);
          finger = null;
        }
      }
    }
  }
  for (const type of ["touchstart", "touchmove", "touchend", "touchcancel"])
    canvas.addEventListener(type, onTouch, { capture: true, passive: false });

  // IndexedDB copies of the data folder: one at a time, and one more if a save came meanwhile.
  // A browser whose storage is full refuses a copy: the page tries again every few seconds, and
  // the game tells the player while copies are refused (Module.persistRefused) and when one
  // works again. The browser refuses by aborting the copy's transaction as it commits, which
  // IDBFS never hears of, so the page listens for aborts on the database itself.
  const retryMs = 5000;
  let storage = null;  // the data folder's mount, once its saved files are read
  let copying = null;  // the copy under way
  let copyAgain = false;
  let retry = null;
  function persistFiles() {
    if (!storage) return;
    if (copying) {
      copyAgain = true;
      return;
    }
    clearTimeout(retry);
    const copy = (copying = {});
    page.copying = true;
    copy.answer = (error) => {
      if (copying !== copy) return;  // refused already
      copying = null;
      page.copying = false;
      Module.persistRefused = Boolean(error);
      if (error) {
        console.warn("stackorama: saved progress did not reach IndexedDB; trying again in " + retryMs / 1000 + " s", error);
        copyAgain = false;
        retry = setTimeout(persistFiles, retryMs);
        return;
      }
      page.persisted += 1;
      if (copyAgain) {
        copyAgain = false;
        persistFiles();
      }
    };
    storage.type.syncfs(storage, false, copy.answer);
  }
  function listenForRefusals() {
    IDBFS.getDB(dataFolder, (error, database) => {
      if (database) database.addEventListener("abort", (event) => { if (copying) copying.answer(event.target.error || new Error("aborted")); });
    });
  }
  document.addEventListener("visibilitychange", () => { if (document.hidden) persistFiles(); });
  window.addEventListener("pagehide", persistFiles);

  // The bar counts the bytes of both downloads: the content package (its loader reports them)
  // and the game's code (counted here; the build writes its size into the page).
  const download = { wasmLoaded: 0, wasmTotal: Number(document.body.dataset.wasmBytes) || 0, dataLoaded: 0, dataTotal: 0 };
  function showDownload() {
    const total = download.wasmTotal + download.dataTotal;
    if (total > 0)
      byId("fill").style.width = (100 * Math.min(1, (download.wasmLoaded + download.dataLoaded) / total)).toFixed(1) + "%";
  }
  function showProgress(text) {
    const counts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
    if (!counts) return;
    download.dataLoaded = Number(counts[1]);
    download.dataTotal = Number(counts[2]);
    showDownload();
  }

  // The code compiles while it downloads; a copy of the answer's stream counts its bytes, so
  // the browser still sees its own answer and may keep the compiled code for the next visit.
  function instantiateWasm(imports, receive) {
    fetch(located("stackorama.wasm"))
      .then((response) => {
        if (!response.ok) throw new Error("status " + response.status);
        const reader = response.clone().body.getReader();
        const count = () => reader.read().then(({ done, value }) => {
          if (done) return;
          download.wasmLoaded += value.length;
          showDownload();
          return count();
        });
        count().catch(() => {});
        return WebAssembly.instantiateStreaming(response, imports);
      })
      .then((result) => receive(result.instance, result.module))
      .catch((error) => fail("The game could not be downloaded (" + error.message + "). Check the connection, then reload the page."));
    return {};
  }

  // Each frame also keeps the canvas fitted: emscripten's GLFW sizes it when the game opens
  // its window, and some browsers resize without an event (a rotation in fullscreen).
  function recordFrames(time) {
    keep(page.frames, time, keptFrames);
    fitCanvas();
    requestAnimationFrame(recordFrames);
  }

  // Browsers let sound start only inside a gesture, and some phones count only the finger's
  // lifting as one: every tap's end, click and key tries to start the game's audio until it
  // runs (and again after the browser stops it).
  const audioContexts = [];
  const BrowserAudioContext = window.AudioContext || window.webkitAudioContext;
  if (BrowserAudioContext) {
    window.AudioContext = window.webkitAudioContext = class extends BrowserAudioContext {
      constructor(...options) {
        super(...options);
        audioContexts.push(this);
      }
    };
  }
  function startSound() {
    // Safari says "interrupted" after a call or another app's sound.
    for (const context of audioContexts)
      if (context.state === "suspended" || context.state === "interrupted") context.resume().catch(() => {});
  }
  for (const type of ["touchend", "pointerup", "mouseup", "keydown"]) window.addEventListener(type, startSound, true);

  if (!document.createElement("canvas").getContext("webgl2")) {
    fail("This browser cannot run Stackorama: it needs WebGL 2, which is switched off or missing here. " +
         "Try an up-to-date Chrome, Firefox, Edge or Safari.");
    return;
  }

  // Once the game runs, its files are all in the browser's cache, where the service worker
  // takes its copies from. Browsers offer one only on https or on this computer. The worker's
  // address names the build, so a new build's page brings in its own worker at once (the
  // browser's own check for a changed worker may wait a day).
  function keepForOffline() {
    if (!navigator.serviceWorker) return;
    navigator.serviceWorker.register("service_worker.js?build=" + document.body.dataset.build)
      .catch((error) => console.warn("stackorama: the game is not kept for offline play", error));
  }

  window.Module = {
    canvas,
    locateFile: located,
    print: logLine,
    printErr: logLine,
    setStatus: showProgress,
    instantiateWasm,
    persistFiles,
    preRun: [() => {
      const refused = () => fail("This browser refused Stackorama the storage it keeps your progress in (IndexedDB), " +
                                 "so the game does not start rather than lose what you win. Allow this site to store data, then reload.");
      addRunDependency("saved-progress");
      // Some browsers offer no IndexedDB at all to a private window.
      if (!window.indexedDB) {
        refused();
        return;
      }
      FS.mkdir(dataFolder);
      const mount = FS.mount(IDBFS, {}, dataFolder).mount;
      mount.type.syncfs(mount, true, (error) => {
        if (error) {
          refused();
          return;
        }
        storage = mount;
        listenForRefusals();
        removeRunDependency("saved-progress");
      });
    }],
    onRuntimeInitialized: () => {
      if (page.failed) return;
      fitCanvas();
      page.started = true;
      requestAnimationFrame(recordFrames);
      // The game draws its own loading panel, which looks like this one, from its first frame.
      requestAnimationFrame(() => { if (!page.failed) byId("loading").hidden = true; });
      callMain(commandLine());
      keepForOffline();
    },
    onGameEnd: (code) => {
      page.ended = code;
      persistFiles();
      if (code === 0) show("Thanks for playing! Reload the page to play again.");
      else fail("The game stopped (status " + code + "). Reload the page to try again.");
    },
    onAbort: (what) => fail("The game stopped because of an error (" + what + "). Reload the page to try again."),
  };

  // Before the game runs, an error is a download that failed (the content package throws one)
  // or a browser that cannot start the game.
  window.addEventListener("error", (event) => {
    if (!page.started)
      fail("The game could not be downloaded or started (" + String(event.message || "unknown error") + "). " +
           "Check the connection, then reload the page.");
  });
  window.addEventListener("resize", fitCanvas);
  window.addEventListener("orientationchange", fitCanvas);
  fitCanvas();

  const script = document.createElement("script");
  script.src = located("stackorama.js");
  script.async = true;
  script.onerror = () => fail("The game could not be downloaded. Check the connection, then reload the page.");
  document.body.appendChild(script);
})();
