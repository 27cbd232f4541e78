// web/test/engines_test.mjs: the phone build in the two browser engines
// besides Chromium, each in a window of its own on the X display it is given
// (scripts/web-test.sh runs it under Xvfb): Gecko (Debian's firefox-esr,
// driven over WebDriver BiDi with puppeteer-core; headed, because headless
// Firefox draws no WebGL) and WebKit (WebKitGTK's MiniBrowser through
// Debian's WebKitWebDriver, spoken to over plain WebDriver HTTP). In each the
// game must draw and answer window.obverse, level 1 must be solved by mouse
// clicks aimed through window.obverse.tileCenter, after a reload the game
// must resume on level 2 from what it kept, and level 2 is solved by touch
// (where the engine has touch events; where not, the test says so).
//
// An engine that is not installed or will not start is skipped with the
// reason in one line; the other still runs. Per engine it prints
// "web-<engine>: N passed, M failed" (or "web-<engine>: skipped: REASON").
//
//   OBVERSE_WEB_URL      the served bundle
//   OBVERSE_ENGINES      which to run (default "gecko webkit")
//   OBVERSE_WEB_ONLY     runs only the tests whose names hold this text
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';

const url = process.env.OBVERSE_WEB_URL;
const FIREFOX = '/usr/bin/firefox-esr';
const WEBDRIVER = '/usr/bin/WebKitWebDriver';
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
// Every limit guards against a hang and measures nothing: a slow machine
// drawing in software gets this many times what a fast one needs.
const PATIENCE = 5;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
function check(condition, message) {
  if (!condition) throw new Error(message);
}

// ---- the two drivers, one shape: open, goto, evaluate, tap, reload, close
// (tap's pointer is 'mouse' or 'touch')

// Gecko over WebDriver BiDi. Throws when Firefox cannot be started.
async function openGecko() {
  const { default: puppeteer } = await import('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: FIREFOX, headless: false,
    defaultViewport: { width: 390, height: 844 },
    // Touch events as a phone's Firefox has them.
    extraPrefsFirefox: { 'webgl.force-enabled': true, 'dom.w3c_touch_events.enabled': 1 },
  });
  const page = (await browser.pages())[0] ?? (await browser.newPage());
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  return {
    errors,
    cannot: {},
    goto: (address) => page.goto(address),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    tap: (x, y, pointer) => (pointer === 'touch' ? page.touchscreen.tap(x, y) : page.mouse.click(x, y)),
    reload: () => page.reload(),
    close: () => browser.close(),
  };
}

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// WebKit through WebKitWebDriver's W3C WebDriver HTTP. Throws when the
// driver or its browser cannot be started.
async function openWebKit() {
  const port = await freePort();
  const driver = spawn(WEBDRIVER, [`--port=${port}`, '--host=127.0.0.1'],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  let said = '';
  driver.stderr.on('data', (d) => { said += d; });
  const base = `http://127.0.0.1:${port}`;
  async function call(method, where, body) {
    const response = await fetch(base + where, {
      method, headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok)
      throw new Error(`WebDriver ${where}: ${answer.value?.error} ${answer.value?.message}`);
    return answer.value;
  }
  // The driver listens within moments of starting.
  for (let i = 0; ; ++i) {
    try {
      await call('GET', '/status');
      break;
    } catch (error) {
      if (driver.exitCode !== null || i > 100 * PATIENCE)
        throw new Error(`WebKitWebDriver did not start ${said.trim()}`);
      await sleep(100);
    }
  }
  let session;
  try {
    session = (await call('POST', '/session', { capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
    } } })).sessionId;
  } catch (error) {
    driver.kill();
    throw error;
  }
  const at = `/session/${session}`;
  await call('POST', `${at}/window/rect`, { width: 390, height: 844 }).catch(() => {});
  return {
    errors: [],
    // Desktop WebKitGTK has no touch events: its driver sends touch actions
    // on as mouse events, which would test the mouse twice.
    cannot: { touch: 'WebKitGTK\'s WebDriver sends touch actions as mouse events (no touch events here)' },
    goto: (address) => call('POST', `${at}/url`, { url: address }),
    evaluate: (fn, arg) => call('POST', `${at}/execute/sync`,
      { script: `return (${fn}).apply(null, arguments);`, args: [arg ?? null] }),
    tap: (x, y, pointer) => call('POST', `${at}/actions`, { actions: [{
      type: 'pointer', id: pointer, parameters: { pointerType: pointer },
      actions: [
        { type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(x), y: Math.round(y) },
        { type: 'pointerDown', button: 0 },
        { type: 'pointerUp', button: 0 },
      ] }] }),
    reload: () => call('POST', `${at}/refresh`, {}),
    close: async () => {
      await call('DELETE', at).catch(() => {});
      driver.kill();
    },
  };
}

// ---- what the page tells -----------------------------------------------------

const levelOf = (state) => state.objects.find((o) => 'level' in o)?.level;
const boardOf = (state) => state.objects.find((o) => 'board' in o)?.board;
// Null until the program runs (a page that has just started loading).
const dump = (browser) => browser.evaluate(
  () => (window.Module?.calledRun && window.obverse ? window.obverse.dump() : null));

