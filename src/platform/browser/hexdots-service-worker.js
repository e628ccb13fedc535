// Keeps the page's files for playing offline, and for a network that takes the connection but
// never answers. The network comes first, so a new build is picked up as soon as it is served;
// the kept copy answers when the network fails, or has kept the page waiting NETWORK_WAIT_MS.
//
// hexdots.js, hexdots.wasm and hexdots.data of two builds break the game, so the kept files are
// one build's (the build writes its files' names, each carrying its hash, into this worker, which
// keeps its own build only; a page naming other files is another build's, kept by that build's
// worker): a set is written whole from one page load's answers and only then marked complete,
// and the newest complete set is the kept one. A page answered from the kept set takes all its
// files from that set; a page answered by the network takes a kept file only while every file it
// has taken so far is byte for byte the kept one.
'use strict';
// The build writes the names it gave them (each with the build's hash) in place of these.
const FILES = ['index.html', 'hexdots-page.js', 'hexdots.js', 'hexdots.wasm', 'hexdots.data',
               'spark-md5.min.js', 'fonts/label.woff2', 'fonts/label-bold.woff2', 'icon.svg',
               'manifest.webmanifest'];
// A name carrying the build's hash names one content for good: the browser's own cache, which
// has it from the page's load, answers for it. Other files are asked again, with their ETag.
const HASHED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;
// The files a page load always asks for; once it has had them all, the rest are fetched and the
// set is kept.
const LOADED_LAST = ['hexdots.js', 'hexdots.wasm', 'hexdots.data'];
// Long enough for a slow network to start answering, short enough that a player on a network that
// never answers is not left looking at a blank page.
const NETWORK_WAIT_MS = 3000;
const SET_PREFIX = 'hexdots-set-';
const OLD_CACHE = 'hexdots';  // the kept copy of earlier versions, refreshed file by file
const COMPLETE = '.kept-set-complete';  // written last into a set

const address = (name) => new URL(name, self.registration.scope).href;
const PAGE_ADDRESSES = new Set([address('index.html')]);
// Whether a page names every file of this build that carries the build's hash.
function namesThisBuild(page) {
  const text = new TextDecoder().decode(page);
  return FILES.every((file) => !HASHED.test(file) || text.includes(file));
}
const FILE_ADDRESSES = new Set(FILES.map(address));
const COMPLETE_ADDRESS = address(COMPLETE);

// The kept file an address names, or null: the query is the game's options, not another file,
// and the folder's own address is its index.html.
function fileAddress(url) {
  const file = new URL(url);
  file.search = '';
  file.hash = '';
  if (file.href === address('./')) return address('index.html');
  return FILE_ADDRESSES.has(file.href) ? file.href : null;
}

const sameBytes = (a, b) => {
  if (a.byteLength !== b.byteLength) return false;
  const x = new Uint8Array(a), y = new Uint8Array(b);
  for (let i = 0; i < x.length; ++i)
    if (x[i] !== y[i]) return false;
  return true;
};
const delay = (ms) => new Promise((done) => setTimeout(done, ms));

// --- the sets ---
let setsBegun = 0;
// Names sort by when the set was begun.
const newSetName = () => SET_PREFIX + String(Date.now()).padStart(15, '0') + '-' +
                         String(++setsBegun).padStart(6, '0');

// The newest complete set's name, or null when nothing is kept.
async function keptSetName() {
  const names = (await caches.keys()).filter((name) => name.startsWith(SET_PREFIX));
  names.sort().reverse();
  for (const name of names)
    if (await (await caches.open(name)).match(COMPLETE_ADDRESS)) return name;
  return null;
}

async function keptFile(setName, url) {
  if (!setName) return null;
  const kept = await (await caches.open(setName)).match(url);
  return kept || null;
}

// Fetches the files the set lacks, and keeps it when it then holds them all.
async function completeSet(name, has) {
  const cache = await caches.open(name);
  for (const file of FILES) {
    if (has.has(address(file))) continue;
    const response = await fetch(address(file), {cache: HASHED.test(file) ? 'default' : 'no-cache'});
    if (!response.ok) throw new Error(`${file}: HTTP ${response.status}`);
    if (PAGE_ADDRESSES.has(address(file)) && !namesThisBuild(await response.clone().arrayBuffer()))
      throw new Error(`${file} is of another build now`);
    await cache.put(address(file), response);
  }
  await cache.put(COMPLETE_ADDRESS, new Response(''));
  await forgetOldSets();
  for (const client of await self.clients.matchAll({includeUncontrolled: true}))
    client.postMessage({hexdots: 'kept'});
}

// Deletes the sets older than the kept one that no open page reads or writes.
async function forgetOldSets() {
  const kept = await keptSetName();
  const used = new Set();
  for (const [id, page] of pages) {
    // A page still being navigated to has no client yet.
    if (page.asked && !(await self.clients.get(id))) pages.delete(id);
    else used.add(page.keptSet).add(page.stagingName);
  }
  for (const name of await caches.keys())
    if (name === OLD_CACHE || (name.startsWith(SET_PREFIX) && name < kept && !used.has(name)))
      await caches.delete(name);
}

