// Figures of the browser build in headless Chromium at a phone's size: the site's size (raw,
// gzip and brotli), the bytes a first visit moves per file and in all (the offline copy's
// fetches included), the time from navigation to the first paint, to the game's first frame
// and to the menu, and the frame times while a chain is held and drawn over 600 frames, with
// the CPU as it is and slowed 4 x (with the tasks over 50 ms meanwhile). With HEXDOTS_SHOTS=DIR
// it keeps screenshots of the menu and a game at 390 x 844, 412 x 915 and 844 x 390, and of the
// result, in DIR.
// Run after scripts/web has built build-web/: node bench/browser_figures.mjs
import {mkdirSync, readdirSync, readFileSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

import * as B from '../tests/browser/browser.mjs';

const root = new URL('../', import.meta.url).pathname;
const shots = process.env.HEXDOTS_SHOTS;
if (shots) mkdirSync(shots, {recursive: true});

function siteSize(folder) {
  let raw = 0, gzip = 0, brotli = 0;
  for (const name of readdirSync(folder, {recursive: true})) {
    const file = join(folder, name);
    if (!statSync(file).isFile() || /\.(br|gz)$/.test(name)) continue;
    const bytes = readFileSync(file);
    raw += bytes.length;
    gzip += gzipSync(bytes, {level: 9}).length;
    brotli += brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}).length;
  }
  return {raw, gzip, brotli};
}

const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
};
const mb = (bytes) => (bytes / 1048576).toFixed(2) + ' MB';

// What a first visit moved: every answer of the page's server, the offline copy's included,
// until the service worker has kept the build.
async function firstVisit() {
  const session = await B.openBrowser();
  try {
    const {page} = await B.openGame(session, '?seed=7&ads=nofill');
    await B.controlled(page);
    await B.sleep(1000);
    const files = new Map();
    for (const a of session.served) {
      const name = a.name.replace(/^quillmarsh\/.*/, '(service: feed, registration)')
                       .replace(/^pictures\/.*/, '(service: feed icons)');
      const f = files.get(name) || {bytes: 0, answers: 0, encodings: new Set()};
      f.bytes += a.bytes;
      f.answers += 1;
      f.encodings.add(a.status === 304 ? '304' : a.encoding || 'identity');
      files.set(name, f);
    }
    let total = 0;
    for (const [name, f] of [...files].sort((a, b) => b[1].bytes - a[1].bytes)) {
      total += f.bytes;
      console.log(`  ${String(f.bytes).padStart(9)} B  ${name} (${f.answers} answer` +
                  `${f.answers > 1 ? 's' : ''}: ${[...f.encodings].join(', ')})`);
    }
    console.log(`first visit: ${total} bytes of bodies in ${session.served.length} answers`);
  } finally {
    await session.close();
  }
}

// Holds a chain of two equal neighbours and moves the finger between them for 600 frames, with
// the CPU slowed `throttle` times.
async function holdChain(page, d, throttle) {
  const dots = B.boardDots(d);
  let pair = null;
  for (const a of dots)
    for (const b of dots)
      if (!pair && a.label === b.label && Math.hypot(a.x - b.x, a.y - b.y) > 80 &&
          Math.hypot(a.x - b.x, a.y - b.y) < 110)
        pair = [a, b];
  const from = await B.toPage(page, d, pair[0]), to = await B.toPage(page, d, pair[1]);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: throttle});
  await page.touchscreen.touchStart(from.x, from.y);
  await page.touchscreen.touchMove(to.x, to.y);
  // Work outside the frame callback (the canvas's raster at commit, collection) shows as
  // long tasks; they are what a long gap between frames is made of.
  await page.evaluate(() => {
    window.longTasks = [];
    const kept = (list) => window.longTasks.push(...list.getEntries().map((e) => e.duration));
    new PerformanceObserver(kept).observe({type: 'longtask'});
  });
  const start = await page.evaluate(() => window.hexdots.page.frames.count);
  for (let k = 0; ; ++k) {
    const count = await page.evaluate(() => window.hexdots.page.frames.count);
    if (count - start >= 600) break;
    const t = k % 2 ? to : from, u = k % 2 ? from : to;
    await page.touchscreen.touchMove((t.x + u.x) / 2 + (k % 7), (t.y + u.y) / 2);
    await page.touchscreen.touchMove(to.x, to.y);
    await B.sleep(16);
  }
  const times = await page.evaluate(() => window.hexdots.frameTimes());
  const longTasks = await page.evaluate(() => window.longTasks);
  await page.touchscreen.touchEnd();
  await cdp.send('Emulation.setCPUThrottlingRate', {rate: 1});
  await cdp.detach();
  const work = times.work.slice(-600), gap = times.gap.slice(-600);
  console.log(`chain held, CPU slowed ${throttle} x, ${work.length} frames: work median ` +
              `${percentile(work, 0.5).toFixed(2)} ms, p99 ${percentile(work, 0.99).toFixed(2)} ` +
              `ms; frame interval median ${percentile(gap, 0.5).toFixed(2)} ms, p99 ` +
              `${percentile(gap, 0.99).toFixed(2)} ms; ${longTasks.length} tasks over 50 ms` +
              (longTasks.length ? `, the longest ${Math.max(...longTasks).toFixed(0)} ms` : ''));
  await B.sleep(1500);
}

