// Once loaded, the page plays with no network: the service worker's copy serves the reload,
// and a promotion feed that cannot be reached is a log line, not a fault.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';

import * as B from './browser.mjs';

describe('the game offline', {skip: B.findChromium() ? false : 'no Chromium'}, () => {
  let session;
  before(async () => {
    session = await B.openBrowser();
  });
  after(async () => {
    await session?.close();
  });

  test('a reload with no network and no server opens the menu and plays', {timeout: 90000},
       async () => {
    const {page, errors, lines} = await B.openGame(session);
    await B.controlled(page);
    await session.goOffline(page);
    // What the reloaded page says, from its first line on.
    page.on('framenavigated', (frame) => {
      if (frame !== page.mainFrame()) return;
      lines.length = 0;
      errors.length = 0;
    });
    await page.reload();
    await B.waitFor(page, (d) => B.shows(d, 'MenuPanel'));
    await B.tap(page, 'MenuPanel/OnStart');
    let d = await B.waitFor(page, (d) => B.boardDots(d).length === 2);
    await B.drag(page, d, B.tutorialChain(B.boardDots(d)));
    d = await B.waitFor(page, (d) => B.boardDots(d).length === 3);
    assert.ok(B.shows(d, 'GamePanel'), 'the next tutorial board is played');

    const feed = /^\[I\] AppInfo: Could not reach https:\/\/service\.test\/.*app_link/;
    assert.equal(lines.filter((line) => feed.test(line)).length, 1, 'one line for the feed');
    // The browser's own line for each failed request is all that is said in red.
    assert.deepEqual(errors.filter((line) => !line.includes('net::ERR_INTERNET_DISCONNECTED')), []);
  });
});
