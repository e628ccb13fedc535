// The browser build as a phone app: the whole screen in portrait with every control out of the
// safe-area insets, the upright layout kept across a turn of the phone, the page's own service
// answering with no failed request, files served compressed.
import assert from 'node:assert/strict';
import {after, afterEach, before, describe, test} from 'node:test';

import * as B from './browser.mjs';

const UPRIGHT = B.PHONE;  // 390 x 844 at pixel ratio 3
const NOTCH = {top: 47, bottom: 34};
const TALL = {width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true};
const STATUS_AND_GESTURE_BARS = {top: 24, bottom: 16};
const TURNED = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
                isLandscape: true};
const TURNED_NOTCH = {left: 47, right: 47, bottom: 21};
// No service option: the game talks to the page's own server.
const QUERY = '?seed=7&clock=2026-06-01T12:00:00';
// The objects a finger uses, and the board and the banner.
const CONTROL = /(^|\/)(On[A-Z]\w*|Rate|NextPanel|ShowAd|banner|board|moreGames|close)$/;

// The page's whole viewport covered by the canvas, at the device's pixels.
async function coversViewport(page, viewport) {
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('game'), r = c.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height]};
  });
  assert.deepEqual(canvas, {left: 0, top: 0, width: viewport.width, height: viewport.height,
                            pixels: [Math.round(viewport.width * viewport.deviceScaleFactor),
                                     Math.round(viewport.height * viewport.deviceScaleFactor)]});
}

// Every control on screen lies inside the safe area.
function controlsInside(d, viewport, insets) {
  const controls = d.objects.filter((o) => o.active && CONTROL.test(o.path) && o.size[0] > 0);
  assert.ok(controls.length >= 3, `controls found: ${controls.map((o) => o.path)}`);
  for (const o of controls) {
    const box = B.boxOnPage(d, o, viewport);
    const inside = box.left >= (insets.left || 0) - 0.5 && box.top >= (insets.top || 0) - 0.5 &&
                   box.right <= viewport.width - (insets.right || 0) + 0.5 &&
                   box.bottom <= viewport.height - (insets.bottom || 0) + 0.5;
    assert.ok(inside, `${o.path} at ${JSON.stringify(box)} reaches into ${JSON.stringify(insets)}`);
  }
}

// The dots with their values, in the canvas's own frame (so a turn that moves the canvas on
// the screen compares equal).
const board = (d) => B.boardDots(d)
                         .map((dot) => `${(dot.x - d.canvasAt[0]).toFixed(1)},` +
                                       `${(dot.y - d.canvasAt[1]).toFixed(1)}:${dot.label}`)
                         .sort();

// Pixels of the canvas along both side strips and the corners: none is black.
const blackPixels = (page) => page.evaluate(() => {
  const c = document.getElementById('game'), g = c.getContext('2d');
  const black = [];
  for (const x of [2, 40, c.width - 41, c.width - 3])
    for (let k = 0; k <= 20; ++k) {
      const y = Math.min(c.height - 1, Math.round(k * (c.height - 1) / 20));
      const [r, gr, b] = g.getImageData(x, y, 1, 1).data;
      if (r + gr + b === 0) black.push([x, y]);
    }
  return black;
});

// Stand-ins for the Vibration API and the Screen Wake Lock that note every call in `window.cues`.
function stubCues() {
  const cues = (window.cues = []);
  navigator.vibrate = (pattern) => (cues.push(`vibrate ${pattern}`), true);
  Object.defineProperty(navigator, 'wakeLock', {value: {
    request: async (type) => {
      cues.push(`lock ${type}`);
      const sentinel = new EventTarget();
      sentinel.release = async () => {
        cues.push('release');
        sentinel.dispatchEvent(new Event('release'));
      };
      return sentinel;
    },
  }});
}
const cuesSoFar = (page) => page.evaluate(() => window.cues.splice(0));
const setVisibility = (page, state) => page.evaluate((state) => {
  Object.defineProperty(document, 'visibilityState', {value: state, configurable: true});
  document.dispatchEvent(new Event('visibilitychange'));
}, state);

