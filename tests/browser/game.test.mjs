// The browser build in Debian's Chromium at a phone's size, played by touch as on a
// phone: loading, the tutorial, keeping progress across a reload, saving when hidden,
// drawing a held chain from pictures made once, the browser's back, a second tab, and a full
// localStorage.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import * as B from './browser.mjs';

// The entries the page stored, as the game reads them back (the newest write of a key wins).
const stored = (page) => page.evaluate(() => {
  const items = [];
  for (let i = 0; i < localStorage.length; ++i) {
    const name = localStorage.key(i);
    if (name.startsWith('hexdots:')) items.push(JSON.parse(localStorage.getItem(name)));
  }
  items.sort((a, b) => a.n - b.n);
  return Object.assign({}, ...items.map((item) => item.entries));
});
const profile = (entries) => JSON.parse(entries.key_useInfo);

async function playTutorial(page) {
  await B.tap(page, 'MenuPanel/OnStart');
  for (let step = 0; step < 4; ++step) {
    const d = await B.waitFor(page, (d) => B.boardDots(d).length === step + 2);
    await B.drag(page, d, B.tutorialChain(B.boardDots(d)));
  }
  return B.waitFor(page, (d) => B.boardDots(d).length === 42 && find(d, 'labNow').text === '18');
}
const find = B.find;

// The board as cells and values, in column order.
const board = (d) => B.boardDots(d)
                         .map((dot) => `${Math.round(dot.x)},${Math.round(dot.y)}:${dot.label}`)
                         .sort();

// The board once every dot has landed: two dumps in a row agree.
async function settled(page) {
  let last = null;
  return B.waitFor(page, (d) => {
    const now = board(d).join(' ');
    const still = now === last && B.boardDots(d).length === 42;
    last = now;
    return still;
  });
}

function rightmostColumn(d) {
  const dots = B.boardDots(d);
  const right = Math.max(...dots.map((dot) => dot.x));
  return dots.filter((dot) => Math.abs(dot.x - right) < 1).sort((a, b) => a.y - b.y);
}

// Two neighbouring dots of one value.
function pair(d) {
  const dots = B.boardDots(d);
  for (const a of dots)
    for (const b of dots) {
      const apart = Math.hypot(a.x - b.x, a.y - b.y);
      if (a.label === b.label && apart > 80 && apart < 110) return [a, b];
    }
  return null;
}

// Resolves after the page has been given `count` animation frames.
const frames = (page, count) => page.evaluate((count) => new Promise((done) => {
  const next = () => (--count > 0 ? requestAnimationFrame(next) : done());
  requestAnimationFrame(next);
}), count);

async function hide(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
}
async function show(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {value: 'visible', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });
}

