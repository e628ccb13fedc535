// A network that takes the connection and never answers (a captive portal, a dead hotspot): the
// service worker answers from its kept copy after a short wait, so an installed game still opens,
// and never hands one page files of two builds.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {after, before, describe, test} from 'node:test';

import * as B from './browser.mjs';

const site = new URL('../../build-web/site/', import.meta.url);
const index = readFileSync(new URL('index.html', site), 'utf8');
const worker = readFileSync(new URL('hexdots-service-worker.js', site), 'utf8');
// The names the build gave its files.
const built = JSON.parse(index.match(/id="hexdots-files">(.*?)<\/script>/)[1]);
const pageScript = readFileSync(new URL(built['hexdots-page.js'], site), 'utf8');
const data = readFileSync(new URL(built['hexdots.data'], site));
// A build told apart by a line its page script ends on; its other files are the built ones.
const build = (name) => `${pageScript}\nwindow.hexdotsBuild = '${name}';\n`;

// Serves another build, as a deploy would: its page script (and with `newData` its data) under
// names of its own, which its page and its service worker give.
function serveBuild(session, tag, {newData = false} = {}) {
  const names = {[built['hexdots-page.js']]: `hexdots-page.${tag}.js`};
  if (newData) names[built['hexdots.data']] = `hexdots.${tag}.data`;
  const renamed = (text) => Object.entries(names).reduce((t, [a, b]) => t.replaceAll(a, b), text);
  for (const address of ['index.html', ''])
    session.serveChanged(address, renamed(index), 'text/html; charset=utf-8');
  session.serveChanged('hexdots-service-worker.js', renamed(worker));
  session.serveChanged(names[built['hexdots-page.js']], build(tag));
  if (newData) session.serveChanged(names[built['hexdots.data']], data, 'application/octet-stream');
  return newData ? names[built['hexdots.data']] : built['hexdots.data'];
}
const builtAs = (page) => page.evaluate(() => window.hexdotsBuild);
const KEPT = 'Offline copy: this build is kept for playing offline';

describe('the game on a network that never answers', {skip: B.findChromium() ? false : 'no Chromium'},
         () => {
  let session, game, dataName;
  before(async () => {
    session = await B.openBrowser();
    game = await B.openGame(session);
    await B.controlled(game.page);
    // What the reloaded page says, from its first line on.
    game.page.on('framenavigated', (frame) => {
      if (frame === game.page.mainFrame()) game.lines.length = 0;
    });
  });
  after(async () => {
    await session?.close();
  });

  // A load that may wait out the worker's wait on the network: room to spare on a slow machine.
  const HELD_LOAD_SECONDS = 45;
  // Resolves once the page on screen has logged `line`.
  const logged = (line) => B.waitFor(game.page, () => game.lines.includes(line), 60);

  test('a new build served as usual is picked up at the next load and kept', {timeout: 90000},
       async () => {
    serveBuild(session, 'two');
    await game.page.reload();
    await B.waitFor(game.page, (d) => B.shows(d, 'MenuPanel'), HELD_LOAD_SECONDS);
    assert.equal(await builtAs(game.page), 'two');
    await logged(KEPT);
  });

  test('a reload whose page the network never answers opens the kept build, whole, and plays',
       {timeout: 90000}, async () => {
    // The network answers the other files, of another build, at once.
    serveBuild(session, 'other');
    const asked = session.nextAsked('index.html');
    session.hang(['index.html', 'hexdots-service-worker.js']);
    await game.page.reload();
    await asked;
    await B.waitFor(game.page, (d) => B.shows(d, 'MenuPanel'), HELD_LOAD_SECONDS);
    assert.equal(await builtAs(game.page), 'two');
    await B.tap(game.page, 'MenuPanel/OnStart');
    const d = await B.waitFor(game.page, (d) => B.boardDots(d).length === 2);
    assert.ok(B.shows(d, 'GamePanel'));
    session.failHeld();
  });

  test('a page of a newer build waits for the network rather than take a kept file, and a load ' +
       'cut short keeps none of its files', {timeout: 90000}, async () => {
    dataName = serveBuild(session, 'three', {newData: true});
    session.hang([dataName]);
    const asked = session.nextAsked(dataName);
    await game.page.reload({waitUntil: 'domcontentloaded'});
    await asked;
    // Well past the service worker's wait on the network: the kept data, of another build,
    // would have started the game by now.
    await B.sleep(8000);
    assert.equal(await game.page.evaluate(() => window.hexdots.module), null);

    session.hang();
    await game.page.reload();
    await B.waitFor(game.page, (d) => B.shows(d, 'MenuPanel'), HELD_LOAD_SECONDS);
    assert.equal(await builtAs(game.page), 'two');
    // The answers that come late still refresh the kept copy, as a whole.
    session.answerHeld();
    await logged(KEPT);
  });

  test('a page of the kept build takes a file the network holds back from the kept copy',
       {timeout: 90000}, async () => {
    session.hang([dataName]);
    const asked = session.nextAsked(dataName);
    await game.page.reload();
    await asked;
    await B.waitFor(game.page, (d) => B.shows(d, 'MenuPanel'), HELD_LOAD_SECONDS);
    assert.equal(await builtAs(game.page), 'three');
    session.answerHeld();
  });
});