// The menu and a game at each of the three phone screens, upright and turned.
async function viewportShots(session) {
  const screens = [['390x844', B.PHONE],
                   ['412x915', {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true,
                                hasTouch: true}],
                   ['844x390', {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true,
                                hasTouch: true, isLandscape: true}]];
  for (const [name, viewport] of screens) {
    const context = await session.browser.createBrowserContext();
    const {page} = await B.openGame({...session, browser: context}, B.OPTIONS + '&no-splash',
                                    {viewport});
    await B.sleep(1500);
    await page.screenshot({path: join(shots, `web-menu-${name}.png`)});
    await B.tap(page, 'MenuPanel/OnStart');
    await B.waitFor(page, (d) => B.boardDots(d).length >= 2);
    await B.sleep(1500);
    await page.screenshot({path: join(shots, `web-game-${name}.png`)});
    await context.close();
  }
}

const size = siteSize(join(root, 'build-web/site'));
console.log(`site: ${mb(size.raw)} raw, ${mb(size.gzip)} gzip -9, ${mb(size.brotli)} brotli`);
await firstVisit();

const session = await B.openBrowser();
try {
  // The first paint, the game's first frame and the menu, without and with the splash.
  let page = null;
  for (const splash of [false, true]) {
    const query = B.OPTIONS + (splash ? '' : '&no-splash');
    const game = await B.openGame(session, query);
    const first = await game.page.evaluate(() => window.hexdots.firstDrawn());
    const menu = await game.page.evaluate(() => performance.now());
    const paint = await game.page.evaluate(
        () => performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN);
    console.log(`${splash ? 'with' : 'without'} the splash: first paint ${paint.toFixed(0)} ms ` +
                `after navigation; the game's first frame ${first.toFixed(0)} ms; the menu by ` +
                `${menu.toFixed(0)} ms`);
    if (splash && shots) await game.page.screenshot({path: join(shots, 'web-menu.png')});
    if (!splash) await game.page.close();
    else page = game.page;
  }
  if (shots) await viewportShots(session);
  await B.tap(page, 'MenuPanel/OnStart');
  for (let step = 0; step < 4; ++step) {
    const d = await B.waitFor(page, (d) => B.boardDots(d).length === step + 2);
    await B.drag(page, d, B.tutorialChain(B.boardDots(d)));
  }
  let d = await B.waitFor(page, (d) => B.boardDots(d).length === 42);
  await B.sleep(2500);
  d = await B.dump(page);
  if (shots) await page.screenshot({path: join(shots, 'web-game.png')});
  await holdChain(page, d, 1);
  await holdChain(page, await B.dump(page), 4);

  // Play pairs until the board is stuck, for the result screen.
  const end = Date.now() + 240000;
  while (shots && Date.now() < end) {
    d = await B.dump(page);
    if (B.shows(d, 'PassPanel')) break;
    const all = B.boardDots(d);
    const pairs = [];
    for (const a of all)
      for (const b of all) {
        const apart = Math.hypot(a.x - b.x, a.y - b.y);
        if (a.label === b.label && apart > 80 && apart < 110) pairs.push([a, b]);
      }
    if (!pairs.length) {
      await B.sleep(400);
      continue;
    }
    await B.drag(page, d, pairs[Math.floor(Math.random() * pairs.length)]);
    await B.sleep(700);
  }
  await B.sleep(2500);
  if (shots && B.shows(await B.dump(page), 'PassPanel'))
    await page.screenshot({path: join(shots, 'web-result.png')});
} finally {
  await session.close();
}
