// web/test/phone_test.mjs: the phone build in a phone-shaped headless
// Chromium (touch, 390 x 844 CSS pixels at 3 device pixels each). It plays
// level 1 with real touch events aimed through window.obverse.tileCenter,
// waits for the level complete panel and for level 2, reloads the page and
// expects the game to resume on level 2 from what it kept in IndexedDB.
// Taps sent before one frame must all land, on tiles and on buttons. A fake
// gamepad (navigator.getGamepads overridden) plays a level too. The editor
// keeps its book across reloads and fills its level field by touch; the page
// plays offline, and a new build served at the same address takes the kept
// one's place whole. It also weighs the bundle and times the first
// interactive frame.
//
//   OBVERSE_WEB_URL      the served bundle (scripts/web-test.sh starts a server)
//   OBVERSE_WEB_BUNDLE   the bundle folder, to weigh
//   OBVERSE_WEB_SHOTS    a folder for screenshots of the steps (optional)
//   OBVERSE_CHROMIUM     the browser (default: Debian's)
//   OBVERSE_WEB_ONLY     runs only the tests whose names hold this text
//
// The last line is "web: N passed, M failed".
import { spawn } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

const url = process.env.OBVERSE_WEB_URL;
const bundle = process.env.OBVERSE_WEB_BUNDLE;
const shots = process.env.OBVERSE_WEB_SHOTS;
const browserPath = process.env.OBVERSE_CHROMIUM ||
  ['/usr/lib/chromium/chromium', '/usr/bin/chromium'].find((p) => fs.existsSync(p));

const here = path.dirname(fileURLToPath(import.meta.url));
// gzip bytes of everything a first visit fetches: page, script, module, data
// (the level book, the fonts and the texts), service worker, manifest and
// the home-screen icon (the large icon is the installer's alone). A first
// visit fetches each once (the service worker takes the page's copies), so
// the whole visit is held to 540 KB.
const BUNDLE_LIMIT = 540 * 1024;
const DOWNLOAD = ['index.html', 'index.js', 'index.wasm', 'index.data', 'sw.js',
  'manifest.webmanifest', 'icon-192.png'];
const INTERACTIVE_GOAL_MS = 1000;

const results = [];
// OBVERSE_WEB_ONLY=WORDS runs only the tests whose names hold them.
const only = process.env.OBVERSE_WEB_ONLY;
async function test(name, body) {
  if (only && !name.includes(only)) return;
  const started = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    results.push(false);
    console.log(`FAIL ${name}: ${error.message}`);
  }
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

// ---- what the page tells ---------------------------------------------------

// Null until the program runs (a page that has just started loading).
const dump = (page) => page.evaluate(() => (window.Module?.calledRun ? window.obverse.dump() : null));
const entryWith = (state, key) => state.objects.find((o) => key in o);
const levelOf = (state) => entryWith(state, 'level')?.level;
const boardOf = (state) => entryWith(state, 'board')?.board;

// Every time limit below guards against a hang and measures nothing: a slow
// machine (two cores drawing a phone's screen in software) gets this many
// times what a fast one needs before a wait counts as failed.
const PATIENCE = 5;

// Polls the dump until `predicate` holds; the dump it held on.
async function waitForState(page, what, predicate, timeoutMs) {
  const deadline = Date.now() + timeoutMs * PATIENCE;
  let state = null;
  for (;;) {
    state = await dump(page);
    if (state && predicate(state)) return state;
    if (Date.now() > deadline) {
      const level = state && levelOf(state);
      const board = state && boardOf(state);
      throw new Error(`timed out waiting for ${what} (scene ${state?.scene}, ` +
        `level ${JSON.stringify(level)}, board ${JSON.stringify(board)})`);
    }
    await page.waitForTimeout(50);
  }
}

// Evaluates `read` in the page until `holds` holds for what it gives, or the
// time is up; the last value either way, for the caller to check and tell.
async function pageValueOnceHeld(page, read, holds, timeoutMs) {
  const deadline = Date.now() + timeoutMs * PATIENCE;
  for (;;) {
    const value = await page.evaluate(read);
    if (holds(value) || Date.now() > deadline) return value;
    await page.waitForTimeout(50);
  }
}

// Waits until the game has played `count` more frames and `seconds` more of
// its own time, however long that takes on this machine.
async function framesPass(page, count, seconds = 0) {
  const from = await waitForState(page, 'the game', () => true, 20000);
  await waitForState(page, `${count} frames and ${seconds} s of the game`,
    (s) => s.frame >= from.frame + count && s.time >= from.time + seconds, 20000);
}

async function waitForInteractive(page) {
  await page.waitForFunction(() => window.obverse && window.obverse.interactiveAt !== null,
    null, { timeout: 20000 * PATIENCE });
  return page.evaluate(() => ({
    firstFrame: window.obverse.firstFrameAt,
    interactive: window.obverse.interactiveAt,
  }));
}

// The RGBA pixels of a PNG as Chromium writes its screenshots (8 bits a
// channel, RGB or RGBA, not interlaced).
function decodePng(png) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      check(body[8] === 8 && body[12] === 0, 'an unexpected PNG layout');
      channels = { 2: 3, 6: 4 }[body[9]];
      check(channels, `an unexpected PNG colour type ${body[9]}`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      row[i] = (row[i] + add) & 0xff;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 4; ++k)
        out[(y * width + x) * 4 + k] = k < channels ? row[x * channels + k] : 255;
    }
    previous = row;
  }
  return { width, height, rgba: out };
}

// The share of pixels whose colour differs by more than a little.
function differingShare(a, b) {
  check(a.width === b.width && a.height === b.height, 'pictures of different sizes');
  let differing = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    if (Math.abs(a.rgba[i] - b.rgba[i]) > 40 || Math.abs(a.rgba[i + 1] - b.rgba[i + 1]) > 40 ||
        Math.abs(a.rgba[i + 2] - b.rgba[i + 2]) > 40) ++differing;
  }
  return differing / (a.width * a.height);
}

async function shot(page, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, `${name}.png`) });
}

// ---- the tests ---------------------------------------------------------------

let timing = null;

await test('the bundle is small enough for a phone', async () => {
  check(bundle, 'OBVERSE_WEB_BUNDLE is not set');
  const parts = {};
  for (const name of DOWNLOAD) {
    const bytes = fs.readFileSync(path.join(bundle, name));
    parts[name] = zlib.gzipSync(bytes, { level: 9 }).length;
  }
  const total = Object.values(parts).reduce((a, b) => a + b, 0);
  const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
  console.log(`web: download ${kb(total)} gzip (` +
    DOWNLOAD.map((name) => `${name} ${kb(parts[name])}`).join(', ') + '; limit 540 KB)');
  check(total < BUNDLE_LIMIT, `the download is ${total} bytes gzipped`);
});

const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};
let browser = null;
async function openBrowser() {
  check(url, 'OBVERSE_WEB_URL is not set');
  check(browserPath, 'no Chromium found');
  if (browser) return browser;
  const args = [
    '--enable-unsafe-swiftshader', // WebGL without a GPU
    '--disable-background-networking', '--disable-component-update',
    '--no-first-run', '--disable-sync',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: browserPath, headless: true, args });
  return browser;
}

// A page in a fresh phone profile (nothing kept from another test), with
// what it logs as errors collected. It draws at the phone's full ratio
// throughout, so that what a test sees of the canvas never depends on how
// fast this machine draws; `governed` leaves the ratio to the game.
async function openPhone(errors, { governed = false, options = {} } = {}) {
  const context = await (await openBrowser()).newContext({ ...phone, acceptDownloads: true,
    ...options });
  if (!governed)
    await context.addInitScript((ratio) => { window.obverseFixedPixelRatio = ratio; },
      phone.deviceScaleFactor);
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  return { context, page };
}

// The page's vibrations, kept in window.vibrations instead of buzzing.
async function hearVibrations(context) {
  await context.addInitScript(() => {
    window.vibrations = [];
    Object.defineProperty(navigator, 'vibrate', {
      configurable: true,
      value: (pattern) => { window.vibrations.push(pattern); return true; },
    });
  });
}

// Whole taps at page points, all sent in one task of the page: the game sees
// every touch event before it plays its next frame.
async function tapsInOneFrame(page, points) {
  await page.evaluate((targets) => {
    const canvas = document.querySelector('#canvas');
    targets.forEach((p, i) => {
      const touch = new Touch({ identifier: i + 1, target: canvas,
        clientX: p.x, clientY: p.y, pageX: p.x, pageY: p.y });
      const send = (type, touches) => canvas.dispatchEvent(new TouchEvent(type, {
        touches, targetTouches: touches, changedTouches: [touch],
        bubbles: true, cancelable: true,
      }));
      send('touchstart', [touch]);
      send('touchend', []);
    });
  }, points);
}

// A first start on level 1 with the tutorial closed by touch (it lets only
// its glowing piece be touched); the page point of a control's centre.
async function firstStartPastTheTutorial(page) {
  await page.goto(url);
  await waitForInteractive(page);
  await waitForState(page, 'level 1', (s) => levelOf(s)?.no === 1, 5000);
  const centreOf = (path) => page.evaluate((p) => window.obverse.controlCenter(p), path);
  const close = await centreOf('UI/TutorialPanel/Strip/Close');
  check(close, 'the tutorial has no close control');
  await page.touchscreen.tap(close.x, close.y);
  await waitForState(page, 'the tutorial gone',
    (s) => !s.objects.some((o) => o.path === 'UI/TutorialPanel'), 5000);
  return centreOf;
}

