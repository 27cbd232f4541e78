// web/page/pre.js: the page's side of the phone build, run inside the
// program's script before the program starts. It keeps what only the page
// can keep: the player's data folder in IndexedDB, the Web Audio context
// and its buffers, links and vibration, the loading state, and the hooks
// of window.obverse for tests.

// The query string is the command line: ?editor, ?verbose, ?seed=7,
// ?code=OB1-... (a level code to play). Only
// these are passed on; every run without a seed gets a fresh one.
// ?pixelratio=N is the page's own: it draws N device pixels a CSS pixel
// (1 to 4) whatever its frames do, where it would otherwise start at the
// device's and step down only where a lower ratio makes the frames faster.
// A test that must see the same canvas however fast its machine draws sets
// window.obverseFixedPixelRatio before the page loads, to the same end.
Module.arguments = Module.arguments || (function () {
  var args = [];
  var query = new URLSearchParams(window.location.search);
  if (query.has('editor')) args.push('--editor');
  if (query.has('verbose')) args.push('--verbose');
  var code = query.get('code');
  if (code) args.push('--code', code);
  var seed = query.get('seed');
  if (seed === null || !/^[0-9]+$/.test(seed)) seed = String((Math.random() * 4294967295) >>> 0);
  args.push('--seed', seed);
  return args;
})();
Module.obverseFixedPixelRatio = (function () {
  var asked = new URLSearchParams(window.location.search).get('pixelratio');
  if (asked === null && window.obverseFixedPixelRatio) asked = String(window.obverseFixedPixelRatio);
  var ratio = asked !== null && /^[0-9]+(\.[0-9]+)?$/.test(asked) ? Number(asked) : 0;
  return ratio >= 1 && ratio <= 4 ? ratio : 0;
})();

// The player's data folder: loaded from IndexedDB before the program starts,
// saved back whenever the game has written its preferences (and when the
// page goes away). Without IndexedDB (some private windows) the game still
// runs, remembering nothing, and says so. A folder that could not be loaded
// is never saved: an empty one would take the place of the progress kept.
// A save the browser refuses (its storage full, or turned off) keeps the
// files in memory and is tried again with the next change, on a timer and
// when the page is hidden or shown; the game hears every outcome and tells
// the player while their progress is not kept.
Module.obverseStorage = {
  folder: '/data',
  loaded: false,
  saving: false,
  again: false,
  saves: 0,
  // Why the last save failed, until one gets through.
  failed: null,
  retryTimer: 0,
  retryMs: 0,
  // Those waiting for the save under way, and for the one after it.
  current: [],
  waiting: [],
  // Saves the folder; `done(error)`, when given, hears how it went (null
  // when every file written so far is in IndexedDB).
  save: function (done) {
    var storage = this;
    if (done) storage.waiting.push(done);
    if (!storage.loaded) {
      var told = storage.waiting;
      storage.waiting = [];
      told.forEach(function (f) { f('this browser gives the page no lasting storage'); });
      storage.report(false);
      return;
    }
    if (storage.saving) {
      storage.again = true;
      return;
    }
    storage.saving = true;
    storage.current = storage.waiting;
    storage.waiting = [];
    FS.syncfs(false, function (error) {
      storage.saving = false;
      if (error) {
        console.error('obverse: could not save the player\'s data: ' + error);
        storage.failed = String(error);
        storage.retryLater();
      } else {
        storage.saves++;
        storage.failed = null;
        storage.retryMs = 0;
        if (storage.retryTimer) clearTimeout(storage.retryTimer);
        storage.retryTimer = 0;
      }
      var told = storage.current;
      storage.current = [];
      told.forEach(function (f) { f(error || null); });
      storage.report(!error);
      if (storage.again || storage.waiting.length) {
        storage.again = false;
        storage.save();
      }
    });
  },
  // Tries a refused save again after 2 s, then waiting twice as long each
  // time up to a minute: storage that came back is used soon, and a phone
  // whose storage stays full is not woken often.
  retryLater: function () {
    var storage = this;
    if (storage.retryTimer) return;
    storage.retryMs = Math.min(storage.retryMs ? storage.retryMs * 2 : 2000, 60000);
    storage.retryTimer = setTimeout(function () {
      storage.retryTimer = 0;
      if (storage.failed) storage.save();
    }, storage.retryMs);
  },
  retryNow: function () {
    if (this.failed) this.save();
  },
  // Tells the game how the last save went (once it runs): 1 kept, 0
  // refused, -1 never kept (no folder was loaded).
  report: function (stored) {
    var outcome = !this.loaded ? -1 : stored ? 1 : 0;
    if (Module._obverse_storage_outcome) Module._obverse_storage_outcome(outcome);
  },
  idle: function () {
    return !this.saving && !this.again && !this.waiting.length;
  },
  // Whether everything the game wrote is kept in IndexedDB.
  kept: function () {
    return this.loaded && !this.failed && this.idle();
  },
  // Asks the browser once to keep the folder even when the device runs out
  // of space (a browser may grant it, ask the player, or refuse).
  persistAsked: false,
  persist: function () {
    if (this.persistAsked) return;
    this.persistAsked = true;
    try {
      if (navigator.storage && navigator.storage.persist)
        navigator.storage.persist().catch(function () {});
    } catch (e) {}
  },
};
Module.preRun = Module.preRun || [];
// While the page shows the download's progress (Module.setStatus), the
// runtime starts the game a timer after its last file is in. The module is
// in when these run, and the small data file is all that can still be on
// its way: the progress line stops here, and the game starts at once.
Module.preRun.push(function () {
  delete Module.setStatus;
});
Module.preRun.push(function () {
  var storage = Module.obverseStorage;
  FS.mkdir(storage.folder);
  FS.mount(IDBFS, {}, storage.folder);
  addRunDependency('obverse-data');
  // The page opened the folder's database while the game downloaded
  // (shell.html); it serves only if it is the one IDBFS would open.
  var early = window.obverseEarly;
  (early ? early.data : Promise.resolve(null)).then(function (db) {
    if (db) {
      var same = early.database.name === storage.folder && db.version === IDBFS.DB_VERSION &&
        db.objectStoreNames.contains(IDBFS.DB_STORE_NAME);
      if (same) IDBFS.dbs[storage.folder] = db;
      else db.close();
    }
    FS.syncfs(true, function (error) {
      if (error) console.error('obverse: could not load the player\'s data: ' + error);
      else storage.loaded = true;
      removeRunDependency('obverse-data');
    });
  });
});
window.addEventListener('pagehide', function () { Module.obverseStorage.save(); });
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.obverseStorage.save();
  else Module.obverseStorage.retryNow();
});

