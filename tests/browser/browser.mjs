// What the browser tests share: Debian's Chromium found on PATH (or HEXDOTS_CHROMIUM),
// driven by puppeteer-core with a phone's touch screen, against build-web/site served on
// loopback; and helpers that read the game's `dump` and touch the canvas like a finger.
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {basename, join} from 'node:path';

const root = new URL('../../', import.meta.url).pathname;
const require = createRequire(join(root, 'web/package.json'));
const puppeteer = require('puppeteer-core');
const {serve} = await import(join(root, 'web/serve.mjs'));

export const PHONE = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// The maker's web service, answered by the tests from the sample feed the build makes.
export const SERVICE = 'https://service.test';
export const OPTIONS =
    `?seed=7&ads=nofill&clock=2026-06-01T12:00:00&web-service=${encodeURIComponent(SERVICE)}`;
const sampleFeed = join(root, 'build/sample_feed');

// Answers the page's requests to the service: the feed (its "{base}" made the service's
// address), its icons, and the registration; none while the session is offline. Anything
// else goes to the page's own server.
async function answerService(page, session) {
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    if (!url.startsWith(SERVICE + '/')) {
      request.continue();
      return;
    }
    if (session.offline) {
      request.abort('internetdisconnected');
      return;
    }
    const path = new URL(url).pathname;
    const headers = {'Access-Control-Allow-Origin': '*'};
    if (path.startsWith('/quillmarsh/service/app_link/')) {
      const feed = readFileSync(join(sampleFeed, 'feed.json'), 'utf8').replaceAll('{base}', SERVICE);
      request.respond({status: 200, contentType: 'application/json', headers, body: feed});
    } else if (path.startsWith('/pictures/')) {
      const file = join(sampleFeed, 'icons', basename(path));
      if (existsSync(file))
        request.respond({status: 200, contentType: 'image/png', headers, body: readFileSync(file)});
      else
        request.respond({status: 404, headers, body: 'Not found'});
    } else {
      request.respond({status: 200, contentType: 'application/json', headers,
                       body: '{"status":"ok"}'});
    }
  });
}

export function findChromium() {
  if (process.env.HEXDOTS_CHROMIUM) return process.env.HEXDOTS_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], {encoding: 'utf8'}).trim();
    } catch (e) {
      // not this one
    }
  }
  return null;
}

// Notes each answer's file, status and body bytes as they go out.
function count(served, name, response) {
  const entry = {name, status: 0, bytes: 0, encoding: null};
  served.push(entry);
  const {write, end, writeHead} = response;
  response.writeHead = function (status, ...rest) {
    const headers = rest.find((r) => r && typeof r === 'object') || {};
    entry.encoding = headers['Content-Encoding'] || null;
    return writeHead.call(this, status, ...rest);
  };
  const add = (chunk) => {
    if (chunk && typeof chunk !== 'function') entry.bytes += Buffer.byteLength(chunk);
  };
  response.write = function (chunk, ...rest) {
    add(chunk);
    return write.call(this, chunk, ...rest);
  };
  response.end = function (chunk, ...rest) {
    add(chunk);
    entry.status = response.statusCode;
    return end.call(this, chunk, ...rest);
  };
}