async function waitFor(browser, what, read, holds, timeoutMs) {
  const deadline = Date.now() + timeoutMs * PATIENCE;
  let value = null;
  for (;;) {
    value = await read().catch(() => null);
    if (value && holds(value)) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}
const waitForState = (browser, what, holds, timeoutMs) =>
  waitFor(browser, what, () => dump(browser), holds, timeoutMs);
const waitForInteractive = (browser) => waitFor(browser, 'the first interactive frame',
  () => browser.evaluate(() => window.obverse?.interactiveAt ?? null), (at) => at !== null, 20000);

// Plays level `no`'s stored moves with `pointer`, each waiting for the board
// to count it, until the board is solved and the next level is on.
async function solveByPointer(browser, no, pointer) {
  let state = await waitForState(browser, `level ${no}`, (s) => levelOf(s)?.no === no, 5000);
  const moves = levelOf(state).moves;
  check(moves.length > 0, `level ${no} has no stored moves`);
  for (let i = 0; i < moves.length; ++i) {
    const [x, y] = moves[i];
    const centre = await browser.evaluate(([tx, ty]) => window.obverse.tileCenter(tx, ty), [x, y]);
    check(centre, `tile (${x}, ${y}) has no centre on the page`);
    await browser.tap(centre.x, centre.y, pointer);
    state = await waitForState(browser, `${pointer} ${i + 1} on (${x}, ${y})`,
      (s) => boardOf(s)?.touchCount === i + 1, 5000);
  }
  await waitForState(browser, 'the solved board', (s) => boardOf(s)?.result === true, 2000);
  await waitForState(browser, `level ${no + 1}`, (s) => levelOf(s)?.no === no + 1, 10000);
  return moves.length;
}

// ---- the tests, per engine -----------------------------------------------------

const tests = [
  ['the game draws and window.obverse answers', async (browser) => {
    await browser.goto(url);
    await waitForInteractive(browser);
    const canvas = await browser.evaluate(() => {
      const c = document.querySelector('#canvas');
      return c && { width: c.width, height: c.height, gl: !!(c.getContext('webgl2') || c.getContext('webgl')) };
    });
    check(canvas && canvas.width > 0 && canvas.height > 0 && canvas.gl,
      `no canvas drawn with WebGL: ${JSON.stringify(canvas)}`);
    const state = await waitForState(browser, 'level 1', (s) => levelOf(s)?.no === 1, 5000);
    check(state.frame > 0, 'the game played no frame');
  }],
  ['level 1 is solved by mouse and level 2 is there after a reload', async (browser) => {
    await browser.goto(url);
    await waitForInteractive(browser);
    await solveByPointer(browser, 1, 'mouse');
    await waitFor(browser, 'the progress saved', () => browser.evaluate(() => window.obverse.saved()),
      (saved) => saved === true, 5000);
    await browser.reload();
    await waitForInteractive(browser);
    await waitForState(browser, 'level 2 after the reload', (s) => levelOf(s)?.no === 2, 5000);
    check(browser.errors.length === 0, `the page threw: ${browser.errors.join(' | ')}`);
  }],
  ['level 2 is solved by touch', async (browser) => {
    await browser.evaluate(() => {
      window.touchesEnded = 0;
      window.addEventListener('touchend', () => { ++window.touchesEnded; }, true);
    });
    const moves = await solveByPointer(browser, 2, 'touch');
    const ended = await browser.evaluate(() => window.touchesEnded);
    check(ended === moves, `${moves} touches made ${ended} touchend events`);
    check(browser.errors.length === 0, `the page threw: ${browser.errors.join(' | ')}`);
  }, 'touch'],
];

// Why an engine cannot run here, or null when it can be tried.
function missing(engine) {
  if (!process.env.DISPLAY) return 'no X display (Xvfb is not installed)';
  if (engine === 'gecko' && !fs.existsSync(FIREFOX)) return 'firefox-esr is not installed';
  if (engine === 'webkit' && !fs.existsSync(WEBDRIVER)) return 'webkit2gtk-driver is not installed';
  if (engine === 'webkit' && !fs.existsSync(MINIBROWSER)) return 'WebKitGTK\'s MiniBrowser is not installed';
  return null;
}

check(url, 'OBVERSE_WEB_URL is not set');
const only = process.env.OBVERSE_WEB_ONLY;
const chosen = tests.filter(([name]) => !only || name.includes(only));
let failedAny = false;
const engines = chosen.length ? (process.env.OBVERSE_ENGINES || 'gecko webkit').split(/\s+/) : [];
for (const engine of engines.filter(Boolean)) {
  const why = missing(engine);
  if (why) {
    console.log(`web-${engine}: skipped: ${why}`);
    continue;
  }
  let browser;
  try {
    browser = await (engine === 'gecko' ? openGecko() : openWebKit());
  } catch (error) {
    console.log(`web-${engine}: skipped: the browser did not start (${error.message.split('\n')[0]})`);
    continue;
  }
  let passed = 0;
  let failed = 0;
  try {
    for (const [name, body, needs] of chosen) {
      if (needs && browser.cannot[needs]) {
        console.log(`skip ${engine}: ${name}: ${browser.cannot[needs]}`);
        continue;
      }
      const started = Date.now();
      try {
        await body(browser);
        ++passed;
        console.log(`ok   ${engine}: ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      } catch (error) {
        ++failed;
        console.log(`FAIL ${engine}: ${name}: ${error.message}`);
      }
    }
  } finally {
    await browser.close().catch(() => {});
  }
  console.log(`web-${engine}: ${passed} passed, ${failed} failed`);
  if (failed) failedAny = true;
}
process.exit(failedAny ? 1 : 0);