// --- the pages ---
// A request's answer from the network, and the body of a good one, read once for keeping and
// comparing.
function fromNetwork(request) {
  const answered = fetch(request).then(
      (response) => ({response, copy: response.ok ? response.clone() : null}));
  const response = answered.then((a) => a.response);
  response.catch(() => {});  // a page answered from the kept set does not wait for it
  const body = answered.then(({copy}) => (copy ? copy.arrayBuffer() : null)).catch(() => null);
  return {response, body};
}

class Page {
  constructor(keptSet) {
    this.keptSet = keptSet;
    this.fromKeptSet = false;
    // false once the page has taken a file that differs from the kept one (or failed to get one).
    this.matchesKeptSet = Promise.resolve(keptSet !== null);
    this.stagingName = newSetName();
    this.staged = new Set();
    this.completing = false;
    this.ofAnotherBuild = false;
    this.asked = false;  // whether the page itself has asked for a file
  }

  answer(url, request, navigation) {
    const network = fromNetwork(request);
    const staged = this.stage(url, network).catch(notKept);
    const answer = this.fromKeptSet
        ? keptFile(this.keptSet, url).then((kept) => kept || network.response)
        : this.networkOrKept(url, network, navigation);
    return {answer, staged};
  }

  // The network's answer, or the kept file once the network has failed or kept the page waiting,
  // if the page may take it.
  networkOrKept(url, network, navigation) {
    const before = this.matchesKeptSet;
    let took;
    this.matchesKeptSet = new Promise((done) => took = done);
    const tookNetwork = async () => {
      const [body, kept] = await Promise.all([network.body, keptFile(this.keptSet, url)]);
      return Boolean(body && kept && (await before) && sameBytes(body, await kept.arrayBuffer()));
    };
    const first = Promise.race([network.response.then(() => 'answered', () => 'failed'),
                                delay(NETWORK_WAIT_MS).then(() => 'late')]);
    // A network that answers while the page may not take the kept file yet still serves it.
    const answers = network.response.then(() => null, () => new Promise(() => {}));
    return first.then(async (outcome) => {
      const mayTake = before.then((ok) => ok && keptFile(this.keptSet, url));
      const kept = outcome !== 'answered' && (await Promise.race([mayTake, answers]));
      if (!kept) {
        took(tookNetwork().catch(() => false));
        return network.response;
      }
      took(true);
      if (navigation) this.fromKeptSet = true;
      return kept;
    });
  }

  // A good answer from the network goes into this page's set; the set is kept once the page has
  // had the files it loads last.
  async stage(url, network) {
    const body = await network.body;
    if (!body || this.ofAnotherBuild) return;
    // A page of another build (newer, most likely) is kept by that build's own worker: this one
    // knows its own files only, and a set of some of each would not play.
    if (PAGE_ADDRESSES.has(url) && !namesThisBuild(body)) {
      this.ofAnotherBuild = true;
      return;
    }
    const {status, statusText, headers} = await network.response;
    // The body read is the decoded one: kept without the coding it came in.
    const kept = new Headers(headers);
    kept.delete('Content-Encoding');
    kept.delete('Content-Length');
    const cache = await caches.open(this.stagingName);
    await cache.put(url, new Response(body, {status, statusText, headers: kept}));
    this.staged.add(url);
    if (this.completing || !LOADED_LAST.every((file) => this.staged.has(address(file)))) return;
    this.completing = true;
    await completeSet(this.stagingName, this.staged);
  }
}

const pages = new Map();  // client id -> Page
const notKept = (e) => console.warn('Offline copy: this build is not kept: ' + e);

// Requests for anything but this build's files (the game's downloads, the feed's pictures) go
// straight to the network without waking the worker. A worker kept busy by them holds back a
// newer build's worker, which has asked to take over at once; and a page loaded in that moment,
// its request given to the old worker just as the old one is retired, is never answered by
// Chromium.
function routeOthersToNetwork(event) {
  if (!event.addRoutes || typeof URLPattern !== 'function') return Promise.resolve();
  const path = (name) => ({urlPattern: new URLPattern({pathname: new URL(address(name)).pathname,
                                                       search: '*', hash: '*'})});
  const ours = [...FILES.map(path), path('./')];
  // A browser that routes no `not` or `or` wakes the worker for everything, as before.
  return event.addRoutes({condition: {not: {or: ours}}, source: 'network'}).catch(() => {});
}

self.addEventListener('install', (event) => {
  const kept = completeSet(newSetName(), new Set());
  kept.catch(notKept);
  event.waitUntil(Promise.all([routeOthersToNetwork(event), kept]).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim().then(forgetOldSets));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = request.method === 'GET' ? fileAddress(request.url) : null;
  if (!url) return;
  const navigation = request.mode === 'navigate';
  const answered = (async () => {
    let page = pages.get(event.clientId);
    if (page) page.asked = true;
    if (navigation) {
      page = new Page(await keptSetName());
      if (event.resultingClientId) pages.set(event.resultingClientId, page);
    }
    // A page from before this worker took charge: what it has is not known, so the network alone.
    if (!page) return {answer: fetch(request), staged: null};
    return page.answer(url, request, navigation);
  })();
  event.respondWith(answered.then(({answer}) => answer));
  event.waitUntil(answered.then(({staged}) => staged));
});