// The page's server as a test steers it: a file served changed, and requests taken but held
// unanswered, as on a network that accepts the connection and never answers.
function steer(server) {
  const serveFile = server.listeners('request')[0];
  server.removeAllListeners('request');
  const steering = {changed: new Map(), holds: () => false, held: [], waiters: [], served: []};
  const answer = (name, request, response) => {
    const changed = steering.changed.get(name);
    if (changed) response.writeHead(200, changed.headers).end(changed.body);
    else serveFile(request, response);
  };
  server.on('request', (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).slice(1);
    count(steering.served, name, response);
    for (const waiter of steering.waiters.filter((w) => w.file === name)) waiter.done();
    steering.waiters = steering.waiters.filter((w) => w.file !== name);
    if (steering.holds(name)) steering.held.push([name, request, response]);
    else answer(name, request, response);
  });
  return {
    // Every answer so far: {name, status, bytes, encoding}.
    served: steering.served,
    // Serves `body` for the file `name` until serveAsBuilt().
    serveChanged(name, body, type = 'text/javascript; charset=utf-8') {
      const headers = {'Content-Type': type, 'Cache-Control': 'no-cache'};
      steering.changed.set(name, {body, headers});
    },
    serveAsBuilt() {
      steering.changed.clear();
    },
    // Holds every request, or those for the files named (a list, or a test of the name), until
    // answerHeld().
    hang(names = null) {
      steering.holds = typeof names === 'function' ? names
                                                   : (name) => !names || names.includes(name);
    },
    heldCount() {
      return steering.held.length;
    },
    answerHeld() {
      steering.holds = () => false;
      for (const [name, request, response] of steering.held.splice(0))
        answer(name, request, response);
    },
    // Answers what is held with an error, and holds nothing more.
    failHeld() {
      steering.holds = () => false;
      for (const [, , response] of steering.held.splice(0)) response.writeHead(503).end();
    },
    // Resolves when the server is next asked for the file `name`.
    nextAsked(name) {
      return new Promise((done) => steering.waiters.push({file: name, done}));
    },
    dropHeld() {
      for (const [, , response] of steering.held.splice(0)) response.destroy();
    },
  };
}

