// web/test/phone_bench.mjs: the phone build's figures for ./run --bench, in
// headless Chromium at a phone's profile (390 x 844 CSS pixels, 3 device
// pixels each, touch):
//   - navigation to the first interactive frame (level 1 taking a touch),
//     on a first visit (a fresh profile, every file from the server) and on
//     a visit that finds the build kept by the service worker; median of 5;
//   - the frames while pieces flip without a pause, drawn at a fixed ratio
//     of 3, 2 and 1 device pixels a CSS pixel (?pixelratio=N): the median
//     and the slowest tenth of the gaps between frames, and the game's own
//     work in a frame;
//   - the ratio the page draws at after flipping for a while on its own,
//     its frames then, and the steps it says it took;
//   - a first visit's requests and bytes on the wire (the page's and its
//     service worker's, counted by a relay in front of the server) until
//     the build is kept for offline play;
//   - a page at rest (level 1, nothing moving, no input) and a hidden one:
//     game frames a second, main-thread time a second, the audio context.
// Writes one JSON object to OBVERSE_BENCH_OUT (or prints it).
//
//   OBVERSE_WEB_URL      the served bundle
//   OBVERSE_CHROMIUM     the browser (default: Debian's)
//   OBVERSE_BENCH_PARTS  the parts to run, of "start,frames,visit,rest"
//                        (default: all)
import fs from 'node:fs';
import http from 'node:http';
import { chromium } from 'playwright-core';

const url = process.env.OBVERSE_WEB_URL;
const browserPath = process.env.OBVERSE_CHROMIUM ||
  ['/usr/lib/chromium/chromium', '/usr/bin/chromium'].find((p) => fs.existsSync(p));
const RUNS = 5;

const args = ['--enable-unsafe-swiftshader', '--disable-background-networking',
  '--disable-component-update', '--no-first-run', '--disable-sync'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath: browserPath, headless: true, args });
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
  hasTouch: true };

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const slowestTenth = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length * 0.9)];

async function interactive(page, address) {
  await page.goto(address);
  await page.waitForFunction(() => window.obverse && window.obverse.interactiveAt !== null, null,
    { timeout: 30000 });
  return page.evaluate(() => window.obverse.interactiveAt);
}

async function startUp() {
  const first = [];
  const kept = [];
  for (let i = 0; i < RUNS; ++i) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    first.push(await interactive(page, url));
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !!(registration && registration.active && navigator.serviceWorker.controller);
    }, null, { timeout: 30000, polling: 100 });
    kept.push(await interactive(page, url));
    await context.close();
  }
  return { first, kept };
}

// Flips pieces for `seconds` (a tap every 0.15 s on level 1's piece off its
// solution, which flips it and the centre and never solves the level), and
// records the gaps between animation frames and the time the game's own
// frame took.
async function flipping(query, seconds) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  // What the game says of its ratio (with ?verbose).
  const screen = [];
  page.on('console', (message) => {
    if (message.text().includes('Screen:')) screen.push(message.text());
  });
  try {
    await interactive(page, url + query);
    const command = (line) => page.evaluate((l) => window.obverse.command(l), line);
    await command('press UI/TutorialPanel/Strip/Close');
    await page.waitForTimeout(1000);
    await page.evaluate(() => {
      window.gaps = [];
      window.frameWork = [];
      let began = 0;
      window.Module.preMainLoop = () => { began = performance.now(); };
      window.Module.postMainLoop = () => { window.frameWork.push(performance.now() - began); };
      let last = 0;
      const step = (now) => {
        if (last) window.gaps.push(now - last);
        last = now;
        requestAnimationFrame(step);
      };
      requestAnimationFrame(step);
    });
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      await command('tap-tile 1 3');
      await page.waitForTimeout(150);
    }
    return await page.evaluate(() => {
      const canvas = document.querySelector('#canvas');
      return { gaps: window.gaps, work: window.frameWork,
        ratio: canvas.width / canvas.getBoundingClientRect().width };
    }).then((run) => ({ ...run, screen }));
  } finally {
    await context.close();
  }
}