// Sound. Browsers let a page play sound only after a touch, click or key,
// and only when the audio context is made or resumed inside that event.
Module.obverseAudio = {
  context: null,
  buffers: new Map(),
  unlock: function () {
    if (!this.context) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
    }
    if (this.context.state === 'suspended' && !this.hidden) this.context.resume();
  },
  ready: function () {
    return !!this.context && this.context.state === 'running';
  },
  // A hidden page's context is suspended, and resumed when it shows (which
  // a browser allows without a touch once the context has run).
  hidden: false,
  hide: function (hidden) {
    this.hidden = hidden;
    if (!this.context) return;
    var done = hidden ? this.context.suspend() : this.context.resume();
    if (done && done.catch) done.catch(function () {});
  },
  define: function (id, samples, rate) {
    var buffer = this.context.createBuffer(1, samples.length, rate);
    buffer.getChannelData(0).set(samples);
    this.buffers.set(id, buffer);
  },
  forget: function (id) {
    this.buffers.delete(id);
  },
  play: function (id, volume) {
    var buffer = this.buffers.get(id);
    if (!buffer) return;
    var source = this.context.createBufferSource();
    source.buffer = buffer;
    var gain = this.context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(this.context.destination);
    source.start();
  },
  // The music: one buffer looping until stopped; the same one asked for
  // again only takes the new volume.
  music: null,
  loop: function (id, volume) {
    var buffer = this.buffers.get(id);
    if (!buffer) return;
    if (this.music && this.music.id === id) {
      this.music.gain.gain.value = volume;
      return;
    }
    this.stopLoop();
    var source = this.context.createBufferSource();
    source.buffer = buffer;
    source.loop = true;
    var gain = this.context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(this.context.destination);
    source.start();
    this.music = { id: id, source: source, gain: gain };
  },
  stopLoop: function () {
    if (!this.music) return;
    try {
      this.music.source.stop();
    } catch (e) {}
    this.music = null;
  },
};

