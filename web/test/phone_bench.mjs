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
//     its frames then, and the steps it says it took.
// Writes one JSON object to OBVERSE_BENCH_OUT (or prints it).
//
//   OBVERSE_WEB_URL      the served bundle
//   OBVERSE_CHROMIUM     the browser (default: Debian's)
import fs from 'node:fs';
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

const result = { startUp: await startUp(), frames: {} };
result.startUp.firstMedian = median(result.startUp.first);
result.startUp.keptMedian = median(result.startUp.kept);
for (const ratio of [3, 2, 1]) {
  const run = await flipping(`?pixelratio=${ratio}`, 4);
  result.frames[ratio] = { medianGapMs: median(run.gaps), slowestTenthGapMs: slowestTenth(run.gaps),
    medianWorkMs: median(run.work), frames: run.gaps.length };
}
// Left to itself: the ratio it draws at after a while, and its frames in
// the last two seconds.
const settled = await flipping('?verbose', 8);
const tail = [];
for (let i = settled.gaps.length - 1, sum = 0; i >= 0 && sum < 2000; sum += settled.gaps[i--])
  tail.push(settled.gaps[i]);
result.settled = { ratio: settled.ratio, medianGapMs: median(tail), steps: settled.screen };
await browser.close();
const text = JSON.stringify(result, null, 2);
if (process.env.OBVERSE_BENCH_OUT) fs.writeFileSync(process.env.OBVERSE_BENCH_OUT, text);
else console.log(text);