// A relay in front of the server that counts every request and the bytes
// of every answer as they cross the wire (gzipped where the server gzips).
async function countingRelay() {
  const target = new URL(url);
  const seen = [];
  const server = http.createServer((request, response) => {
    const upstream = http.request({ host: target.hostname, port: target.port, path: request.url,
      method: request.method, headers: request.headers }, (answer) => {
      const entry = { path: request.url, status: answer.statusCode, bytes: 0 };
      seen.push(entry);
      response.writeHead(answer.statusCode, answer.headers);
      answer.on('data', (chunk) => { entry.bytes += chunk.length; });
      answer.pipe(response);
    });
    upstream.on('error', () => response.destroy());
    request.pipe(upstream);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, seen,
    close: () => new Promise((resolve) => server.close(resolve)) };
}

// A first visit in a fresh profile until the service worker keeps the build.
async function firstVisit() {
  const relay = await countingRelay();
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    await interactive(page, relay.url);
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return !!(registration && registration.active && navigator.serviceWorker.controller);
    }, null, { timeout: 30000, polling: 100 });
    await page.waitForTimeout(1500);
    const bytes = relay.seen.reduce((sum, e) => sum + e.bytes, 0);
    return { requests: relay.seen.length, kilobytes: Math.round(bytes / 1024),
      each: relay.seen.map((e) => `${e.path} ${e.status} ${e.bytes}`) };
  } finally {
    await context.close();
    relay.close();
  }
}

// Game frames and the main thread's busy time over `seconds`.
async function framesAndWork(page, session, seconds) {
  const busy = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    const of = (name) => metrics.find((m) => m.name === name)?.value ?? 0;
    return { task: of('TaskDuration'), script: of('ScriptDuration') };
  };
  const before = { frames: await page.evaluate(() => window.obverseBenchFrames), busy: await busy() };
  const from = Date.now();
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const elapsed = (Date.now() - from) / 1000;
  const frames = await page.evaluate(() => window.obverseBenchFrames) - before.frames;
  const after = await busy();
  const percent = (from, to) => +((to - from) / elapsed * 100).toFixed(2);
  return { framesPerSecond: +(frames / elapsed).toFixed(1),
    mainThreadPercent: percent(before.busy.task, after.task),
    scriptPercent: percent(before.busy.script, after.script) };
}

// Level 1 at rest after a touch (the audio context open), then hidden, then
// shown again. Headless Chromium never hides a page (a tab brought in front
// of it only slows its frames), so the page is told it is hidden as a
// phone's browser tells it: visibilityState and a visibilitychange.
async function atRest() {
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    await interactive(page, url);
    await page.evaluate(() => {
      window.obverseBenchFrames = 0;
      window.Module.postMainLoop = () => { window.obverseBenchFrames++; };
    });
    const command = (line) => page.evaluate((l) => window.obverse.command(l), line);
    await command('press UI/TutorialPanel/Strip/Close');
    await page.touchscreen.tap(5, 5);
    await page.waitForTimeout(2000);
    const session = await context.newCDPSession(page);
    await session.send('Performance.enable');
    const audio = () => page.evaluate(() => window.Module.obverseAudio.context?.state ?? 'none');
    const rest = { ...(await framesAndWork(page, session, 4)), audio: await audio() };
    const show = (state) => page.evaluate((hidden) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true,
        get: () => (hidden ? 'hidden' : 'visible') });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state === 'hidden');
    await show('hidden');
    await page.waitForTimeout(500);
    const hidden = { visibility: await page.evaluate(() => document.visibilityState),
      ...(await framesAndWork(page, session, 4)), audio: await audio() };
    await show('visible');
    await page.waitForTimeout(500);
    const back = { visibility: await page.evaluate(() => document.visibilityState),
      ...(await framesAndWork(page, session, 1)), audio: await audio() };
    return { rest, hidden, back };
  } finally {
    await context.close();
  }
}

const parts = (process.env.OBVERSE_BENCH_PARTS || 'start,frames,visit,rest').split(',');
const result = { frames: {} };
if (parts.includes('start')) {
  result.startUp = await startUp();
  result.startUp.firstMedian = median(result.startUp.first);
  result.startUp.keptMedian = median(result.startUp.kept);
}
if (parts.includes('frames')) {
  for (const ratio of [3, 2, 1]) {
    const run = await flipping(`?pixelratio=${ratio}`, 4);
    result.frames[ratio] = { medianGapMs: median(run.gaps),
      slowestTenthGapMs: slowestTenth(run.gaps), medianWorkMs: median(run.work),
      frames: run.gaps.length };
  }
  // Left to itself: the ratio it draws at after a while, and its frames in
  // the last two seconds.
  const settled = await flipping('?verbose', 8);
  const tail = [];
  for (let i = settled.gaps.length - 1, sum = 0; i >= 0 && sum < 2000; sum += settled.gaps[i--])
    tail.push(settled.gaps[i]);
  result.settled = { ratio: settled.ratio, medianGapMs: median(tail), steps: settled.screen };
}
if (parts.includes('visit')) result.firstVisit = await firstVisit();
if (parts.includes('rest')) result.rest = await atRest();
await browser.close();
const text = JSON.stringify(result, null, 2);
if (process.env.OBVERSE_BENCH_OUT) fs.writeFileSync(process.env.OBVERSE_BENCH_OUT, text);
else console.log(text);