describe('the game as a phone app', {skip: B.findChromium() ? false : 'no Chromium'}, () => {
  let session;
  before(async () => {
    session = await B.openBrowser();
  });
  after(async () => {
    await session?.close();
  });
  // A test that failed half-way leaves its page open: closed here, so the next test does not
  // meet a second tab of the game.
  afterEach(async () => {
    for (const page of await session.browser.pages())
      if (page.url().startsWith(session.address)) await page.close();
  });

  test('at 390 x 844 with a notch the menu covers the screen, controls and banner clear of ' +
       'the insets, the promotion shown, no request failing and every file compressed',
       async () => {
    const {page, errors, failed, answers, timeline} =
        await B.openGame(session, QUERY + '&ads=fill&no-splash', {insets: NOTCH});
    await coversViewport(page, UPRIGHT);
    const d = await B.waitFor(page, (d) => B.shows(d, 'AdBanner/banner') &&
                                           B.shows(d, 'moreGames'));
    controlsInside(d, UPRIGHT, NOTCH);
    assert.ok(d.canvas[1] > 1280, 'the height beyond the reference goes to the layout');
    assert.deepEqual(errors, []);
    assert.deepEqual(failed, [], `what the page did, in ms:\n${timeline.join('\n')}`);
    const own = answers.filter((a) => a.url().startsWith(session.address) &&
                                      a.request().resourceType() !== 'image' && a.status() === 200);
    const files = own.filter((a) => /\.(html|js|wasm|data|webmanifest)$/.test(new URL(a.url()).pathname));
    assert.ok(files.length >= 5, `files answered: ${files.map((a) => a.url())}`);
    for (const a of files)
      assert.equal(a.headers()['content-encoding'], 'br', `${a.url()} comes compressed`);
    const hashed = files.filter((a) => /\.[0-9a-f]{10}\./.test(a.url()));
    assert.ok(hashed.length >= 4, 'the big files carry the build in their names');
    for (const a of hashed) assert.match(a.headers()['cache-control'], /immutable/, a.url());
    assert.ok(own.some((a) => a.url().includes('/quillmarsh/service/app_link/')),
              'the feed came from the page\'s own server');
    // The splash is painted before the game's code and data are asked for.
    const order = await page.evaluate(() => ({
      paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
      asked: performance.getEntriesByType('resource').filter((r) => /\.(wasm|data)$/.test(r.name))
                 .map((r) => r.startTime)}));
    assert.equal(order.asked.length, 2, JSON.stringify(order));
    assert.ok(order.asked.every((t) => t >= order.paint), JSON.stringify(order));
    // The offline copy takes what the page loaded: no file goes out twice (but the page, asked
    // for with its options, which the browser keeps apart from the page itself).
    await B.controlled(page);
    const whole = session.served.filter((a) => a.status === 200 && !/^(quillmarsh|pictures)\//.test(a.name));
    const twice = whole.map((a) => a.name)
                      .filter((name, k, all) => name !== 'index.html' && all.indexOf(name) !== k);
    assert.deepEqual(twice, [], 'files sent twice');
    await page.close();
  });

  test('the promotion icons are asked for six at a time, as on the desktop, and each one that ' +
       'came is in the game', async () => {
    const icon = (name) => name.startsWith('pictures/');
    // The most fetches the page has had waiting for an answer at once.
    const countFetches = () => {
      const fetch = window.fetch.bind(window);
      window.fetches = {now: 0, most: 0};
      window.fetch = (...args) => {
        window.fetches.most = Math.max(window.fetches.most, ++window.fetches.now);
        return fetch(...args).finally(() => --window.fetches.now);
      };
    };
    session.hang(icon);
    let game = null;
    try {
      game = await B.openGame(session, QUERY + '&ads=nofill&no-splash', {beforeLoad: countFetches});
      const end = Date.now() + 10000;
      while (session.heldCount() < 6 && Date.now() < end) await B.sleep(50);
      await B.sleep(500);  // time enough for more to be asked, were they
      const fetches = await game.page.evaluate(() => window.fetches);
      assert.equal(fetches.most, 6, 'six requests to the one host at once');
    } finally {
      session.answerHeld();
    }
    const asked = () => new Set(session.served.filter((a) => icon(a.name)).map((a) => a.name)).size;
    await B.waitFor(game.page, (d) => asked() > 40 &&
                                      d.objects.filter((o) => 'picture' in o).length === asked());
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });

  test('at 412 x 915 a game\'s board and buttons keep out of the status and gesture bars',
       async () => {
    const {page, errors} =
        await B.openGame(session, QUERY + '&ads=nofill', {viewport: TALL,
                                                           insets: STATUS_AND_GESTURE_BARS});
    await coversViewport(page, TALL);
    await B.tap(page, 'MenuPanel/OnStart');
    const d = await B.waitFor(page, (d) => B.boardDots(d).length === 2);
    controlsInside(d, TALL, STATUS_AND_GESTURE_BARS);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('turned to 844 x 390 during a game: the upright layout at the height, centred, the ' +
       'background to the edges, and the same board on both turns', async () => {
    const {page, errors} = await B.openGame(session, QUERY + '&ads=nofill', {insets: NOTCH});
    await B.tap(page, 'MenuPanel/OnStart');
    const upright = await B.waitFor(page, (d) => B.boardDots(d).length === 2);
    await B.turn(page, TURNED, TURNED_NOTCH);
    const turned = await B.waitFor(page, (d) => d.screen[0] > d.screen[1]);
    await coversViewport(page, TURNED);
    assert.deepEqual(turned.canvas.map(Math.round), upright.canvas.map(Math.round));
    assert.deepEqual(board(turned), board(upright));
    const k = TURNED.width / turned.screen[0];
    const left = turned.canvasAt[0] * k, bottom = turned.canvasAt[1] * k;
    const right = TURNED.width - left - turned.canvas[0] * k;
    const top = TURNED.height - bottom - turned.canvas[1] * k;
    assert.ok(Math.abs(bottom - TURNED_NOTCH.bottom) < 0.5 && Math.abs(top) < 0.5,
              `the layout fills the safe height: ${top}, ${bottom}`);
    assert.ok(Math.abs(left - right) < 0.5, `centred: ${left}, ${right}`);
    controlsInside(turned, TURNED, TURNED_NOTCH);
    assert.deepEqual(await blackPixels(page), []);

    await B.turn(page, UPRIGHT, NOTCH);
    const back = await B.waitFor(page, (d) => d.screen[0] < d.screen[1]);
    assert.deepEqual(board(back), board(upright));
    controlsInside(back, UPRIGHT, NOTCH);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('a merge vibrates; the screen is kept on while the game runs, let go when paused or ' +
       'hidden, and taken again on return', async () => {
    const {page, errors} = await B.openGame(session, QUERY + '&ads=nofill', {beforeLoad: stubCues});
    assert.deepEqual(await cuesSoFar(page), [], 'nothing on the menu');
    await B.tap(page, 'MenuPanel/OnStart');
    const d = await B.waitFor(page, (d) => B.boardDots(d).length === 2);
    await B.sleep(300);
    assert.deepEqual(await cuesSoFar(page), ['lock screen'], 'a game runs');
    await B.drag(page, d, B.tutorialChain(B.boardDots(d)));
    await B.waitFor(page, (d) => B.boardDots(d).length === 3);
    assert.deepEqual(await cuesSoFar(page), ['vibrate 20'], 'a merge');
    await setVisibility(page, 'hidden');
    assert.deepEqual(await cuesSoFar(page), ['release'], 'hidden');
    await setVisibility(page, 'visible');
    await B.sleep(300);
    assert.deepEqual(await cuesSoFar(page), ['lock screen'], 'seen again');
    await B.tap(page, 'OnPause');
    await B.waitFor(page, (d) => B.shows(d, 'PausePanel'));
    assert.deepEqual(await cuesSoFar(page), ['release'], 'paused');
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('installable, zoomable outside play, and read out to a screen reader', async () => {
    const {page, errors} = await B.openGame(session, QUERY + '&ads=nofill&no-splash');
    const cdp = await page.createCDPSession();
    const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    assert.equal(JSON.parse(manifest.data).orientation, 'portrait');
    await cdp.detach();
    const look = await page.evaluate(() => ({
      viewport: document.querySelector('meta[name=viewport]').content,
      canvas: document.getElementById('game').getAttribute('aria-label'),
      description: document.querySelector('meta[name=description]')?.content,
      touchIcon: document.querySelector('link[rel=apple-touch-icon]')?.href,
    }));
    assert.doesNotMatch(look.viewport, /user-scalable=no|maximum-scale/);
    assert.ok(look.canvas && look.description && look.touchIcon, JSON.stringify(look));
    const spoken = () => page.evaluate(() => document.getElementById('spoken').textContent);
    for (let k = 0; k < 30 && (await spoken()) !== 'Menu'; ++k) await B.sleep(100);
    assert.equal(await spoken(), 'Menu');
    await B.tap(page, 'MenuPanel/OnStart');
    for (let k = 0; k < 30 && !(await spoken()).startsWith('Game'); ++k) await B.sleep(100);
    assert.equal(await spoken(), 'Game. Score 0. Level 0');
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('opened turned: the 9:16 reference layout at the height, no black', async () => {
    const {page, errors} = await B.openGame(session, QUERY + '&ads=nofill', {viewport: TURNED});
    const d = await B.dump(page);
    assert.deepEqual(d.canvas.map(Math.round), [720, 1280]);
    assert.deepEqual(await blackPixels(page), []);
    assert.deepEqual(errors, []);
    await page.close();
  });
});