// The browser's Back. While something the game's Escape closes lies open,
// the page stands on an entry of its own in the tab's history (pushed when
// the game says so after a frame); Back takes the page off it, and the game
// hears an Escape. A panel closed by a press takes the page back off its
// entry, so that Back with nothing open leaves as from any page.
Module.obverseHistory = {
  // Whether the page stands on an entry of the game's.
  pushed: !!(history.state && history.state.obverse === 'open'),
  // A history.back() of the page's own on its way: its popstate is no Back.
  leaving: false,
  backs: 0,
  open: function (open) {
    if (this.leaving) return;
    try {
      if (open && !this.pushed) {
        history.pushState({ obverse: 'open' }, '');
        this.pushed = true;
      } else if (!open && this.pushed) {
        this.pushed = false;
        this.leaving = true;
        history.back();
      }
    } catch (e) {
      // A browser may refuse too many history changes in a short time; the
      // next frame that opens or closes something tries again.
      this.leaving = false;
    }
  },
  takeBacks: function () {
    var backs = this.backs;
    this.backs = 0;
    return backs;
  },
};
window.addEventListener('popstate', function (event) {
  var h = Module.obverseHistory;
  if (h.leaving) {
    h.leaving = false;
  } else if (h.pushed) {
    h.pushed = false;
    h.backs++;
  } else if (event.state && event.state.obverse === 'open') {
    // Forward onto an entry of the game's: the next frame's answer keeps it
    // or leaves it.
    h.pushed = true;
  }
  if (Module.obverseWake) Module.obverseWake();
});

// Links open in a new tab. A browser may refuse a tab that was not opened
// from a touch; such a link waits for the next one. How each waiting link
// ended (1 opened, 0 not) is kept for the game to take.
Module.obverseDevice = {
  waitingUrl: null,
  outcomes: [],
  // 1 when the tab opened, 2 when the link waits for the next touch.
  openUrl: function (url) {
    var tab = null;
    try {
      tab = window.open(url, '_blank');
    } catch (e) {}
    if (tab) {
      tab.opener = null;
      return 1;
    }
    // A newer link takes the place of one still waiting, which never opens.
    if (this.waitingUrl) this.outcomes.push(0);
    this.waitingUrl = url;
    return 2;
  },
  takeOutcome: function () {
    return this.outcomes.length ? this.outcomes.shift() : -1;
  },
  // Hands a file the game wrote (a screenshot) to the player as a download,
  // and lets the page's memory go.
  offerFile: function (path) {
    var bytes;
    try {
      bytes = FS.readFile(path);
      FS.unlink(path);
    } catch (e) {
      return;
    }
    this.download(path.split('/').pop(), bytes, 'image/png');
  },
  download: function (name, bytes, type) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  },
  // A file the player picks, handed to the game as its name and bytes. The
  // tap that asked for it is a moment old, which browsers still count as
  // the player's.
  pickFile: function (accept) {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = accept;
    input.style.display = 'none';
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      input.remove();
      if (!file) return;
      file.arrayBuffer().then(function (buffer) {
        var bytes = new Uint8Array(buffer);
        var nameBytes = lengthBytesUTF8(file.name) + 1;
        var name = Module._malloc(nameBytes);
        var data = Module._malloc(Math.max(1, bytes.length));
        stringToUTF8(file.name, name, nameBytes);
        HEAPU8.set(bytes, data);
        try {
          Module._obverse_file_picked(name, data, bytes.length);
        } finally {
          Module._free(name);
          Module._free(data);
        }
      }, function (error) {
        console.error('obverse: could not read ' + file.name + ': ' + error);
      });
    });
    document.body.appendChild(input);
    input.click();
  },
  vibrate: function () {
    try {
      if (navigator.vibrate) navigator.vibrate(200);
    } catch (e) {}
  },
};

