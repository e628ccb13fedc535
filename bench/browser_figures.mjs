// Figures of the browser build in headless Chromium at a phone's size: the served size
// (raw, gzip and brotli), the time from navigation to the first drawn frame and to the
// menu, and the frame time while a chain is held and drawn over 600 frames (with the tasks
// over 50 ms meanwhile). With HEXDOTS_SHOTS=DIR it keeps screenshots of the menu, a game
// and the result in DIR.
// Run after scripts/web has built build-web/: node bench/browser_figures.mjs
import {mkdirSync, readdirSync, readFileSync, statSync} from 'node:fs';
import {join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

import * as B from '../tests/browser/browser.mjs';

const root = new URL('../', import.meta.url).pathname;
const shots = process.env.HEXDOTS_SHOTS;
if (shots) mkdirSync(shots, {recursive: true});

function servedSize(folder) {
  let raw = 0, gzip = 0, brotli = 0;
  for (const name of readdirSync(folder, {recursive: true})) {
    const file = join(folder, name);
    if (!statSync(file).isFile()) continue;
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

const size = servedSize(join(root, 'build-web/site'));
console.log(`served: ${mb(size.raw)} raw, ${mb(size.gzip)} gzip -9, ${mb(size.brotli)} brotli`);

const session = await B.openBrowser();
try {
  // The first frame and the menu, without and with the splash.
  for (const splash of [false, true]) {
    const query = B.OPTIONS + (splash ? '' : '&no-splash');
    const {page} = await B.openGame(session, query);
    const first = await page.evaluate(() => window.hexdots.firstDrawn());
    const menu = await page.evaluate(() => performance.now());
    console.log(`${splash ? 'with' : 'without'} the splash: first frame drawn ` +
                `${first.toFixed(0)} ms after navigation; menu seen by ${menu.toFixed(0)} ms`);
    if (splash && shots) await page.screenshot({path: join(shots, 'web-menu.png')});
    if (!splash) await page.close();
    else session.page = page;
  }
  const page = session.page;
  await B.tap(page, 'MenuPanel/OnStart');
  for (let step = 0; step < 4; ++step) {
    const d = await B.waitFor(page, (d) => B.boardDots(d).length === step + 2);
    await B.drag(page, d, B.tutorialChain(B.boardDots(d)));
  }
  let d = await B.waitFor(page, (d) => B.boardDots(d).length === 42);
  await B.sleep(2500);
  d = await B.dump(page);
  if (shots) await page.screenshot({path: join(shots, 'web-game.png')});

  // Hold a chain of two equal neighbours and move the finger between them.
  const dots = B.boardDots(d);
  let pair = null;
  for (const a of dots)
    for (const b of dots)
      if (!pair && a.label === b.label && Math.hypot(a.x - b.x, a.y - b.y) > 80 &&
          Math.hypot(a.x - b.x, a.y - b.y) < 110)
        pair = [a, b];
  const from = await B.toPage(page, d, pair[0]), to = await B.toPage(page, d, pair[1]);
  await page.touchscreen.touchStart(from.x, from.y);
  await page.touchscreen.touchMove(to.x, to.y);
  // Work outside the frame callback (the canvas's raster at commit, collection) shows as
  // long tasks; they are what a long gap between frames is made of.
  await page.evaluate(() => {
    window.longTasks = [];
    const kept = (list) => window.longTasks.push(...list.getEntries().map((e) => e.duration));
    new PerformanceObserver(kept).observe({type: 'longtask'});
  });
  const before = (await page.evaluate(() => window.hexdots.frameTimes())).work.length;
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
  const work = times.work.slice(-600), gap = times.gap.slice(-600);
  console.log(`chain held, ${work.length} frames: work median ${percentile(work, 0.5).toFixed(2)} ms,` +
              ` p99 ${percentile(work, 0.99).toFixed(2)} ms; frame interval median ` +
              `${percentile(gap, 0.5).toFixed(2)} ms, p99 ${percentile(gap, 0.99).toFixed(2)} ms` +
              ` (${before} frames kept before); ${longTasks.length} tasks over 50 ms` +
              (longTasks.length ? `, the longest ${Math.max(...longTasks).toFixed(0)} ms` : ''));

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