// A browser with a fresh profile and the page's server, both stopped by close();
// goOffline() stops the server and cuts the pages off the network.
export async function openBrowser() {
  const server = await serve(process.env.HEXDOTS_SITE || join(root, 'build-web/site'), 0,
                             {feed: sampleFeed});
  const steering = steer(server);
  const profile = mkdtempSync(join(tmpdir(), 'hexdots-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox refuses to start as root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, args,
                                          userDataDir: profile, defaultViewport: PHONE});
  const address = `http://127.0.0.1:${server.address().port}/`;
  const stopServer = () => new Promise((done) => server.close(done));
  let stopped = null;
  return {
    ...steering,
    browser,
    address,
    offline: false,
    async goOffline(page) {
      this.offline = true;
      await page.setOfflineMode(true);
      stopped = stopServer();
      server.closeAllConnections();
      await stopped;
    },
    async close() {
      await browser.close();
      steering.dropHeld();
      await (stopped || stopServer());
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

// A page of the game that keeps every console error and page fault it sees, every line of the
// game's log, every request that failed or was answered with an error, and every answer.
// `viewport` and `insets` (a phone's safe area, CSS pixels) are the screen it opens on.
// `beforeLoad` runs in the page before its own scripts.
export async function openGame(session, query = OPTIONS,
                               {viewport = PHONE, insets = null, beforeLoad = null} = {}) {
  const page = await session.browser.newPage();
  const errors = [], lines = [], failed = [], answers = [];
  // What happened when, in ms from the page's opening: requests asked, answered and failed,
  // navigations, the service worker taking charge, the game's lines; for failure messages.
  const opened = Date.now(), timeline = [];
  const note = (what) => timeline.push(`${Date.now() - opened} ${what}`.slice(0, 200));
  page.on('console', (m) => {
    lines.push(m.text());
    note(`log ${m.text()}`);
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('request', (r) => note(`asked ${r.resourceType()} ${r.url()}`));
  page.on('requestfinished', (r) => note(`answered ${r.url()}`));
  page.on('framenavigated', (f) => note(`navigated ${f.url()}`));
  page.on('requestfailed', (r) => {
    note(`FAILED ${r.url()}: ${r.failure()?.errorText}`);
    failed.push(`${r.url()}: ${r.failure()?.errorText}`);
  });
  page.on('response', (r) => {
    answers.push(r);
    if (r.status() >= 400) failed.push(`${r.url()}: HTTP ${r.status()}`);
  });
  await page.exposeFunction('hexdotsNoteTakeover', () => note('the service worker took charge'));
  await page.evaluateOnNewDocument(() => navigator.serviceWorker?.addEventListener(
      'controllerchange', () => window.hexdotsNoteTakeover()));
  if (viewport !== PHONE) await page.setViewport(viewport);
  if (insets) await setSafeArea(page, insets);
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  // Only a page sent to the test's service needs its requests answered here.
  if (query.includes('web-service=')) await answerService(page, session);
  await page.goto(session.address + 'index.html' + query);
  await waitFor(page, (d) => shows(d, 'MenuPanel'));
  return {page, errors, lines, failed, answers, timeline};
}

// The phone's safe area (notch, rounded corners, home bar) as env(safe-area-inset-*) gives it.
// The override lasts as long as the session that set it: one session a page.
const safeAreaSessions = new WeakMap();
export async function setSafeArea(page, {top = 0, right = 0, bottom = 0, left = 0}) {
  if (!safeAreaSessions.has(page)) safeAreaSessions.set(page, await page.createCDPSession());
  await safeAreaSessions.get(page).send('Emulation.setSafeAreaInsetsOverride',
                                        {insets: {top, right, bottom, left}});
}

// Turns the phone: the new viewport and its safe area, then the page's resize.
export async function turn(page, viewport, insets) {
  await setSafeArea(page, insets);
  await page.setViewport(viewport);
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
}

// Resolves once the service worker has taken charge of the page.
export const controlled = (page) => page.evaluate(async () => {
  const workers = navigator.serviceWorker;
  if (!workers.controller)
    await new Promise((taken) => workers.addEventListener('controllerchange', taken));
});

export const dump = (page) => page.evaluate(() => window.hexdots.dump());
export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Dumps until `test` holds (or gives up after `seconds`); returns the last dump.
export async function waitFor(page, test, seconds = 15) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    let d = null;
    try {
      d = await dump(page);
    } catch (e) {
      // the game is not running yet
    }
    if (d && test(d)) return d;
    if (Date.now() > end) throw new Error('timed out waiting on the game');
    await sleep(100);
  }
}

export function find(d, name) {
  return d.objects.find((o) => o.active && (o.path === name || o.path.endsWith('/' + name)));
}
export const shows = (d, name) => find(d, name) !== undefined;

// The dots on the board with the value written on each, as the desktop playthrough reads them.
export function boardDots(d) {
  const dots = [];
  d.objects.forEach((o, i) => {
    if (!o.active || !o.path.endsWith('/dots/dot')) return;
    let label = '';
    for (let j = i + 1; j < d.objects.length && d.objects[j].path.startsWith(o.path + '/'); ++j)
      if ('text' in d.objects[j]) label = d.objects[j].text;
    dots.push({x: o.center[0], y: o.center[1], label});
  });
  return dots;
}

// The tutorial shows only the chain: a column read top down, or a row left to right.
export function tutorialChain(dots) {
  const oneColumn = dots.every((d) => Math.abs(d.x - dots[0].x) < 1);
  return [...dots].sort((a, b) => (oneColumn ? b.y - a.y : a.x - b.x));
}

// Canvas units (from the screen's bottom-left) to the page's CSS pixels.
export async function toPage(page, d, point) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('game').getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  const screen = d.screen || d.canvas;  // builds before the whole-screen canvas had no "screen"
  return {x: r.left + point.x / screen[0] * r.width,
          y: r.top + (1 - point.y / screen[1]) * r.height};
}

// An object's rectangle in the page's CSS pixels, from the top-left.
export function boxOnPage(d, o, viewport) {
  const k = viewport.width / d.screen[0];
  return {left: (o.center[0] - o.size[0] / 2) * k, right: (o.center[0] + o.size[0] / 2) * k,
          top: viewport.height - (o.center[1] + o.size[1] / 2) * k,
          bottom: viewport.height - (o.center[1] - o.size[1] / 2) * k};
}

// Drags one finger through these points, a tenth of a second a step, as real touch events.
export async function drag(page, d, points) {
  const at = [];
  for (const p of points) at.push(await toPage(page, d, p));
  await page.touchscreen.touchStart(at[0].x, at[0].y);
  for (const p of at.slice(1)) {
    await sleep(100);
    await page.touchscreen.touchMove(p.x, p.y);
  }
  await sleep(100);
  await page.touchscreen.touchEnd();
}

export async function tap(page, name) {
  const d = await dump(page);
  const o = find(d, name);
  if (!o) throw new Error(`${name} is not on screen`);
  await drag(page, d, [{x: o.center[0], y: o.center[1]}]);
}