['touchend', 'mousedown', 'keydown'].forEach(function (type) {
  window.addEventListener(type, function () {
    Module.obverseAudio.unlock();
    var device = Module.obverseDevice;
    if (device.waitingUrl) {
      var url = device.waitingUrl;
      device.waitingUrl = null;
      var tab = null;
      try {
        tab = window.open(url, '_blank');
      } catch (e) {}
      if (tab) tab.opener = null;
      device.outcomes.push(tab ? 1 : 0);
    }
  }, { capture: true, passive: true });
});

// The page's hooks. Times are the page's clock (milliseconds since the
// navigation began).
window.obverse = {
  firstFrameAt: null,
  interactiveAt: null,
  // The state as the headless runner's `dump` prints it.
  dump: function () {
    var text = Module._obverse_dump();
    if (!text) return null;
    try {
      return JSON.parse(UTF8ToString(text));
    } finally {
      Module._free(text);
    }
  },
  // A point of the canvas in its own pixels, from its top left, in the page's
  // CSS pixels.
  toPage: function (x, y) {
    var canvas = document.querySelector('#canvas');
    var box = canvas.getBoundingClientRect();
    return { x: box.left + x * box.width / canvas.width, y: box.top + y * box.height / canvas.height };
  },
  // The centre of board tile (x, y) in the page's CSS pixels, or null.
  tileCenter: function (x, y) {
    var out = Module._malloc(8);
    try {
      if (!Module._obverse_tile_center(x, y, out)) return null;
      return this.toPage(HEAPF32[out >> 2], HEAPF32[(out >> 2) + 1]);
    } finally {
      Module._free(out);
    }
  },
  // The centre of the active UI control at a scene path, the same way, or null.
  controlCenter: function (path) {
    var out = Module._malloc(8);
    var text = Module._malloc(path.length * 4 + 1);
    try {
      stringToUTF8(path, text, path.length * 4 + 1);
      if (!Module._obverse_control_center(text, out)) return null;
      return this.toPage(HEAPF32[out >> 2], HEAPF32[(out >> 2) + 1]);
    } finally {
      Module._free(text);
      Module._free(out);
    }
  },
  // One line of the headless runner's script language ("tap-tile 0 1",
  // "press UI/GamePlayPanel/BottomBar/Hint", "frames 30", "dump"), run in the
  // page: what it printed, or an Error with the runner's message.
  command: function (line) {
    var bytes = lengthBytesUTF8(String(line)) + 1;
    var input = Module._malloc(bytes);
    var text;
    try {
      stringToUTF8(String(line), input, bytes);
      var output = Module._obverse_command(input);
      text = UTF8ToString(output);
      Module._free(output);
    } finally {
      Module._free(input);
    }
    if (text.charAt(0) === '!') throw new Error(text.substring(1));
    return text;
  },
  // The game's text of a catalogue key in the player's language, its places
  // filled from `args` by name (numbers count for the plurals):
  // obverse.text('play.moves_line', {moves: 3, fewest: 2}).
  text: function (key, args) {
    var keyBytes = lengthBytesUTF8(String(key)) + 1;
    var json = JSON.stringify(args || {});
    var argBytes = lengthBytesUTF8(json) + 1;
    var keyText = Module._malloc(keyBytes);
    var argText = Module._malloc(argBytes);
    try {
      stringToUTF8(String(key), keyText, keyBytes);
      stringToUTF8(json, argText, argBytes);
      var output = Module._obverse_text(keyText, argText);
      var text = UTF8ToString(output);
      Module._free(output);
      return text;
    } finally {
      Module._free(keyText);
      Module._free(argText);
    }
  },
  // The language the game speaks ("de", "pt-BR").
  language: function () {
    var output = Module._obverse_language();
    var text = UTF8ToString(output);
    Module._free(output);
    return text;
  },
  // Whether everything the game has written of the player's data is kept
  // in IndexedDB: false while a save is on its way, after a refused one
  // until a retry gets through, and in a page without lasting storage.
  saved: function () {
    return Module.obverseStorage.kept();
  },
};

Module.obverseFirstFrame = function () {
  window.obverse.firstFrameAt = performance.now();
  if (Module.onFirstFrame) Module.onFirstFrame();
};
Module.obverseInteractive = function () {
  window.obverse.interactiveAt = performance.now();
  if (Module.onInteractive) Module.onInteractive();
};
Module.obverseFailed = function (why) {
  if (Module.onFailure) Module.onFailure(why);
};