describe('the game in a phone browser', {skip: B.findChromium() ? false : 'no Chromium'}, () => {
  let session, game;
  before(async () => {
    session = await B.openBrowser();
  });
  after(async () => {
    await session?.close();
  });

  test('the page loads with no console error and opens on the menu', async () => {
    game = await B.openGame(session);
    const d = await B.dump(game.page);
    assert.equal(d.canvas[0], 720, 'the reference width; the height goes to the layout');
    assert.ok(Math.abs(d.canvas[1] - 720 * 844 / 390) < 0.01, `${d.canvas}`);
    const size = await game.page.evaluate(() => [document.getElementById('game').width,
                                                 document.getElementById('game').height]);
    assert.deepEqual(size, [1170, 2532], 'the whole screen at the device pixel ratio');
    assert.deepEqual(game.errors, []);
  });

  test('the four tutorial boards played by touch end on score 18 with a merged 16', async () => {
    const d = await playTutorial(game.page);
    assert.equal(find(d, 'labNow').text, '18');
    assert.equal(rightmostColumn(d)[0].label, '16', 'the bottom of the rightmost column');
    assert.equal(profile(d.prefs).guideStep, 4);
    assert.deepEqual(game.errors, []);
  });

  test('the sounds the tutorial played are MP3s the browser decoded, each at its length',
       async () => {
    const clips = await game.page.evaluate(() => [...window.hexdots.page.sound.clips.values()].map(
        (c) => ({mp3: 'file' in c, seconds: c.buffer?.duration, waiting: c.asked?.size})));
    assert.ok(clips.length >= 2, 'the tutorial sounds its button and its chains');
    for (const c of clips) {
      assert.ok(c.mp3 && c.seconds > 0.05 && c.seconds < 1.5 && c.waiting === 0, JSON.stringify(c));
    }
    assert.deepEqual(game.errors, []);
  });

  test('a reload keeps the finished tutorial and the saved board', async () => {
    const before = board(await settled(game.page));
    await game.page.reload();
    await B.waitFor(game.page, (d) => B.shows(d, 'MenuPanel'));
    await B.tap(game.page, 'MenuPanel/OnStart');
    const d = await settled(game.page);
    assert.equal(B.shows(d, 'guideHand'), false, 'no tutorial again');
    assert.deepEqual(board(d), before);
    assert.equal(find(d, 'labNow').text, '18');
  });

  test('a hidden page saves the game', async () => {
    let d = await settled(game.page);
    const [a, b] = pair(d);
    await B.drag(game.page, d, [a, b]);
    d = await B.waitFor(game.page, (d) => find(d, 'labNow').text !== '18');
    await hide(game.page);
    const saved = await stored(game.page);
    await show(game.page);
    d = await B.dump(game.page);
    assert.equal(saved.key_useInfo, d.prefs.key_useInfo);
    assert.equal(saved.key_useInfo_s, d.prefs.key_useInfo_s);
    assert.equal(String(profile(saved).lastRecord), find(d, 'labNow').text.replace(/,/g, ''));
  });

  test('a held chain copies its upright pictures at their size, made once', async () => {
    const page = game.page;
    const d = await settled(page);
    const [from, to] = await Promise.all(pair(d).map((dot) => B.toPage(page, d, dot)));
    await page.touchscreen.touchStart(from.x, from.y);
    await page.touchscreen.touchMove(to.x, to.y);
    await frames(page, 5);  // what the chain shows is made in its first frames
    await page.evaluate(() => {
      const c = window.hexdots.page.context, draw = c.drawImage, make = document.createElement;
      const counts = (window.drawCounts = {rescaled: 0, copied: 0, made: 0});
      c.drawImage = function (...args) {
        const m = c.getTransform(), upright = m.b === 0 && m.c === 0;
        if (upright) ++counts[args.length > 3 ? 'rescaled' : 'copied'];
        return draw.apply(c, args);
      };
      document.createElement = function (name, ...rest) {
        if (String(name).toLowerCase() === 'canvas') ++counts.made;
        return make.call(document, name, ...rest);
      };
      window.drawCountsEnd = () => {
        delete c.drawImage;
        delete document.createElement;
        return counts;
      };
    });
    const steps = 30;
    for (let k = 0; k < steps; ++k) {  // a finger never quite still
      await page.touchscreen.touchMove(to.x + (k % 5), to.y);
      await frames(page, 1);
    }
    const counts = await page.evaluate(() => window.drawCountsEnd());
    await page.touchscreen.touchEnd();
    // A pulsing dot may take a new size now and then; nearly all the rest are copies.
    const seen = JSON.stringify(counts);
    assert.ok(counts.copied + counts.rescaled > 20 * steps, `frames were drawn: ${seen}`);
    assert.ok(counts.rescaled * 20 < counts.copied, `upright pictures are copies: ${seen}`);
    assert.ok(counts.made * 20 < counts.copied, `pictures are made once, not per frame: ${seen}`);
  });

  test('a label laid out anew under its id is drawn though the frame draws the same', async () => {
    const page = game.page;
    await B.tap(page, 'OnPause');
    await B.waitFor(page, (d) => B.shows(d, 'PausePanel'));
    // The pause card stands still: its frames are the same and are not drawn again.
    const drawn = () => page.evaluate(() => window.hexdots.page.frameNumber);
    let before = await drawn();
    for (let tries = 0; tries < 20; ++tries) {
      await frames(page, 10);
      const now = await drawn();
      if (now === before) break;
      before = now;
    }
    await frames(page, 10);
    assert.equal(await drawn(), before, 'a still screen is not drawn again');
    // The same label, under its id, in other words of the same box (a score's digits).
    await page.evaluate(() => {
      const p = window.hexdots.page;
      const [id, t] = [...p.texts.entries()].find(([, t]) => t.lines.length === 1);
      p.layoutText(id, t.lines[0], parseFloat(t.font), /Bold/.test(t.font), false, 0, 0,
                   t.column, 0);
    });
    await frames(page, 3);
    assert.ok(await drawn() > before, 'the frame after is drawn');
    await B.tap(page, 'OnResume');
    await B.waitFor(page, (d) => !B.shows(d, 'PausePanel'));
    assert.deepEqual(game.errors, []);
  });

  test("the browser's back resumes from pause", async () => {
    await B.tap(game.page, 'OnPause');
    await B.waitFor(game.page, (d) => B.shows(d, 'PausePanel'));
    await game.page.goBack();
    const d = await B.waitFor(game.page, (d) => !B.shows(d, 'PausePanel'));
    assert.ok(B.shows(d, 'GamePanel'));
    assert.ok(await game.page.evaluate(() => history.state && history.state.hexdots === 'game'),
              'the entry the next back lands on is there again');
    assert.deepEqual(game.errors, []);
  });

  test('a second tab reads the game, says so in one line and writes nothing over the first',
       async () => {
    const first = game.page;
    const before = await stored(first);
    const score = find(await B.dump(first), 'labNow').text;
    const second = await B.openGame(session);  // in front: the first tab draws no frames
    const said = (tab) => tab.lines.filter((line) => line.includes('another tab of the game'));
    assert.equal(said(second).length, 1, 'the second tab says so');
    assert.equal(said(game).length, 0, 'the first says nothing');
    await B.tap(second.page, 'MenuPanel/OnStart');
    let d = await settled(second.page);
    assert.equal(find(d, 'labNow').text, score, 'the second tab resumes the first one\'s game');
    const [a, b] = pair(d);
    await B.drag(second.page, d, [a, b]);
    await B.waitFor(second.page, (d2) => find(d2, 'labNow').text !== find(d, 'labNow').text);
    await hide(second.page);  // a hidden game saves
    assert.deepEqual(await stored(second.page), before, 'nothing of the second tab was stored');
    await second.page.close();
    await first.bringToFront();

    d = await settled(first);
    const [c, e] = pair(d);
    await B.drag(first, d, [c, e]);
    await B.waitFor(first, (d2) => find(d2, 'labNow').text !== find(d, 'labNow').text);
    await hide(first);
    assert.equal((await stored(first)).key_useInfo, (await B.dump(first)).prefs.key_useInfo,
                 'the first tab stores as before');
    await show(first);
    assert.deepEqual(game.errors, []);
  });

  test('a full localStorage loses nothing committed, the game plays on and stores all later',
       async () => {
    const context = await session.browser.createBrowserContext();
    const {page, errors} = await B.openGame({browser: context, address: session.address});
    const committed = await stored(page);
    await page.evaluate(() => {  // fill every byte that is left
      const block = 'x'.repeat(64 * 1024);
      for (let i = 0, size = block.length; size >= 1; ++i) {
        try {
          localStorage.setItem('filler' + i, block.slice(0, size));
        } catch (e) {
          size = Math.floor(size / 2);
        }
      }
    });
    let d = await playTutorial(page);
    await hide(page);  // the finished tutorial and its board do not fit
    await show(page);
    d = await settled(page);
    const [a, b] = pair(d);
    await B.drag(page, d, [a, b]);
    d = await B.waitFor(page, (d) => find(d, 'labNow').text !== '18');
    assert.deepEqual(await stored(page), committed, 'what was stored is still whole');
    const full = errors.filter((line) => line.includes('cannot write the browser'));
    assert.equal(full.length, 1, 'one log line');
    assert.deepEqual(errors.filter((line) => !full.includes(line)), []);

    await page.evaluate(() => {
      for (const name of Object.keys(localStorage))
        if (name.startsWith('filler')) localStorage.removeItem(name);
    });
    await hide(page);  // room again: everything kept in memory is stored
    await show(page);
    assert.equal((await stored(page)).key_useInfo, (await B.dump(page)).prefs.key_useInfo);
    await page.reload();
    await B.waitFor(page, (d) => B.shows(d, 'MenuPanel'));
    await B.tap(page, 'MenuPanel/OnStart');
    d = await settled(page);
    assert.equal(B.shows(d, 'guideHand'), false, 'the finished tutorial was kept');
    await context.close();
  });
});