await test('level 1 is solved by touch and the game resumes on level 2 after a reload', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  // The solve's vibration, heard where the page hands it to the phone.
  await hearVibrations(context);
  try {
    await page.goto(url);
    timing = await waitForInteractive(page);
    let state = await waitForState(page, 'level 1', (s) => levelOf(s)?.no === 1, 5000);
    const moves = levelOf(state).moves;
    check(moves.length > 0, 'level 1 has no stored moves');
    await shot(page, '1-level-1');

    // One tap per stored move, each waiting for the board to count it.
    for (let i = 0; i < moves.length; ++i) {
      const [x, y] = moves[i];
      const centre = await page.evaluate(([tx, ty]) => window.obverse.tileCenter(tx, ty), [x, y]);
      check(centre, `tile (${x}, ${y}) has no centre on the page`);
      await page.touchscreen.tap(centre.x, centre.y);
      state = await waitForState(page, `touch ${i + 1} on (${x}, ${y})`,
        (s) => boardOf(s)?.touchCount === i + 1, 5000);
    }
    await waitForState(page, 'the solved board', (s) => boardOf(s)?.result === true, 2000);
    // The first touch opened the page's sound, and the flips were heard. The
    // page's audio resumes and makes its clips' buffers in its own time after
    // that touch, which a busy machine may not have given it yet.
    const heard = (sound) => sound.state === 'running' && sound.clips > 0;
    const sound = await pageValueOnceHeld(page, () => ({
      state: window.Module.obverseAudio.context?.state,
      clips: window.Module.obverseAudio.buffers.size,
    }), heard, 5000);
    check(heard(sound),
      `no sound was played (audio ${sound.state}, ${sound.clips} clips)`);

    await waitForState(page, 'the level complete panel',
      (s) => s.objects.some((o) => o.path.endsWith('LevelCompletePanel')), 5000);
    await shot(page, '2-level-complete');
    const vibrations = await page.evaluate(() => window.vibrations);
    check(vibrations.length === 1, `the solve vibrated ${vibrations.length} times`);
    await waitForState(page, 'level 2', (s) => levelOf(s)?.no === 2, 10000);
    await page.waitForFunction(() => window.obverse.saved(), null, { timeout: 5000 * PATIENCE });

    await page.reload();
    await waitForInteractive(page);
    state = await waitForState(page, 'level 2 after the reload', (s) => levelOf(s)?.no === 2, 5000);
    await shot(page, '3-after-reload');

    // Two taps sent before one frame both count.
    const solution = levelOf(state).moves.map(([x, y]) => `${x},${y}`);
    const tiles = [];
    for (const [x, y] of [[0, 0], [1, 0], [1, 1], [1, 2], [1, 3]]) {
      if (!solution.includes(`${x},${y}`) && tiles.length < 2)
        tiles.push(await page.evaluate(([tx, ty]) => window.obverse.tileCenter(tx, ty), [x, y]));
    }
    await tapsInOneFrame(page, tiles);
    await waitForState(page, 'both quick touches counted', (s) => boardOf(s)?.touchCount === 2, 5000);
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

await test('two touches on a level are there after a reload: Moves 2, and undo takes one back', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  try {
    await page.goto(url);
    await waitForInteractive(page);
    await waitForState(page, 'level 1', (s) => levelOf(s)?.no === 1, 5000);
    // An end of level 1's column twice: two counted touches that leave it
    // unsolved (the centre is its one solving touch).
    for (let i = 1; i <= 2; ++i) {
      const centre = await page.evaluate(() => window.obverse.tileCenter(2, 0));
      check(centre, 'the tile (2, 0) has no centre on the page');
      await page.touchscreen.tap(centre.x, centre.y);
      await waitForState(page, `touch ${i}`, (s) => boardOf(s)?.touchCount === i, 5000);
    }
    await page.waitForFunction(() => window.obverse.saved(), null, { timeout: 5000 * PATIENCE });

    await page.reload();
    await waitForInteractive(page);
    const movesOf = (s) => s.objects.find((o) => o.path.endsWith('LevelPanel/Moves'))?.text ?? '';
    const state = await waitForState(page, 'level 1 with its two touches after the reload',
      (s) => levelOf(s)?.no === 1 && boardOf(s)?.touchCount === 2, 5000);
    check(/^Moves 2\b/.test(movesOf(state)), `the play screen reads "${movesOf(state)}"`);
    check(boardOf(state).undo === 2, `the undo stack holds ${boardOf(state).undo} touches`);
    await framesPass(page, 30, 0.5); // the page's loading cover has faded
    await shot(page, '4-resumed-after-reload');
    await page.evaluate(() => window.obverse.command('press UI/GamePlayPanel/BottomBar/Undo'));
    await waitForState(page, 'the undone touch', (s) => boardOf(s)?.touchCount === 1, 5000);
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

await test('a save the browser refuses is shown, retried and kept; persistent storage is asked for with the first star', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  await context.addInitScript(() => {
    window.persistAsked = 0;
    if (navigator.storage) {
      Object.defineProperty(navigator.storage, 'persist', { configurable: true,
        value: () => { window.persistAsked++; return Promise.resolve(true); } });
    }
  });
  // IndexedDB as a full disk refuses it, and as it is once space is back.
  const refuse = (on) => page.evaluate((full) => {
    window.realPut = window.realPut || IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = full
      ? function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); }
      : window.realPut;
  }, on);
  const lineOf = (s) => s.objects.find((o) => o.path === 'UI/StorageNotice/Line')?.text ?? null;
  const refused = 'Progress not saved: the browser\'s storage is full or off, trying again.';
  const tapEnd = async () => {
    const centre = await page.evaluate(() => window.obverse.tileCenter(2, 0));
    await page.touchscreen.tap(centre.x, centre.y);
  };
  try {
    await page.goto(url);
    await waitForInteractive(page);
    await waitForState(page, 'level 1', (s) => levelOf(s)?.no === 1, 5000);
    let touches = 0;
    // Each way a refused save is tried again: the player's next touch, the
    // page shown again, and the page's own timer.
    const retries = [
      ['the next touch', async () => { await tapEnd(); ++touches; }],
      ['the page shown again', async () => { await setHidden(page, true); await setHidden(page, false); }],
      ['the timer', async () => {}],
    ];
    for (const [how, retry] of retries) {
      await refuse(true);
      await tapEnd();
      ++touches;
      const state = await waitForState(page, `the refusal shown (${how})`,
        (s) => lineOf(s) === refused, 5000);
      check(boardOf(state).touchCount === touches, `the touch was lost (${how})`);
      check(!(await page.evaluate(() => window.obverse.saved())), `saved() is true after a refusal (${how})`);
      if (how === 'the timer') await shot(page, '4b-save-refused');
      await refuse(false);
      await retry();
      await page.waitForFunction(() => window.obverse.saved(), null, { timeout: 5000 * PATIENCE });
      await waitForState(page, `the line gone once kept (${how})`, (s) => lineOf(s) === null, 5000);
    }
    check(await page.evaluate(() => window.persistAsked) === 0, 'persistent storage was asked for with no progress');

    await page.reload();
    await waitForInteractive(page);
    await waitForState(page, `the ${touches} touches after the reload`,
      (s) => levelOf(s)?.no === 1 && boardOf(s)?.touchCount === touches, 5000);
    // An even count of touches on one end leaves level 1 as it starts: its
    // centre solves it, and the first star asks for persistent storage.
    check(touches % 2 === 0, `${touches} touches on one end`);
    const centre = await page.evaluate(() => window.obverse.tileCenter(0, 0));
    await page.touchscreen.tap(centre.x, centre.y);
    await waitForState(page, 'the solved board', (s) => boardOf(s)?.result === true, 5000);
    check(await pageValueOnceHeld(page, () => window.persistAsked, (n) => n === 1, 5000) === 1,
      'persistent storage was not asked for once after the first star');
    check(errors.filter((e) => !/could not save the player's data/.test(e)).length === 0,
      `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

await test('today\'s daily puzzle opens in one tap and Share hands its code to the share sheet', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  // The phone's share sheet, heard where the page hands it what to share.
  await context.addInitScript(() => {
    window.shared = [];
    Object.defineProperty(navigator, 'share', {
      configurable: true,
      value: (data) => { window.shared.push(data); return Promise.resolve(); },
    });
  });
  try {
    const centreOf = await firstStartPastTheTutorial(page);

    const daily = await centreOf('UI/GamePlayPanel/LevelPanel/Daily');
    check(daily, 'the play screen offers no daily puzzle');
    await page.touchscreen.tap(daily.x, daily.y);
    let state = await waitForState(page, 'the daily puzzle',
      (s) => levelOf(s)?.source === 'daily', 5000);
    const today = levelOf(state).date;
    check(/^\d{4}-\d{2}-\d{2}$/.test(today), `the daily puzzle has no day: ${today}`);
    check(levelOf(state).title.startsWith('Daily \u00b7 '), `titled ${levelOf(state).title}`);
    await shot(page, '9-daily');

    const more = await centreOf('UI/GamePlayPanel/LevelPanel/More');
    await page.touchscreen.tap(more.x, more.y);
    await waitForState(page, 'the more area open',
      (s) => s.objects.find((o) => o.path === 'UI/GamePlayPanel')?.moreContent === true, 5000);
    await framesPass(page, 30, 0.3); // its entries shown whole
    const share = await centreOf('UI/GamePlayPanel/LevelPanel/MoreContent/Share');
    check(share, 'the play screen offers no Share');
    await page.touchscreen.tap(share.x, share.y);
    const sent = await pageValueOnceHeld(page, () => window.shared, (s) => s.length > 0, 5000);
    check(sent.length === 1, `the share sheet was handed ${sent.length} shares`);
    state = await dump(page);
    const code = state.objects.find((o) => o.path === 'UI/GamePlayPanel/LevelPanel/MoreContent/Share')
      ?.shared?.code;
    check(code && code.startsWith('OB1-'), `Share kept no code: ${code}`);
    check(sent[0].text.includes(code), `the shared text holds no code: ${sent[0].text}`);
    const link = new URL(sent[0].url);
    check(link.searchParams.get('code') === code, `the shared link is ${sent[0].url}`);

    // The link opens the same level.
    const moves = JSON.stringify(levelOf(state).moves);
    await page.goto(sent[0].url);
    await waitForInteractive(page);
    state = await waitForState(page, 'the shared level', (s) => levelOf(s)?.source === 'code', 5000);
    check(JSON.stringify(levelOf(state).moves) === moves,
      `the link plays ${JSON.stringify(levelOf(state).moves)}, not ${moves}`);
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

await test('two taps on buttons made before the next frame both click', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  try {
    const centreOf = await firstStartPastTheTutorial(page);

    // The sound switch, then the level select (the board's quick taps are
    // played on level 2 above: level 1's tutorial takes only its piece).
    const sound = (s) => s.prefs.IsSoundEnable;
    const before = sound(await dump(page));
    await tapsInOneFrame(page, [await centreOf('UI/GamePlayPanel/BottomBar/Sound'),
      await centreOf('UI/GamePlayPanel/BottomBar/Levels')]);
    const state = await waitForState(page, 'the level select',
      (s) => s.objects.some((o) => o.path === 'UI/LevelsPanel'), 5000);
    check(sound(state) !== before, `the sound switch stayed at ${before}: its tap was lost`);
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

await test('a link with ?code= plays that level; a damaged one is shown and the game goes on', async () => {
  // Four pieces in a column from the centre up, all but the top one
  // flipped: touching the second solves it.
  const code = 'OB1-R401000000001S0X7';
  const errors = [];
  const { context, page } = await openPhone(errors);
  try {
    await page.goto(`${url}?code=${code}`);
    await waitForInteractive(page);
    let state = await waitForState(page, 'the code\'s level',
      (s) => levelOf(s)?.source === 'code', 5000);
    check(JSON.stringify(levelOf(state).moves) === '[[1,0]]',
      `the code's level has the moves ${JSON.stringify(levelOf(state).moves)}`);
    await shot(page, '5-code-level');

    const damaged = code.slice(0, 8) + (code[8] === '7' ? '8' : '7') + code.slice(9);
    await page.goto(`${url}?code=${damaged}`);
    await waitForInteractive(page);
    // The game goes on with the level in play: the first code's, resumed.
    state = await waitForState(page, 'the level in play, resumed',
      (s) => levelOf(s)?.source === 'code' && levelOf(s)?.refused, 5000);
    check(JSON.stringify(levelOf(state).moves) === '[[1,0]]',
      `the level in play has the moves ${JSON.stringify(levelOf(state).moves)}`);
    check(/does not check out/.test(levelOf(state).refused),
      `the refusal reads ${levelOf(state).refused}`);
    await waitForState(page, 'the code panel',
      (s) => s.objects.some((o) => o.path === 'UI/CodePanel' && o.panel === 'Show'), 5000);
    await shot(page, '6-code-refused');
    check(errors.length === 1 && /can't be played/.test(errors[0]),
      `the page logged: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

await test('a screenshot (key C) reaches the player as a PNG download', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  try {
    await page.goto(url);
    await waitForInteractive(page);
    const download = page.waitForEvent('download', { timeout: 5000 * PATIENCE });
    await page.keyboard.press('KeyC');
    const file = await download;
    check(/^Screenshot_\d{8}_\d{5,6}\.png$/.test(file.suggestedFilename()),
      `the download is called ${file.suggestedFilename()}`);
    const bytes = fs.readFileSync(await file.path());
    check(bytes.subarray(1, 4).toString() === 'PNG', 'the download is no PNG');
    // The picture is of the canvas, at its own pixels (the PNG header says).
    const [w, h] = [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
    const canvas = await page.evaluate(() => {
      const c = document.querySelector('#canvas');
      return [c.width, c.height];
    });
    check(w === canvas[0] && h === canvas[1], `the picture is ${w} x ${h}, the canvas ${canvas}`);
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

await test('the game draws again when the browser takes its GPU context away and back', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  try {
    await page.goto(url);
    await waitForInteractive(page);
    // Once the level's opening animations are over.
    await framesPass(page, 10, 1);
    const before = decodePng(await page.screenshot());
    await page.evaluate(async () => {
      const gl = document.querySelector('#canvas').getContext('webgl');
      const loss = gl.getExtension('WEBGL_lose_context');
      loss.loseContext();
      await new Promise((resolve) => setTimeout(resolve, 300));
      loss.restoreContext();
    });
    // However long the game takes to draw again after that.
    const deadline = Date.now() + 5000 * PATIENCE;
    let share = 1;
    do {
      await framesPass(page, 2);
      share = differingShare(before, decodePng(await page.screenshot()));
    } while (share >= 0.02 && Date.now() < deadline);
    check(share < 0.02,
      `${(share * 100).toFixed(1)}% of the screen differs after the context came back`);
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

await test('window.obverse.command runs a line of the runner\'s script in the page', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  try {
    await page.goto(url);
    await waitForInteractive(page);
    const state = JSON.parse(await page.evaluate(() => window.obverse.command('dump')));
    check(state.scene && Array.isArray(state.objects), 'dump printed no state');
    const before = boardOf(state).touchCount;
    const [x, y] = levelOf(state).moves[0];
    const printed = await page.evaluate(([tx, ty]) =>
      window.obverse.command(`tap-tile ${tx} ${ty}`) + window.obverse.command('frames 3'), [x, y]);
    check(printed === '', `tap-tile and frames printed ${JSON.stringify(printed)}`);
    const after = JSON.parse(await page.evaluate(() => window.obverse.command('dump')));
    check(boardOf(after).touchCount === before + 1, 'the tap through the command was not counted');
    // Lines the runner refuses come back as errors with its message.
    for (const [line, expected] of [['fly 3', /unknown command 'fly'/], ['frames', /takes 1 argument/],
      ['frames -1', /must not be negative/], ['dump\ndump', /one line/]]) {
      const message = await page.evaluate((l) => {
        try {
          window.obverse.command(l);
          return null;
        } catch (error) {
          return error.message;
        }
      }, line);
      check(message && expected.test(message), `${JSON.stringify(line)} gave ${message}`);
    }
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

// ---- every touch answered, and the store where there is one ---------------

const runLine = (page, line) => page.evaluate((l) => window.obverse.command(l), line);
const dumped = async (page) => JSON.parse(await runLine(page, 'dump'));
const objectAt = (state, path) => state.objects.find((o) => o.path === path);
const IPHONE = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 ' +
  '(KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1';
const STORE_ENTRY = 'UI/GamePlayPanel/LevelPanel/MoreContent/Favorite';

await test('with the phone asking for reduced motion a flip fades instead of turning', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors, { options: { reducedMotion: 'reduce' } });
  try {
    await page.goto(url);
    await waitForInteractive(page);
    const state = await dumped(page);
    // The first start's guide marks the piece to touch.
    const glowing = state.objects.find((o) => o.piece?.highlighting)?.piece;
    check(glowing, 'level 1 shows no glowing piece');
    // The touch and the frames after it are played in one call into the page,
    // at the runner's fixed frame time: the browser's own frames, which come
    // as the machine allows, cannot fall between two looks and play the whole
    // quick fade unseen.
    const { lean, alpha } = await page.evaluate(({ x, y }) => {
      let lean = 0, alpha = 1;
      window.obverse.command(`tap-tile ${x} ${y}`);
      for (let i = 0; i < 40; ++i) {
        window.obverse.command('frames 1');
        const piece = JSON.parse(window.obverse.command('dump')).objects.find((o) =>
          o.piece && o.piece.x === x && o.piece.y === y).piece;
        lean = Math.max(lean, piece.lean);
        alpha = Math.min(alpha, piece.alpha);
      }
      return { lean, alpha };
    }, { x: glowing.x, y: glowing.y });
    check(boardOf(await dumped(page)).touchCount === 1, 'the touch was not counted');
    check(lean < 1, `the piece turned (${lean.toFixed(1)} degrees edge-on)`);
    check(alpha < 0.99, `the piece never faded (alpha ${alpha})`);
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

await test('with vibration switched off on the settings card the solve does not buzz', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  await hearVibrations(context);
  try {
    await page.goto(url);
    await waitForInteractive(page);
    await runLine(page, 'press UI/GamePlayPanel/LevelPanel/Settings');
    await runLine(page, 'frames 30');
    await runLine(page, 'press UI/SettingsPanel/Card/Vibration/Switch');
    await runLine(page, 'frames 2');
    let state = await dumped(page);
    check(state.prefs.IsVibrationEnable === 0, 'the switch was not kept');
    check(objectAt(state, 'UI/SettingsPanel/Card/Vibration/Switch')?.switch?.on === false,
      'the card still shows vibration on');
    await runLine(page, 'press UI/SettingsPanel/Card/Close');
    await runLine(page, 'frames 30');
    for (const [x, y] of levelOf(state).moves) {
      await runLine(page, `tap-tile ${x} ${y}`);
      await runLine(page, 'frames 3');
    }
    await runLine(page, 'frames 90');
    state = await dumped(page);
    check(boardOf(state).result === true || levelOf(state).no === 2, 'level 1 was not solved');
    const vibrations = await page.evaluate(() => window.vibrations);
    check(vibrations.length === 0, `the solve vibrated ${vibrations.length} times`);
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

await test('"Rate us" stands only on an iPhone, and marks the game rated once the store opened', async () => {
  for (const iphone of [false, true]) {
    const errors = [];
    const { context, page } = await openPhone(errors,
      { options: iphone ? { userAgent: IPHONE } : {} });
    // The first try at a tab is refused, as a browser refuses one that no
    // touch opened; the link then waits for the next touch.
    await context.addInitScript(() => {
      window.opened = [];
      window.open = (link) => {
        window.opened.push(link);
        return window.opened.length === 1 ? null : {};
      };
    });
    try {
      await page.goto(url);
      await waitForInteractive(page);
      await runLine(page, 'press UI/GamePlayPanel/LevelPanel/More');
      await runLine(page, 'frames 30');
      let state = await dumped(page);
      check(objectAt(state, 'UI/GamePlayPanel')?.moreContent === true, 'the "more" area did not open');
      check(!!objectAt(state, STORE_ENTRY) === iphone,
        iphone ? 'no "Rate us" on an iPhone' : '"Rate us" where there is no store');
      if (iphone) {
        await runLine(page, `press ${STORE_ENTRY}`);
        await runLine(page, 'frames 2');
        state = await dumped(page);
        check(state.prefs.Rated !== 1, 'rated though the store did not open');
        // The player's next touch opens the waiting link.
        await page.touchscreen.tap(195, 700);
        await runLine(page, 'frames 2');
        state = await dumped(page);
        const opened = await page.evaluate(() => window.opened);
        check(opened.length === 2 && /^https:\/\/apps\.apple\.com\/app\/id/.test(opened[1]),
          `the store page was not opened: ${JSON.stringify(opened)}`);
        check(state.prefs.Rated === 1, 'not rated once the store page opened');
      }
      check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
    } finally {
      await context.close();
    }
  }
});

// ---- held sideways ---------------------------------------------------------

const command = (page, line) => page.evaluate((l) => window.obverse.command(l), line);

async function playMoves(page, moves) {
  for (let i = 0; i < moves.length; ++i) {
    const [x, y] = moves[i];
    const centre = await page.evaluate(([tx, ty]) => window.obverse.tileCenter(tx, ty), [x, y]);
    check(centre, `tile (${x}, ${y}) has no centre on the page`);
    await page.touchscreen.tap(centre.x, centre.y);
    await waitForState(page, `touch ${i + 1} on (${x}, ${y})`,
      (s) => boardOf(s)?.touchCount === i + 1, 5000);
  }
  await waitForState(page, 'the solved board', (s) => boardOf(s)?.result === true, 2000);
}

// What the page's dump says of the screen: the canvas' pixels per CSS pixel,
// every control's rectangle and every tile's centre, in CSS pixels from the
// top left, and the board's state.
async function layoutOf(page) {
  // Both read in one task of the page: no frame between them can give the
  // canvas another ratio.
  const [ratio, dumped] = await page.evaluate(() => {
    const c = document.querySelector('#canvas');
    return [c.width / c.clientWidth, window.obverse.command('dump')];
  });
  const state = JSON.parse(dumped);
  const css = (v) => v / ratio;
  const controls = state.objects.filter((o) => o.button?.screen)
    .map((o) => ({ path: o.path, rect: o.button.screen.map(css) }));
  // The rings a level leaves unused are faded out and take no touch.
  const tiles = state.objects.filter((o) => o.tile && o.tile.drawn !== false)
    .map((o) => ({ x: o.tile.x, y: o.tile.y, at: o.tile.screen.map(css) }));
  const pieces = state.objects.filter((o) => o.piece)
    .map((o) => `${o.piece.x},${o.piece.y}:${o.piece.flip}`).sort();
  const orientation = state.objects.find((o) => o.path === 'UI')?.orientation;
  return { state, controls, tiles, pieces, orientation, board: boardOf(state) };
}

// No control off the screen or under a finger's size; none over a tile of
// the board (each tile's hexagon taken as its box); what is wrong, in words.
function layoutFaults(layout, width, height) {
  const faults = [];
  const at = (t) => layout.tiles.find((u) => u.x === t[0] && u.y === t[1])?.at;
  const [a, b] = [at([0, 0]), at([1, 0])];
  const spacing = Math.hypot(a[0] - b[0], a[1] - b[1]);
  // Neighbours stand 2h apart; a flat-topped cell is 4h/√3 wide, 2h high.
  const [halfW, halfH] = [spacing / Math.sqrt(3), spacing / 2];
  for (const { path, rect: [x, y, w, h] } of layout.controls) {
    if (path.endsWith('LevelCompletePanel/Card')) continue; // holds its countdown on a tap
    if (w < 48 || h < 48) faults.push(`${path} is ${w.toFixed(1)} x ${h.toFixed(1)} CSS px`);
    if (x < -0.5 || y < -0.5 || x + w > width + 0.5 || y + h > height + 0.5)
      faults.push(`${path} reaches off the screen (${[x, y, w, h].map((v) => v.toFixed(0))})`);
    for (const t of layout.tiles) {
      if (x < t.at[0] + halfW && t.at[0] - halfW < x + w && y < t.at[1] + halfH &&
          t.at[1] - halfH < y + h) {
        faults.push(`${path} lies over the tile (${t.x}, ${t.y})`);
        break;
      }
    }
  }
  for (const t of layout.tiles) {
    if (t.at[0] < 0 || t.at[1] < 0 || t.at[0] > width || t.at[1] > height)
      faults.push(`the tile (${t.x}, ${t.y}) is off the screen`);
  }
  return { faults, spacing };
}

// The page takes a new size in CSS at once but gives the canvas its pixels
// at the game's next frame; until then its ratio of pixels to CSS is the old
// screen's, and differs between the two axes.
async function canvasIsAt(page, width, height) {
  return page.evaluate(([w, h]) => {
    const c = document.querySelector('#canvas');
    return c.clientWidth === w && c.clientHeight === h &&
      Math.abs(c.width / c.clientWidth - c.height / c.clientHeight) < 0.01;
  }, [width, height]);
}

async function turn(page, width, height) {
  await page.setViewportSize({ width, height });
  const orientation = width > height ? 'landscape' : 'portrait';
  const deadline = Date.now() + 5000 * PATIENCE;
  for (;;) {
    const layout = await layoutOf(page);
    if (layout.orientation === orientation && await canvasIsAt(page, width, height)) {
      await command(page, 'frames 2');
      return layoutOf(page);
    }
    check(Date.now() < deadline, `the page did not turn to ${width} x ${height}`);
    await page.waitForTimeout(50);
  }
}

await test('left to the game the canvas keeps its shape and the board its layout at the ratio it draws at', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors, { governed: true });
  try {
    await page.goto(url);
    await waitForInteractive(page);
    await waitForState(page, 'level 1', (s) => levelOf(s)?.no === 1, 5000);
    await command(page, 'press UI/TutorialPanel/Strip/Close');
    // Pieces flipping for three seconds (a piece off the solution, which
    // never solves the level): long enough for the game to try a lower
    // ratio where this machine cannot show the full one at 60 fps. Which
    // ratio it ends at depends on the machine; that any is whole does not.
    for (let i = 0; i < 20; ++i) {
      await command(page, 'tap-tile 1 3');
      await page.waitForTimeout(150);
    }
    const ratio = await page.evaluate(() => {
      const c = document.querySelector('#canvas');
      return c.width / c.clientWidth;
    });
    check([3, 2, 1.5, 1].some((r) => Math.abs(ratio - r) < 0.01),
      `the canvas draws ${ratio} pixels a CSS pixel`);
    check(await canvasIsAt(page, 390, 844), 'the canvas lost its shape');
    await command(page, 'frames 30');
    await shot(page, '4-left-to-the-game');
    const { faults } = layoutFaults(await layoutOf(page), 390, 844);
    check(faults.length === 0, faults.join('; '));
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

await test('held sideways every control is on the screen, off the board and thumb-sized, and turning keeps the board', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  try {
    await page.goto(url);
    await waitForInteractive(page);
    let state = await waitForState(page, 'level 1', (s) => levelOf(s)?.no === 1, 5000);
    // The first-run tutorial takes only its glowing piece: level 1 is
    // played through, and level 2 is the one turned with a touch made.
    await playMoves(page, levelOf(state).moves);
    state = await waitForState(page, 'level 2', (s) => levelOf(s)?.no === 2, 10000);
    await command(page, 'frames 30');
    // A touch that leaves the level unsolved, by a real finger.
    const solution = levelOf(state).moves.map(([x, y]) => `${x},${y}`);
    const [tx, ty] = [[0, 0], [1, 0], [1, 1], [1, 2], [1, 3]]
      .find(([x, y]) => !solution.includes(`${x},${y}`));
    const centre = await page.evaluate(([x, y]) => window.obverse.tileCenter(x, y), [tx, ty]);
    await page.touchscreen.tap(centre.x, centre.y);
    state = await waitForState(page, 'the touch', (s) => boardOf(s)?.touchCount === 1, 5000);
    await command(page, 'frames 30');
    const upright = await layoutOf(page);

    // The smallest last: the open "more" area is checked at its size below.
    for (const [width, height, name] of [[844, 390, '7-sideways-844'], [896, 414, '7-sideways-896'],
      [667, 375, '8-sideways-667']]) {
      const sideways = await turn(page, width, height);
      await shot(page, name);
      const { faults, spacing } = layoutFaults(sideways, width, height);
      check(faults.length === 0, `at ${width} x ${height}: ${faults.join('; ')}`);
      if (width !== 667)
        check(spacing >= 40, `at ${width} x ${height} the tiles stand ${spacing.toFixed(1)} CSS px apart`);
      check(sideways.board.touchCount === 1, `turning lost the touch (${sideways.board.touchCount})`);
      check(JSON.stringify(sideways.pieces) === JSON.stringify(upright.pieces),
        'turning changed the pieces');
    }
    // The level select and the "more" area sideways.
    await command(page, 'press UI/GamePlayPanel/LevelPanel/More');
    await command(page, 'frames 30');
    let faults = layoutFaults(await layoutOf(page), 667, 375).faults;
    check(faults.length === 0, `the open "more" area: ${faults.join('; ')}`);
    const back = await turn(page, 390, 844);
    check(back.board.touchCount === 1 && JSON.stringify(back.pieces) === JSON.stringify(upright.pieces),
      'turning back changed the board');
    check(back.state.objects.find((o) => o.path === 'UI/GamePlayPanel')?.moreContent === true,
      'turning closed the open "more" area');
    await shot(page, '9-upright-again');
    // The board still takes a finger where it now stands.
    const again = await page.evaluate(([x, y]) => window.obverse.tileCenter(x, y), [tx, ty]);
    await page.touchscreen.tap(again.x, again.y);
    await waitForState(page, 'a touch after turning back', (s) => boardOf(s)?.touchCount === 2, 5000);
    await turn(page, 844, 390);
    await command(page, 'press UI/GamePlayPanel/BottomBar/Levels');
    await command(page, 'frames 40');
    faults = layoutFaults(await layoutOf(page), 844, 390).faults
      .filter((f) => !/lies over the tile/.test(f)); // the level select covers the board
    check(faults.length === 0, `the level select sideways: ${faults.join('; ')}`);
    await shot(page, '10-levels-sideways');
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

// ---- a gamepad --------------------------------------------------------------

// A pad in the standard layout that the page's Gamepad API reports, held
// and let go from the test.
async function plugFakePad(context) {
  await context.addInitScript(() => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    window.fakePad = { id: 'test pad', index: 0, connected: true, mapping: 'standard',
      timestamp: 0, buttons, axes: [0, 0, 0, 0] };
    Object.defineProperty(navigator, 'getGamepads', {
      configurable: true, value: () => [window.fakePad, null, null, null],
    });
  });
}
// Holds a button (a standard-layout number) or the left stick, then lets
// go. The game reads the pad once at the start of each frame, so each half
// lasts until a whole frame has played after it, however long this
// machine's frames take: the game sees the press and then the release.
async function padPress(page, button) {
  const setAndTellFrame = (down) => page.evaluate(([b, isDown]) => {
    if (typeof b === 'number')
      Object.assign(window.fakePad.buttons[b], { pressed: isDown, value: isDown ? 1 : 0 });
    else window.fakePad.axes = isDown ? b : [0, 0, 0, 0];
    return window.obverse.dump().frame;
  }, [button, down]);
  const pressedAt = await setAndTellFrame(true);
  await waitForState(page, `a frame with ${JSON.stringify(button)} held`,
    (s) => s.frame > pressedAt, 2000);
  const releasedAt = await setAndTellFrame(false);
  await waitForState(page, `a frame with ${JSON.stringify(button)} let go`,
    (s) => s.frame > releasedAt, 2000);
}
const PAD = { A: 0, B: 1, X: 2, Y: 3, LB: 4, RB: 5, UP: 12, DOWN: 13, LEFT: 14, RIGHT: 15 };
const cursorOf = (state) => entryWith(state, 'cursor')?.cursor;
const tileScreen = (state, [x, y]) =>
  state.objects.find((o) => o.tile && o.tile.x === x && o.tile.y === y)?.tile.screen;

// Tile centres as the dump gives them, as one text to compare.
const tileScreens = (state) =>
  JSON.stringify(state.objects.filter((o) => o.tile).map((o) => [o.tile.x, o.tile.y, o.tile.screen]));

// Waits until the board has stopped moving on the screen: the level's
// opening is over, and so is the step down in how sharp the page draws that
// its first slow frames may bring (it moves every tile's pixels). The tiles
// are where they were a quarter second of the game's own time and several
// of its frames ago. A later step scales all tiles alike, which keeps the
// walk's directions.
async function boardAtRest(page) {
  let before = await waitForState(page, 'the board', (s) => tileScreens(s) !== '[]', 5000);
  for (let look = 0; look < 40; ++look) {
    const after = await waitForState(page, 'a quarter second of the game',
      (s) => s.frame >= before.frame + 5 && s.time >= before.time + 0.25, 5000);
    if (tileScreens(after) === tileScreens(before)) return after;
    before = after;
  }
  throw new Error('the board did not stop moving');
}

// The walk to a tile with the D-pad and, for a step left or right, the
// stick, choosing each press from where the tiles rest on the screen.
async function padWalkTo(page, target) {
  let state = await boardAtRest(page);
  for (let step = 0; step < 30; ++step) {
    const at = cursorOf(state);
    if (at.x === target[0] && at.y === target[1]) return state;
    const [fx, fy] = tileScreen(state, [at.x, at.y]);
    const [tx, ty] = tileScreen(state, target);
    if (Math.abs(tx - fx) > 40) await padPress(page, tx > fx ? [1, 0, 0, 0] : [-1, 0, 0, 0]);
    else await padPress(page, ty > fy ? PAD.DOWN : PAD.UP);
    state = await dump(page);
  }
  const at = cursorOf(state);
  throw new Error(`the cursor stopped at (${at.x}, ${at.y}), not (${target})`);
}

await test('a gamepad closes How to play, walks the focus ring, touches, undoes, hints and solves',
  async () => {
    const errors = [];
    const { context, page } = await openPhone(errors);
    await plugFakePad(context);
    try {
      // A level of two moves, from a link: a friend's level, never the
      // first-run guide's.
      await page.goto(`${url}?code=OB1-ZR0000000000091GQC`);
      await waitForInteractive(page);
      const guide = (s) => s.objects.some((o) => o.path === 'UI/TutorialPanel');
      const card = (s) => s.objects.some((o) => o.path === 'UI/HowToPlayPanel');
      let state = await waitForState(page, 'the level from the link',
        (s) => levelOf(s)?.source === 'code', 5000);
      await command(page, 'frames 30');
      check(!guide(await dump(page)), 'the first-run guide came over a code level');
      const moves = levelOf(state).moves;
      check(moves.length === 2, `the level has the moves ${JSON.stringify(moves)}`);
      check(!cursorOf(state).shown, 'the cursor showed before any press');
      // B goes back: How to play closes. The shoulder brings the focus ring.
      await command(page, 'press UI/GamePlayPanel/LevelPanel/HowToPlay');
      await waitForState(page, 'How to play open', card, 3000);
      await padPress(page, PAD.B);
      await waitForState(page, 'How to play closed by B', (s) => !card(s), 3000);
      await padPress(page, PAD.RB);
      await waitForState(page, 'the focus ring', (s) => entryWith(s, 'focus')?.focus, 2000);
      await shot(page, 'gamepad-focus');
      // The D-pad hands the keys back to the board's cursor.
      await padPress(page, PAD.UP);
      state = await waitForState(page, 'the cursor shown',
        (s) => cursorOf(s).shown && !entryWith(s, 'focus')?.focus, 2000);
      // A touches the first move, X takes it back.
      await padWalkTo(page, moves[0]);
      await padPress(page, PAD.A);
      await waitForState(page, 'the touch by A', (s) => boardOf(s).touchCount === 1, 2000);
      await shot(page, 'gamepad-cursor');
      await padPress(page, PAD.X);
      state = await waitForState(page, 'the undo by X', (s) => boardOf(s).touchCount === 0, 2000);
      // Y marks a piece to touch from the board as it stands.
      const marked = (s) => s.objects.some((o) => o.piece?.highlighting);
      check(!marked(state), 'a piece was still marked after the undo');
      await padPress(page, PAD.Y);
      await waitForState(page, 'the hint by Y', (s) => marked(s), 2000);
      for (const move of moves) {
        await padWalkTo(page, move);
        await padPress(page, PAD.A);
      }
      await waitForState(page, 'the level solved by A', (s) => boardOf(s).result === true, 2000);
      check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
    } finally {
      await context.close();
    }
  });

// ---- the editor's book -------------------------------------------------------

const shippedBook = JSON.parse(fs.readFileSync(path.join(here, '..', '..', 'assets', 'Levels.json'),
  'utf8'));
const shippedLevel = (no) => shippedBook._levels.find((l) => l._level === no);
const WORKSPACE = 'EditorCanvas/Workspace';
const workspaceOf = (state) => entryWith(state, 'workspace')?.workspace;

async function openEditor(page, address) {
  await page.goto(address + '?editor');
  return waitForState(page, 'the editor', (s) => s.scene === 'Editor' && workspaceOf(s), 15000);
}

// Types a level number into the editor's field (in place of what it held)
// and presses a header button.
async function editorAsk(page, level, button) {
  const erase = Array(4).fill(['key Backspace', 'frames 1']).flat();
  for (const line of [`press ${WORKSPACE}/Header/LevelInput`, 'frames 2', ...erase,
    `type ${level}`, 'frames 2', `press ${WORKSPACE}/Header/${button}`, 'frames 3'])
    await command(page, line);
}


// ---- nobody looking ----------------------------------------------------------

// Tells the page it is hidden or shown as a phone's browser does (headless
// Chromium never hides a page of its own).
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true,
      get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Waits for `count` of the browser's own animation frames.
const browserFrames = (page, count) => page.evaluate((n) => new Promise((resolve) => {
  const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), count);

await test('a hidden page plays no frames and its sound is suspended, both back when it shows', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  try {
    await page.goto(url);
    await waitForInteractive(page);
    // A touch opens the audio context.
    await page.touchscreen.tap(5, 5);
    const audio = () => window.Module.obverseAudio.context?.state ?? 'none';
    check(await pageValueOnceHeld(page, audio, (s) => s === 'running', 5000) === 'running',
      'a touch opened no running audio context');
    await setHidden(page, true);
    check(await pageValueOnceHeld(page, audio, (s) => s === 'suspended', 5000) === 'suspended',
      'the hidden page\'s audio context was not suspended');
    const hiddenAt = (await dump(page)).frame;
    await browserFrames(page, 30);
    const later = (await dump(page)).frame;
    check(later === hiddenAt, `the hidden page played ${later - hiddenAt} frames`);
    await setHidden(page, false);
    check(await pageValueOnceHeld(page, audio, (s) => s === 'running', 5000) === 'running',
      'the audio context did not resume when the page showed');
    await framesPass(page, 10);
    // It still plays: a touch on the board lands.
    await command(page, 'press UI/TutorialPanel/Strip/Close');
    const tile = await page.evaluate(() => window.obverse.tileCenter(1, 3));
    await page.touchscreen.tap(tile.x, tile.y);
    await waitForState(page, 'a touch after showing again', (s) => boardOf(s)?.touchCount === 1, 5000);
    check(errors.length === 0, `the page logged: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

// ---- the browser's Back ------------------------------------------------------

// Back with `what` open (`isOpen` holds) closes it and keeps the page. The
// page stands on the game's own history entry (history.state) exactly while
// something Escape closes lies open.
async function backCloses(page, what, isOpen) {
  const address = page.url();
  check(await pageValueOnceHeld(page, () => history.state?.obverse === 'open', (v) => v, 5000),
    `with ${what} open the page stands on no entry of the game's`);
  await page.goBack();
  await waitForState(page, `Back to close ${what}`, (s) => !isOpen(s), 5000);
  check(page.url() === address, `Back with ${what} open went to ${page.url()}`);
  check(!(await pageValueOnceHeld(page, () => history.state?.obverse === 'open', (v) => !v, 5000)),
    `with ${what} closed by Back the page still stands on the game's entry`);
}

await test('the browser\'s Back closes the panel on top as Escape does, and with nothing open leaves the game', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  try {
    await page.goto(url);
    await waitForInteractive(page);
    // The opening guide's strip is something Escape closes too.
    await waitForState(page, 'the guide', (s) => s.objects.some((o) => o.path === 'UI/TutorialPanel'), 5000);
    await backCloses(page, 'the guide',
      (s) => s.objects.find((o) => o.path === 'UI/TutorialPanel')?.panel === 'Show');
    const shown = (where) => (s) => s.objects.some((o) => o.path === where && o.panel === 'Show');
    const moreOpen = (s) => s.objects.find((o) => o.path === 'UI/GamePlayPanel')?.moreContent === true;
    const panels = [
      { what: 'the level select', open: 'press UI/GamePlayPanel/BottomBar/Levels',
        isOpen: shown('UI/LevelsPanel'), close: 'press UI/LevelsPanel/Back' },
      { what: 'the "more" area', open: 'press UI/GamePlayPanel/LevelPanel/More',
        isOpen: moreOpen, close: 'press UI/GamePlayPanel/LevelPanel/More' },
      { what: 'the How to play card', open: 'press UI/GamePlayPanel/LevelPanel/HowToPlay',
        isOpen: shown('UI/HowToPlayPanel'), close: 'press UI/HowToPlayPanel/Card/Close' },
      { what: 'the settings card', open: 'press UI/GamePlayPanel/LevelPanel/Settings',
        isOpen: shown('UI/SettingsPanel'), close: 'press UI/SettingsPanel/Card/Close' },
    ];
    for (const panel of panels) {
      await command(page, panel.open);
      await waitForState(page, `${panel.what} open`, panel.isOpen, 5000);
      await backCloses(page, panel.what, panel.isOpen);
      // Closed by its own control, it takes the page off the game's entry:
      // the history stays as a page's.
      await command(page, panel.open);
      await waitForState(page, `${panel.what} open again`, panel.isOpen, 5000);
      check(await pageValueOnceHeld(page, () => history.state?.obverse === 'open', (v) => v, 5000),
        `with ${panel.what} open again the page stands on no entry of the game's`);
      await command(page, panel.close);
      await waitForState(page, `${panel.what} closed by its control`, (s) => !panel.isOpen(s), 5000);
      check(!(await pageValueOnceHeld(page, () => history.state?.obverse === 'open', (v) => !v, 5000)),
        `${panel.what} closed by its control left the page on the game's entry`);
    }
    await shot(page, 'back-closed-all');

    // The editor's question, the same way; then Back from the editor with
    // nothing open leaves it for the page before (the game).
    const game = page.url();
    await openEditor(page, url);
    await editorAsk(page, 2, 'LoadButton');
    for (const line of ['tap-tile 4 12', 'frames 3', 'tap-tile 4 12', 'frames 3'])
      await command(page, line);
    await editorAsk(page, 1, 'SaveButton');
    const asking = () =>
      window.obverse.controlCenter('EditorCanvas/Workspace/ConfirmPanel/Card/CancelButton') !== null;
    check(await pageValueOnceHeld(page, asking, (v) => v, 5000), 'the editor asked nothing');
    const address = page.url();
    check(await pageValueOnceHeld(page, () => history.state?.obverse === 'open', (v) => v, 5000),
      'with the editor\'s question open the page stands on no entry of the game\'s');
    await page.goBack();
    check(!(await pageValueOnceHeld(page, asking, (v) => !v, 5000)), 'Back left the editor\'s question open');
    check(page.url() === address, `Back with the question open went to ${page.url()}`);
    check(!/^Saved/.test(workspaceOf(await dump(page))?.notice ?? ''), 'Back answered the question yes');
    check(!(await pageValueOnceHeld(page, () => history.state?.obverse === 'open', (v) => !v, 5000)),
      'with the question closed by Back the page still stands on the game\'s entry');
    await page.goBack();
    await page.waitForURL(game, { timeout: 5000 * PATIENCE });
    await waitForInteractive(page);
    // ...and Back at the play screen with nothing open leaves the game.
    await page.goBack();
    await page.waitForURL('about:blank', { timeout: 5000 * PATIENCE });
    check(errors.length === 0, `the page logged: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

// ---- the accessibility tree ---------------------------------------------------

// Chromium's own accessibility tree of the page, as a screen reader reads it
// (through the DevTools protocol): every node that is not ignored, with its
// role, its name and its children.
async function accessibilityTree(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const live = nodes.filter((n) => !n.ignored).map((n) => ({
    id: n.nodeId,
    role: n.role?.value ?? '',
    name: n.name?.value ?? '',
    backend: n.backendDOMNodeId,
    children: n.childIds ?? [],
  }));
  // The text under a node, read out as a live region is.
  const textUnder = (id) => {
    const n = byId.get(id);
    if (!n) return '';
    if (n.role?.value === 'StaticText') return n.name?.value ?? '';
    return (n.childIds ?? []).map(textUnder).join('');
  };
  return { nodes: live, textUnder };
}

// Waits until a node of that role whose name passes `named` is in the tree;
// the node and the tree it was found in.
async function awaitNode(cdp, role, named, what, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs * PATIENCE;
  for (;;) {
    const tree = await accessibilityTree(cdp);
    const node = tree.nodes.find((n) => n.role === role && named(n.name));
    if (node) return { node, tree };
    if (Date.now() > deadline) {
      const names = tree.nodes.filter((n) => n.role === role).map((n) => n.name);
      throw new Error(`no ${role} ${what} in the accessibility tree (${role}s: ${names.join(' | ')})`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Presses a node of the tree as a screen reader's "activate" does: the
// element behind it gets a click.
async function pressNode(cdp, node) {
  const { object } = await cdp.send('DOM.resolveNode', { backendNodeId: node.backend });
  await cdp.send('Runtime.callFunctionOn', {
    objectId: object.objectId, functionDeclaration: 'function () { this.click(); }',
  });
}

// What the polite live region says now.
async function liveRegionSays(cdp) {
  const tree = await accessibilityTree(cdp);
  const region = tree.nodes.find((n) => n.role === 'status');
  return region ? tree.textUnder(region.id) : null;
}

async function awaitSaid(cdp, holds, what, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs * PATIENCE;
  for (;;) {
    const said = await liveRegionSays(cdp);
    if (said !== null && holds(said)) return said;
    if (Date.now() > deadline) throw new Error(`the live region never said ${what} (it says "${said}")`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The name a piece's button starts with: its ring and its place in it,
// counted from 1 clockwise from the top.
const placeOf = ([x, y]) => (x === 0 ? 'Centre, ' : `Ring ${x}, tile ${y + 1}, `);

await test('levels 1 and 2 are solved through the accessibility tree alone', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  const book = JSON.parse(fs.readFileSync(path.join(here, '../../assets/Levels.json'), 'utf8'));
  const solutionOf = (no) => book._levels.find((l) => l._level === no)._moves.map((m) => [m.x, m.y]);
  try {
    await page.goto(url);
    await waitForInteractive(page);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Accessibility.enable');
    await cdp.send('DOM.getDocument');

    // The level and its moves are texts; the canvas says nothing.
    const { tree } = await awaitNode(cdp, 'StaticText', (n) => n === 'Level 1', 'naming the level');
    check(tree.nodes.some((n) => n.role === 'StaticText' && /^Moves 0\b.*Fewest 1$/.test(n.name)),
      'the moves and fewest moves are not read');
    check(!tree.nodes.some((n) => n.role === 'canvas'), 'the canvas is in the accessibility tree');
    await awaitNode(cdp, 'grid', (n) => n === 'Board', 'for the board');
    for (const name of ['Settings', 'How to play', 'Hint', 'Levels', 'Sound'])
      await awaitNode(cdp, 'button', (n) => n === name, `named "${name}"`);

    // Level 1: the guide marks its one touch, and the piece says so.
    const { node: hinted } = await awaitNode(cdp, 'button', (n) => n.endsWith(', the hint\'s touch'),
      'for the marked piece');
    check(hinted.name.startsWith(placeOf(solutionOf(1)[0])), `the marked piece is "${hinted.name}"`);
    await pressNode(cdp, hinted);
    await awaitSaid(cdp, (s) => /^3 pieces turned; 5 show the sun, 0 the ring/.test(s) &&
      s.includes('Solved in 1 move: 3 stars'), 'the touch and the solve');
    await awaitSaid(cdp, (s) => s.includes('Perfect!'), 'the level complete card');

    // On to level 2 with the card's Next, then its stored solution by name.
    const { node: next } = await awaitNode(cdp, 'button', (n) => n.startsWith('Next ('), 'on the card');
    await pressNode(cdp, next);
    await awaitSaid(cdp, (s) => s.includes('Level 2'), 'the next level');
    const moves = solutionOf(2);

    // A piece's node lies over its tile, for a reader exploring by touch.
    const { node: first } = await awaitNode(cdp, 'button', (n) => n.startsWith(placeOf(moves[0])),
      'for the first piece to touch');
    const { model } = await cdp.send('DOM.getBoxModel', { backendNodeId: first.backend });
    const [left, top] = model.border;
    const centre = await page.evaluate(([x, y]) => window.obverse.tileCenter(x, y), moves[0]);
    check(centre.x > left && centre.x < left + model.width && centre.y > top &&
      centre.y < top + model.height, `the piece's node at ${model.border} misses its tile ` +
      `at ${centre.x}, ${centre.y}`);
    // At rest (level 2 marks no piece) the game does not describe its screen again.
    await framesPass(page, 30, 0.5);
    const looks = await page.evaluate(() => window.Module._obverse_mirror_looks());
    await framesPass(page, 30, 0.5);
    const later = await page.evaluate(() => window.Module._obverse_mirror_looks());
    check(later === looks, `a board at rest was described ${later - looks} times in 30 frames`);

    for (let i = 0; i < moves.length; ++i) {
      const { node } = await awaitNode(cdp, 'button', (n) => n.startsWith(placeOf(moves[i])),
        `for the piece ${moves[i]}`);
      await pressNode(cdp, node);
      await awaitSaid(cdp, (s) => s.includes('pieces turned'), `touch ${i + 1}`);
    }
    await awaitSaid(cdp, (s) => s.includes(`Solved in ${moves.length} move`) && s.endsWith('3 stars'),
      'the solve of level 2');
    const state = await waitForState(page, 'level 2 solved', (s) => boardOf(s)?.result === true, 2000);
    check(levelOf(state).no === 2, `level ${levelOf(state).no} was solved`);
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

await test('a level saved in the editor is there after a reload, and the game plays it', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  try {
    // Level 2's design saved as level 1 of the designer's book.
    await openEditor(page, url);
    await editorAsk(page, 2, 'LoadButton');
    // A design click on an empty tile and one more taking it back: the
    // board is level 2 again, and changed since the load.
    for (const line of ['tap-tile 4 12', 'frames 3', 'tap-tile 4 12', 'frames 3'])
      await command(page, line);
    await editorAsk(page, 1, 'SaveButton');
    await command(page, `press ${WORKSPACE}/ConfirmPanel/Card/ConfirmButton`);
    let state = await waitForState(page, 'the saved notice',
      (s) => /^Saved level 1/.test(workspaceOf(s)?.notice ?? ''), 5000);
    await shot(page, '5-editor-saved');
    await page.waitForFunction(() => window.obverse.saved(), null, { timeout: 5000 * PATIENCE });

    // After a reload the editor loads it as saved...
    await openEditor(page, url);
    await editorAsk(page, 1, 'LoadButton');
    state = await waitForState(page, 'level 1 loaded', (s) => workspaceOf(s)?.level === 1, 5000);
    check(!/could not|not stored/i.test(workspaceOf(state).warning + workspaceOf(state).notice),
      `the editor says ${JSON.stringify(workspaceOf(state))}`);

    // ...the export is the designer's book...
    const download = page.waitForEvent('download', { timeout: 5000 * PATIENCE });
    download.catch(() => {}); // a failed press ends the test first
    await command(page, `press ${WORKSPACE}/PiecePalette/ExportButton`);
    await command(page, 'frames 2');
    const file = await download;
    check(file.suggestedFilename() === 'Levels.json', `the export is ${file.suggestedFilename()}`);
    const exported = JSON.parse(fs.readFileSync(await file.path(), 'utf8'));
    const one = exported._levels.find((l) => l._level === 1);
    check(JSON.stringify(one._moves) === JSON.stringify(shippedLevel(2)._moves),
      'the exported level 1 is not the saved one');

    // ...and the game plays it as its level 1.
    await page.goto(url);
    await waitForInteractive(page);
    state = await waitForState(page, 'level 1', (s) => levelOf(s)?.no === 1, 5000);
    const moves = levelOf(state).moves;
    check(JSON.stringify(moves) === JSON.stringify(shippedLevel(2)._moves.map((m) => [m.x, m.y])),
      `the game's level 1 has the moves ${JSON.stringify(moves)}`);
    await playMoves(page, moves);
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

await test('the editor imports a level book and refuses a file that is none', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  const pick = async (name, text) => {
    const chooser = page.waitForEvent('filechooser', { timeout: 5000 * PATIENCE });
    chooser.catch(() => {}); // a failed press ends the test first
    await command(page, `press ${WORKSPACE}/PiecePalette/ImportButton`);
    await command(page, 'frames 2');
    await (await chooser).setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(text) });
  };
  try {
    await openEditor(page, url);
    await pick('notes.json', '{"shopping": ["eggs"]}');
    await waitForState(page, 'the refusal',
      (s) => workspaceOf(s)?.notice === 'Not imported: notes.json is not a level book', 5000);
    await command(page, 'frames 10');
    await shot(page, '6-editor-import-refused');
    await command(page, `press ${WORKSPACE}/ConfirmPanel/Card/ConfirmButton`);
    await command(page, 'frames 30');

    const small = { version: 1, _levels: [shippedLevel(3)] };
    await pick('mine.json', JSON.stringify(small));
    await waitForState(page, 'the import',
      (s) => workspaceOf(s)?.notice === 'Imported mine.json: 1 level', 5000);
    await page.waitForFunction(() => window.obverse.saved(), null, { timeout: 5000 * PATIENCE });
    // After a reload the book is the imported one: level 3 and no level 1.
    await openEditor(page, url);
    const loadable = async (level) => {
      await editorAsk(page, level, 'LoadButton');
      const found = (await dump(page)).objects.find((o) => o.path === `${WORKSPACE}/Header/LoadButton`);
      return found?.button.interactable;
    };
    check(await loadable(3), 'level 3 is not in the imported book');
    check(!(await loadable(1)), 'level 1 is still in the imported book');
    // The refusal was logged as an error on purpose; nothing else.
    check(errors.filter((e) => !/not importing notes\.json/.test(e)).length === 0,
      `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

await test('the editor\'s level number is typed by touch alone on its number pad', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  const tap = async (control) => {
    const centre = await page.evaluate((p) => window.obverse.controlCenter(p), `${WORKSPACE}/${control}`);
    check(centre, `${control} is not on the page`);
    await page.touchscreen.tap(centre.x, centre.y);
    return centre;
  };
  const pad = (s) => s.objects.some((o) => o.path === `${WORKSPACE}/NumberPad`);
  try {
    await openEditor(page, url);
    await tap('Header/LevelInput');
    await waitForState(page, 'the number pad', pad, 5000);
    const one = await tap('NumberPad/Key1');
    await waitForState(page, '1 typed', (s) => entryWith(s, 'input')?.input.text === '1', 5000);
    const two = await tap('NumberPad/Key2');
    await waitForState(page, '12 typed', (s) => entryWith(s, 'input')?.input.text === '12', 5000);
    const four = await page.evaluate((p) => window.obverse.controlCenter(p), `${WORKSPACE}/NumberPad/Key4`);
    // Keys far enough apart for a finger to pick one.
    check(two.x - one.x >= 48 && four.y - one.y >= 48,
      `the keys' centres are ${two.x - one.x} x ${four.y - one.y} CSS px apart`);
    await shot(page, '7-editor-number-pad');
    await tap('NumberPad/Done');
    await waitForState(page, 'the pad put away', (s) => !pad(s), 5000);
    await tap('Header/LoadButton');
    await waitForState(page, 'level 12 loaded', (s) => workspaceOf(s)?.level === 12 &&
      /^Loaded level 12/.test(workspaceOf(s)?.notice ?? ''), 5000);
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

await test('the editor\'s controls are thumb-sized, on the screen and off the board, upright and sideways', async () => {
  const errors = [];
  const { context, page } = await openPhone(errors);
  try {
    await openEditor(page, url);
    for (const [width, height] of [[390, 844], [844, 390], [667, 375], [896, 414]]) {
      await page.setViewportSize({ width, height });
      const deadline = Date.now() + 5000 * PATIENCE;
      while (!(await canvasIsAt(page, width, height))) {
        check(Date.now() < deadline, `the page did not turn to ${width} x ${height}`);
        await page.waitForTimeout(50);
      }
      for (const tab of ['Design', 'Hint', 'Play']) {
        await command(page, `press ${WORKSPACE}/Tabs/${tab}`);
        await command(page, 'frames 10');
        // An entry of the moves list, with its delete button.
        if (tab === 'Hint') await command(page, `press ${WORKSPACE}/MovesPanel/Content/AddButton`);
        await command(page, 'frames 20');
        const { faults } = layoutFaults(await layoutOf(page), width, height);
        check(faults.length === 0, `the editor's ${tab} tab at ${width} x ${height}: ${faults.join('; ')}`);
        await shot(page, `11-editor-${tab.toLowerCase()}-${width}x${height}`);
      }
    }
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
  }
});

// ---- offline ---------------------------------------------------------------

// A server of its own for `folder` (by default on a new port, so a new
// origin with nothing kept from the other tests); stop() ends it.
async function serveFolder(folder, port = 0) {
  const server = spawn('python3', [path.join(here, '..', 'serve.py'), '--dir', folder,
    '--host', '127.0.0.1', '--port', String(port), '--quiet'],
  { stdio: ['ignore', 'pipe', 'inherit'] });
  const address = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = text.match(/serving .* on (http:\S+)/);
      if (m) resolve(m[1]);
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
  return {
    url: address,
    stop: () => new Promise((resolve) => {
      if (server.exitCode !== null || server.signalCode !== null) return resolve();
      server.removeAllListeners('exit');
      server.on('exit', () => resolve());
      server.kill();
    }),
  };
}

// Evaluates `predicate` (which may be async) in the page until it holds.
async function pollPage(page, what, predicate, arg, timeoutMs) {
  const deadline = Date.now() + timeoutMs * PATIENCE;
  while (!(await page.evaluate(predicate, arg))) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await page.waitForTimeout(100);
  }
}

async function waitForServiceWorker(page) {
  await pollPage(page, 'the service worker', async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !!(registration && registration.active && navigator.serviceWorker.controller);
  }, null, 20000);
}

await test('after the first visit the game starts and plays with the server stopped', async () => {
  const errors = [];
  const server = await serveFolder(bundle);
  const { context, page } = await openPhone(errors);
  try {
    await page.goto(server.url);
    await waitForInteractive(page);
    await waitForServiceWorker(page);
    await server.stop();
    await page.reload();
    await waitForInteractive(page);
    const state = await waitForState(page, 'level 1 offline', (s) => levelOf(s)?.no === 1, 5000);
    const [x, y] = levelOf(state).moves[0];
    const centre = await page.evaluate(([tx, ty]) => window.obverse.tileCenter(tx, ty), [x, y]);
    await page.touchscreen.tap(centre.x, centre.y);
    await waitForState(page, 'a touch counted offline', (s) => boardOf(s)?.touchCount === 1, 5000);
    await shot(page, '4-offline');
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
    await server.stop();
  }
});

await test('the game installs: Chromium finds no installability error, and the manifest\'s screenshots are the game upright and sideways', async () => {
  // Incognito profiles never install, and a new context is one: this test
  // has a profile of its own.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'obverse-install-'));
  const args = ['--enable-unsafe-swiftshader', '--no-first-run', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile,
    { executablePath: browserPath, headless: true, args, ...phone });
  try {
    const page = context.pages()[0] ?? await context.newPage();
    await page.goto(url);
    await waitForInteractive(page);
    await waitForServiceWorker(page);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0,
      `Chromium would not install it: ${JSON.stringify(installabilityErrors)}`);
    const manifest = JSON.parse(fs.readFileSync(path.join(bundle, 'manifest.webmanifest'), 'utf8'));
    const shots = manifest.screenshots ?? [];
    check(JSON.stringify(shots.map((s) => s.form_factor)) === '["narrow","wide"]',
      `the screenshots are ${JSON.stringify(shots.map((s) => s.form_factor))}`);
    for (const shot of shots) {
      const response = await page.request.get(new URL(shot.src, url).href);
      check(response.ok(), `${shot.src} is not served`);
      const image = decodePng(await response.body());
      check(`${image.width}x${image.height}` === shot.sizes,
        `${shot.src} is ${image.width}x${image.height}, the manifest says ${shot.sizes}`);
      check(shot.form_factor === (image.width < image.height ? 'narrow' : 'wide'),
        `${shot.src} is ${shot.form_factor} at ${shot.sizes}`);
    }
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

// ---- a new build at the same address ------------------------------------------

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// The files the service worker keeps and their digests, as sw.js lists them.
function keptFiles(serviceWorker) {
  const block = serviceWorker.match(/\/\/ BUNDLE-BEGIN[\s\S]*\/\/ BUNDLE-END/);
  check(block, 'sw.js has no list of the build\'s files');
  return Object.fromEntries([...block[0].matchAll(/'([^']+)': '([0-9a-f]{64})'/g)]
    .map((m) => [m[1], m[2]]));
}

// A copy of the bundle as another build called `mark` would be: every file
// the service worker keeps differs from the built one by something harmless
// that shows which build it is (a tag of the page, a line of the script, a
// custom section of the module, bytes after the data and after the
// pictures' end, a member of the manifest), and its sw.js lists the copy's
// digests under the version the build would give them. `replaced` names
// files to take from another such copy instead: a server caught half way
// through a deploy.
function markedBuild(mark, replaced = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `obverse-build-${mark}-`));
  const template = fs.readFileSync(path.join(bundle, 'sw.js'), 'utf8');
  const digests = {};
  for (const name of Object.keys(keptFiles(template))) {
    let bytes = fs.readFileSync(path.join(bundle, name));
    if (name === 'index.html') {
      bytes = Buffer.from(bytes.toString('utf8').replace('<head>',
        `<head>\n<meta name="obverse-build" content="${mark}">`));
    } else if (name === 'index.js') {
      bytes = Buffer.concat([bytes, Buffer.from(`\n;globalThis.obverseBuild = '${mark}';\n`)]);
    } else if (name === 'index.wasm') {
      const section = Buffer.from(`obverse-build${mark}`);
      bytes = Buffer.concat([bytes, Buffer.from([0, section.length + 1, 13]), section]);
    } else if (name === 'manifest.webmanifest') {
      bytes = Buffer.from(JSON.stringify({ ...JSON.parse(bytes), obverse_build: mark }, null, 2));
    } else {
      bytes = Buffer.concat([bytes, Buffer.from(`obverse-build ${mark}`)]);
    }
    digests[name] = sha256(bytes);
    // A torn copy lists what its build holds, but has the named files of
    // another one.
    if (replaced[name]) bytes = fs.readFileSync(path.join(replaced[name], name));
    fs.writeFileSync(path.join(folder, name), bytes);
  }
  // As service_worker.cmake writes it.
  const version = sha256(Object.entries(digests).map(([n, d]) => `${n} ${d}\n`).join(''))
    .slice(0, 16);
  const entries = Object.entries(digests).map(([n, d]) => `  '${n}': '${d}',\n`).join('');
  fs.writeFileSync(path.join(folder, 'sw.js'), template.replace(/\/\/ BUNDLE-BEGIN[\s\S]*\/\/ BUNDLE-END/,
    `// BUNDLE-BEGIN\nconst VERSION = '${version}';\nconst FILES = {\n${entries}};\n// BUNDLE-END`));
  return { mark, folder, version, digests };
}

// What a page is playing: the build its page and its script are from, and
// the digest of each file it fetched itself (the module and the data).
async function playedBuild(page) {
  await pollPage(page, 'the module and the data', () =>
    'index.wasm' in window.obverseReceived && 'index.data' in window.obverseReceived, null, 10000);
  return page.evaluate(() => ({
    page: document.querySelector('meta[name="obverse-build"]')?.content,
    script: window.obverseBuild,
    received: { ...window.obverseReceived },
  }));
}

// The caches of the game's service worker, each as its files' digests.
const keptCaches = (page) => page.evaluate(async () => {
  const hex = async (response) => Array.from(
    new Uint8Array(await crypto.subtle.digest('SHA-256', await response.arrayBuffer())),
    (b) => b.toString(16).padStart(2, '0')).join('');
  const out = {};
  for (const key of await caches.keys()) {
    if (!key.startsWith('obverse-')) continue;
    const cache = await caches.open(key);
    out[key] = {};
    for (const request of await cache.keys())
      out[key][new URL(request.url).pathname.split('/').pop()] = await hex(await cache.match(request));
  }
  return out;
});

function checkPlays(played, build, when) {
  check(played.page === build.mark && played.script === build.mark,
    `${when}: the page is build ${played.page} and its script build ${played.script}, ` +
    `not both ${build.mark}`);
  for (const name of ['index.wasm', 'index.data'])
    check(played.received[name] === build.digests[name], `${when}: ${name} is not build ${build.mark}'s`);
}

function checkKept(caches, build, when) {
  const names = Object.keys(caches);
  check(names.length === 1 && names[0] === `obverse-${build.version}`,
    `${when}: the caches are ${names.join(', ')}, not build ${build.mark}'s alone`);
  check(JSON.stringify(caches[names[0]], Object.keys(build.digests).sort()) ===
    JSON.stringify(build.digests, Object.keys(build.digests).sort()),
    `${when}: the cache does not hold exactly build ${build.mark}'s files`);
}

await test('a new build at the same address replaces the kept one whole, a torn one never', async () => {
  check(bundle, 'OBVERSE_WEB_BUNDLE is not set');
  const a = markedBuild('A');
  const b = markedBuild('B');
  // A server caught half way through taking build B: its files, but A's module.
  const torn = markedBuild('B', { 'index.wasm': a.folder });
  const errors = [];
  const { context, page } = await openPhone(errors);
  // Every body the page fetches for itself, by file name, as its digest.
  await context.addInitScript(() => {
    window.obverseReceived = {};
    const hex = async (buffer) => Array.from(
      new Uint8Array(await crypto.subtle.digest('SHA-256', buffer)),
      (byte) => byte.toString(16).padStart(2, '0')).join('');
    const nameOf = (address) => new URL(address, location.href).pathname.split('/').pop();
    const fetched = window.fetch;
    window.fetch = function (...args) {
      return fetched.apply(this, args).then((response) => {
        response.clone().arrayBuffer().then(hex)
          .then((digest) => { window.obverseReceived[nameOf(response.url)] = digest; });
        return response;
      });
    };
    const open = XMLHttpRequest.prototype.open;
    XMLHttpRequest.prototype.open = function (method, address, ...rest) {
      this.addEventListener('load', () => {
        if (this.response instanceof ArrayBuffer)
          hex(this.response).then((digest) => { window.obverseReceived[nameOf(address)] = digest; });
      });
      return open.call(this, method, address, ...rest);
    };
  });
  // The installing worker's end after a look for a new build: 'redundant'
  // when the install failed, 'installed' or 'activated' when it went in,
  // 'none' when there was nothing new.
  const lookForNewBuild = () => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    const worker = registration.installing;
    if (!worker) return registration.waiting ? 'installed' : 'none';
    return new Promise((resolve) => {
      const settled = () => {
        if (worker.state !== 'installing') resolve(worker.state);
      };
      worker.addEventListener('statechange', settled);
      settled();
    });
  });
  let server = await serveFolder(a.folder);
  const port = new URL(server.url).port;
  const visit = async () => {
    await page.goto(server.url);
    await waitForInteractive(page);
    await waitForState(page, 'level 1', (s) => levelOf(s)?.no === 1, 5000);
    return playedBuild(page);
  };
  const switchTo = async (build) => {
    await server.stop();
    server = await serveFolder(build.folder, port);
  };
  try {
    checkPlays(await visit(), a, 'the first visit');
    await waitForServiceWorker(page);
    checkKept(await keptCaches(page), a, 'after the first visit');

    // A torn deploy: the new worker finds a file that is not its build's
    // and goes; the kept build plays on, whole.
    await switchTo(torn);
    checkPlays(await visit(), a, 'the visit to the torn deploy');
    check(await lookForNewBuild() === 'redundant', 'the torn build was taken in');
    checkKept(await keptCaches(page), a, 'after the torn deploy');

    // The whole of build B: the visit that finds it plays one build whole
    // (the kept one), B takes over once that page has loaded, and from the
    // next visit on every file is B's.
    await switchTo(b);
    const finding = await visit();
    check(finding.page === finding.script, `the visit that found build B mixed builds: ${
      JSON.stringify(finding)}`);
    checkPlays(finding, finding.page === 'B' ? b : a, 'the visit that found build B');
    await pollPage(page, 'build B kept alone', async (name) => {
      const keys = (await caches.keys()).filter((k) => k.startsWith('obverse-'));
      return keys.length === 1 && keys[0] === name;
    }, `obverse-${b.version}`, 20000);
    checkPlays(await visit(), b, 'the next visit');
    checkKept(await keptCaches(page), b, 'after the next visit');

    // And offline it is B that plays.
    await server.stop();
    checkPlays(await visit(), b, 'offline');
    check(errors.length === 0, `the page logged errors: ${errors.join(' | ')}`);
  } finally {
    await context.close();
    await server.stop();
    for (const build of [a, b, torn]) fs.rmSync(build.folder, { recursive: true, force: true });
  }
});

if (browser) await browser.close();

if (timing) {
  const verdict = timing.interactive < INTERACTIVE_GOAL_MS ? 'within' : 'over';
  console.log(`web: first frame ${Math.round(timing.firstFrame)} ms, first interactive frame ` +
    `${Math.round(timing.interactive)} ms after navigation (${verdict} the 1000 ms goal)`);
}
const passed = results.filter(Boolean).length;
console.log(`web: ${passed} passed, ${results.length - passed} failed`);
process.exit(passed === results.length ? 0 : 1);
