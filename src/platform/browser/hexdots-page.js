// The page around the game: one canvas over the whole viewport at the device's
// pixel ratio, with the room the game lays itself out in (the safe area; in
// landscape the portrait layout at the viewport's height); drawing the frames
// the game sends (see CanvasList.h) and handing over from the splash the page
// painted itself; pointer events, Escape and the browser's back as the game's
// input; pausing when the page is hidden; Web Audio; localStorage; and
// `window.hexdots`, the entry point for scripted runs.
'use strict';

const OP_CLIP = 1, OP_NO_CLIP = 2, OP_RECT = 3, OP_PICTURE = 4, OP_SHAPE_BEGIN = 5,
      OP_SHAPE_END = 6, OP_LABEL = 7;
const EVENT_DOWN = 1, EVENT_MOVE = 2, EVENT_UP = 3, EVENT_CANCEL = 4, EVENT_BACK = 5;
// The desktop's label fonts, declared by the page; glyphs they lack come from the browser's own
// fonts, as every phone has fonts for every script (the desktop ships a fallback font instead).
const FONTS = ['HexDotsLabel', 'HexDotsLabelBold'];
// The layout's width over its height before the phone was first seen upright: the reference's.
const REFERENCE_ASPECT = 9 / 16;
const TINTS_PER_PICTURE = 48;  // tints tween through many values; keep the recent ones
// Pictures made at the size they are drawn at: the bytes they may hold together, and how
// often the ones no longer drawn are let go.
const PREPARED_BYTES = 48 * 1024 * 1024;
const SWEEP_FRAMES = 120;
const FRAMES_KEPT = 1200;
// Making a copy costs a draw at its size: a frame spends at most this long (ms) on it, and the
// pictures beyond are drawn straight this once and made in the frames after. A screen that
// comes whole (the menu after the splash) would otherwise make every copy in one long frame.
const PREPARING_MS_PER_FRAME = 3;
// Nor does a frame that has already worked this long (ms) make more than one.
const BUSY_FRAME_MS = 8;
// A copy this many pixels or more of a picture from the page's files (a background) is scaled by
// the browser off the page's thread, from the file's bytes; meanwhile, and in a frame where its
// size is new, it is drawn straight with the quicker smoothing.
const SCALED_AWAY_PIXELS = 512 * 512;

function colour(r, g, b, a) {
  return `rgba(${Math.round(r * 255)},${Math.round(g * 255)},${Math.round(b * 255)},${a})`;
}

// Sound through Web Audio. Browsers start it only inside a user gesture, so
// the context is made by the first touch or key; sounds asked for before that
// are not heard (the game keeps their time all the same). A compressed clip (MP3)
// is decoded by the browser on its first playing, which then starts as far in as
// the time the decoding took.
class Sound {
  constructor() {
    this.context = null;
    this.clips = new Map();
    this.voices = new Map();
    this.waiting = new Map();  // voice -> clip id, for voices whose clip is being decoded
  }
  unlock() {
    if (!this.context) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      this.context = new Context();
    }
    if (this.context.state === 'suspended') this.context.resume().catch(() => {});
  }
  addClip(id, pcm, frequency, channels, sampleFormat) {
    this.clips.set(id, {pcm, frequency, channels, sampleFormat, buffer: null});
  }
  addFile(id, file) {
    this.clips.set(id, {file, buffer: null, decoding: false, asked: new Map()});
  }
  buffer(clip) {
    if (clip.buffer) return clip.buffer;
    const bits = clip.sampleFormat & 0xff, frameBytes = clip.channels * bits / 8;
    const frames = Math.floor(clip.pcm.length / frameBytes);
    if (frames <= 0) return null;
    const view = new DataView(clip.pcm.buffer, clip.pcm.byteOffset, clip.pcm.byteLength);
    const read = {
      0x0008: (at) => (view.getUint8(at) - 128) / 128,
      0x8010: (at) => view.getInt16(at, true) / 32768,
      0x8020: (at) => view.getInt32(at, true) / 2147483648,
      0x8120: (at) => view.getFloat32(at, true),
    }[clip.sampleFormat];
    if (!read) return null;
    const buffer = this.context.createBuffer(clip.channels, frames, clip.frequency);
    for (let c = 0; c < clip.channels; ++c) {
      const samples = buffer.getChannelData(c);
      for (let i = 0; i < frames; ++i) samples[i] = read(i * frameBytes + c * bits / 8);
    }
    clip.buffer = buffer;
    clip.pcm = null;  // decoded once; the bytes are no longer needed
    return buffer;
  }
  // The callback form: older Safari's decodeAudioData returns no promise.
  decode(id, clip) {
    if (clip.decoding) return;
    clip.decoding = true;
    const done = (buffer) => {
      clip.buffer = buffer;
      clip.file = null;
      for (const [voice, asked] of clip.asked) {
        this.waiting.delete(voice);
        this.start(voice, buffer, asked.offset + this.context.currentTime - asked.at);
      }
      clip.asked.clear();
    };
    const failed = () => {
      console.error(`Sound: the browser cannot decode clip ${id}`);
      clip.file = null;  // heard no more
      for (const voice of clip.asked.keys()) this.waiting.delete(voice);
      clip.asked.clear();
    };
    this.context.decodeAudioData(clip.file.buffer, done, failed);
  }
  play(voice, clipId, offset) {
    const clip = this.clips.get(clipId);
    if (!clip || !this.context || this.context.state !== 'running') return;
    if (clip.file) {
      clip.asked.set(voice, {offset, at: this.context.currentTime});
      this.waiting.set(voice, clipId);
      this.decode(clipId, clip);
      return;
    }
    const buffer = clip.buffer || (clip.pcm ? this.buffer(clip) : null);
    if (buffer) this.start(voice, buffer, offset);
  }
  start(voice, buffer, offset) {
    if (offset >= buffer.duration) return;
    const source = this.context.createBufferSource();
    source.buffer = buffer;
    source.connect(this.context.destination);
    source.onended = () => {
      if (this.voices.get(voice) === source) this.voices.delete(voice);
    };
    this.voices.set(voice, source);
    source.start(0, offset);
  }
  stop(voice) {
    const waitingFor = this.waiting.get(voice);
    if (waitingFor !== undefined) {
      this.clips.get(waitingFor)?.asked.delete(voice);
      this.waiting.delete(voice);
    }
    const source = this.voices.get(voice);
    if (!source) return;
    this.voices.delete(voice);
    try {
      source.stop();
    } catch (e) {
      // already ended
    }
  }
}

// How long a starting page waits for another tab of the game to let go of the storage.
const WRITER_WAIT_MS = 1500;

// localStorage, or nothing where the browser refuses it (private modes, blocked storage).
class Storage {
  constructor() {
    try {
      this.store = window.localStorage;
      this.store.getItem('hexdots:');
    } catch (e) {
      this.store = null;
    }
    this.writer = true;
  }
  // One writer among the game's tabs: the first to start holds a Web Lock for its whole life
  // (the browser lets go when the tab closes or dies); a later tab reads and writes nothing.
  // The wait lets a reloaded page take over from the one it replaces. Where the browser has
  // no Web Locks, every tab writes, as before.
  claimWriter() {
    if (!this.store || !navigator.locks) return Promise.resolve();
    const waiting = new AbortController();
    const timer = setTimeout(() => waiting.abort(), WRITER_WAIT_MS);
    return new Promise((settled) => {
      navigator.locks.request('hexdots-store', {signal: waiting.signal}, () => {
        clearTimeout(timer);
        settled();
        return new Promise(() => {});  // held until the page goes
      }).catch(() => {
        this.writer = false;
        settled();
      });
    });
  }
  readAll(prefix) {
    if (!this.store) return null;
    try {
      const items = {};
      for (let i = 0; i < this.store.length; ++i) {
        const name = this.store.key(i);
        if (name !== null && name.startsWith(prefix)) items[name] = this.store.getItem(name);
      }
      return JSON.stringify(items);
    } catch (e) {
      return null;
    }
  }
  write(name, value) {
    if (!this.store) return 2;
    try {
      this.store.setItem(name, value);
      return 0;
    } catch (e) {
      return 1;  // full (QuotaExceededError) or refused
    }
  }
  remove(name) {
    if (!this.store) return 2;
    try {
      this.store.removeItem(name);
      return 0;
    } catch (e) {
      return 1;
    }
  }
}

// A phone's cues: vibration, the screen kept on while a game runs, and the live region a screen
// reader reads out.
class PhoneCues {
  constructor() {
    this.screenOn = false;
    this.lock = null;
    this.asking = false;
    this.spoken = document.getElementById('spoken');
    document.addEventListener('visibilitychange', () => this.applyScreenOn());
  }
  canVibrate() {
    return typeof navigator.vibrate === 'function';
  }
  vibrate(milliseconds) {
    if (!this.canVibrate()) return;
    try {
      navigator.vibrate(milliseconds);
    } catch (e) {
      // refused: no cue
    }
  }
  keepScreenOn(on) {
    this.screenOn = on;
    this.applyScreenOn();
  }
  // The lock is held while it is wanted and the page is seen: let go when hidden (the browser
  // would drop it anyway) and asked for again on the way back.
  applyScreenOn() {
    const want = this.screenOn && document.visibilityState === 'visible';
    if (!want && this.lock) {
      const lock = this.lock;
      this.lock = null;
      lock.release().catch(() => {});
      return;
    }
    if (!want || this.lock || this.asking || !navigator.wakeLock) return;
    this.asking = true;
    navigator.wakeLock.request('screen').then((lock) => {
      this.asking = false;
      this.lock = lock;
      lock.addEventListener('release', () => {
        if (this.lock === lock) this.lock = null;
      });
      this.applyScreenOn();  // no longer wanted meanwhile: let go at once
    }, (e) => {
      this.asking = false;
      console.log('Screen wake lock: the browser refused it: ' + e.message);
    });
  }
  announce(text) {
    if (this.spoken && this.spoken.textContent !== text) this.spoken.textContent = text;
  }
}

// Web requests through fetch, with the game's limits; see FetchTransport.h. As on the desktop,
// six run at once per host and the others wait their turn: a burst of downloads (the promotion
// grid's icons) starts a few at a time as answers come, not in one long task of the page.
const REQUESTS_PER_HOST = 6;

class Requests {
  constructor() {
    this.running = new Map();  // id -> {abort, timer, host, launch}, waiting ones included
    this.waiting = [];         // ids in the order they were asked
    this.ended = [];
    this.results = new Map();
  }
  static host(url) {
    try {
      return new URL(url).host;
    } catch (e) {
      return '';
    }
  }
  start(id, url, form, totalTimeoutMs, maxBodyBytes) {
    const abort = new AbortController();
    // The time limit counts from the asking, the wait for a turn included.
    const timer = setTimeout(() => {
      abort.abort();
      this.launch(id);  // a waiting one ends at once, as timed out
    }, totalTimeoutMs);
    const init = {signal: abort.signal, redirect: 'follow', credentials: 'omit', cache: 'no-store'};
    if (form) {
      init.method = 'POST';
      init.body = new URLSearchParams(form);  // application/x-www-form-urlencoded, in order
    }
    const launch = () => this.fetch(url, init, maxBodyBytes, abort).then((result) => {
      const run = this.running.get(id);
      if (!run || run.abort !== abort) return;  // cancelled
      clearTimeout(run.timer);
      this.running.delete(id);
      this.results.set(id, result);
      this.ended.push(id);
      this.launchWaiting();
    });
    this.running.set(id, {abort, timer, host: Requests.host(url), launch, started: false});
    this.waiting.push(id);
    this.launchSoon();
  }
  // The browser's fetch costs the page's thread a moment each: the requests a frame asked for go
  // out in a task of their own after it.
  launchSoon() {
    if (this.launching) return;
    this.launching = true;
    setTimeout(() => {
      this.launching = false;
      this.launchWaiting();
    }, 0);
  }
  // Starts the waiting requests whose host has a turn free.
  launchWaiting() {
    const busy = new Map();
    for (const run of this.running.values())
      if (run.started) busy.set(run.host, (busy.get(run.host) || 0) + 1);
    for (const id of [...this.waiting]) {
      const host = this.running.get(id).host;
      if ((busy.get(host) || 0) >= REQUESTS_PER_HOST) continue;
      busy.set(host, (busy.get(host) || 0) + 1);
      this.launch(id);
    }
  }
  launch(id) {
    const at = this.waiting.indexOf(id);
    if (at < 0) return;
    this.waiting.splice(at, 1);
    const run = this.running.get(id);
    run.started = true;
    run.launch();
  }
  async fetch(url, init, maxBodyBytes, abort) {
    const failed = (error) => ({status: 0, networkError: true, error, body: new Uint8Array(0)});
    let response;
    try {
      response = await fetch(url, init);
    } catch (e) {
      return failed(abort.signal.aborted ? 'Timeout was reached'
                                         : `Could not reach ${url}: ${e.message}`);
    }
    if (new URL(response.url).protocol !== 'https:' && !Requests.loopbackOwnOrigin(response.url))
      return failed('Redirected to a plain-http address: ' + response.url);
    const status = response.status;
    const error = status >= 400 ? `HTTP error ${status} ${response.statusText}`.trim() : '';
    if (response.type === 'basic') {
      // From the page's own origin, which serves the game itself, the body is taken whole: one
      // read as a stream is let go by the browser before the load has ended, which its tools then
      // list as a cancelled request.
      let body;
      try {
        body = new Uint8Array(await response.arrayBuffer());
      } catch (e) {
        return failed(abort.signal.aborted ? 'Timeout was reached' : 'Answer cut short: ' + e.message);
      }
      return body.length > maxBodyBytes ? failed(`Answer larger than ${maxBodyBytes} bytes`)
                                        : {status, networkError: false, error, body};
    }
    const parts = [];
    let size = 0;
    try {
      const reader = response.body.getReader();
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        size += value.length;
        if (size > maxBodyBytes) {
          abort.abort();
          return failed(`Answer larger than ${maxBodyBytes} bytes`);
        }
        parts.push(value);
      }
    } catch (e) {
      return failed(abort.signal.aborted ? 'Timeout was reached' : 'Answer cut short: ' + e.message);
    }
    const body = new Uint8Array(size);
    parts.reduce((at, part) => (body.set(part, at), at + part.length), 0);
    return {status, networkError: false, error, body};
  }
  // Plain http only from a loopback page to its own origin (see FetchTransport.h).
  static loopbackOwnOrigin(url) {
    const page = new URL(location.href);
    const loopback = ['127.0.0.1', 'localhost', '[::1]'].includes(page.hostname);
    return page.protocol === 'http:' && loopback && new URL(url).origin === page.origin;
  }
  cancel(id) {
    const run = this.running.get(id);
    if (run) {
      clearTimeout(run.timer);
      run.abort.abort();
      this.running.delete(id);
      const at = this.waiting.indexOf(id);
      if (at >= 0) this.waiting.splice(at, 1);
      else this.launchSoon();
    }
    this.results.delete(id);
  }
  nextDone() {
    while (this.ended.length) {
      const id = this.ended.shift();
      if (this.results.has(id)) return id;
    }
    return 0;
  }
  take(id) {
    const result = this.results.get(id);
    this.results.delete(id);
    return result || {status: 0, networkError: true, error: 'Request lost', body: new Uint8Array(0)};
  }
}

// A downloaded picture's pixels at the size it is drawn at: decoded and scaled by the browser,
// drawn on a canvas and read back. Where the browser has workers with OffscreenCanvas all of it
// runs in a worker of the page, away from the game's frames.
const PICTURE_WORKER = `
onmessage = async (e) => {
  const {id, bytes, width, height} = e.data;
  try {
    const rgba = await pixels(bytes, width, height);
    postMessage({id, rgba}, [rgba.buffer]);
  } catch (error) {
    postMessage({id, rgba: null});
  }
};
${pixels.toString()}`;

async function pixels(bytes, width, height) {
  const bitmap = await createImageBitmap(new Blob([bytes]), {
    resizeWidth: width, resizeHeight: height, resizeQuality: 'high', premultiplyAlpha: 'none'});
  const canvas = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(width, height)
                                                       : document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const c = canvas.getContext('2d');
  c.drawImage(bitmap, 0, 0);
  bitmap.close();
  return c.getImageData(0, 0, width, height).data;
}

// Downloaded pictures, decoded away from the page's own work; the game has checked their kind
// and size before they come here.
class Pictures {
  constructor() {
    this.ended = [];
    this.results = new Map();
    this.inWorker = new Map();  // id -> what was asked, until the worker answers
    this.worker = null;
    if (typeof Worker !== 'function' || typeof OffscreenCanvas !== 'function') return;
    try {
      const code = URL.createObjectURL(new Blob([PICTURE_WORKER], {type: 'text/javascript'}));
      this.worker = new Worker(code);
      this.worker.onmessage = (e) => {
        if (!this.inWorker.delete(e.data.id)) return;
        this.answer(e.data.id, e.data.rgba);
      };
      this.worker.onerror = () => this.withoutWorker();
    } catch (e) {
      this.worker = null;
    }
  }
  decode(id, bytes, width, height) {
    if (this.worker) {
      this.inWorker.set(id, {bytes: bytes.slice(), width, height});  // kept for a worker that fails
      this.worker.postMessage({id, bytes, width, height}, [bytes.buffer]);
      return;
    }
    pixels(bytes, width, height).then((rgba) => this.answer(id, rgba), () => this.answer(id, null));
  }
  // A worker that cannot run: what it was given is decoded here.
  withoutWorker() {
    console.log('Pictures: decoded on the page, its worker cannot run');
    this.worker = null;
    const asked = [...this.inWorker];
    this.inWorker.clear();
    for (const [id, {bytes, width, height}] of asked) this.decode(id, bytes, width, height);
  }
  answer(id, rgba) {
    this.end(id, rgba ? {rgba, error: ''}
                      : {rgba: null, error: 'Broken picture: the browser cannot decode it'});
  }
  end(id, result) {
    this.results.set(id, result);
    this.ended.push(id);
  }
  nextDone() {
    return this.ended.length ? this.ended.shift() : 0;
  }
  take(id) {
    const result = this.results.get(id);
    this.results.delete(id);
    return result || {rgba: null, error: 'Picture lost'};
  }
}

class HexDotsPage {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d', {alpha: false});
    this.sound = new Sound();
    this.storage = new Storage();
    this.requests = new Requests();
    this.pictures = new Pictures();
    this.cues = new PhoneCues();
    this.sprites = new Map();
    this.frameNumber = 0;
    this.preparedBytes = 0;
    this.preparingMs = 0;  // spent this frame making copies
    this.texts = new Map();
    this.events = [];
    this.pointersDown = new Set();
    this.changed = true;
    this.module = null;
    this.outputWaiters = [];
    this.output = [];
    this.frames = {work: new Float64Array(FRAMES_KEPT), gap: new Float64Array(FRAMES_KEPT),
                   count: 0, last: 0, started: 0};
    this.firstDrawn = null;
    this.handedOver = null;
    this.uprightAspect = REFERENCE_ASPECT;
    this.insets = [0, 0, 0, 0];
    this.measure = document.createElement('canvas').getContext('2d');
    this.fit();
    this.listen();
    this.timeFrames();
  }

  // The address's query as command-line options: ?seed=7&no-splash -> --seed 7 --no-splash.
  static argumentsFromAddress(search) {
    const args = [];
    for (const [key, value] of new URLSearchParams(search)) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    return args;
  }

  loadFonts() {
    return Promise.all(FONTS.map((name) => document.fonts.load(`16px ${name}`).then(
        (faces) => faces.length || console.error(`Text: cannot load the font ${name}`),
        (e) => console.error(`Text: cannot load the font ${name}: ${e}`))));
  }

  started(module) {
    this.module = module;
    window.hexdots.module = module;
  }

  // --- the canvas ---
  // The browser's safe-area insets in CSS pixels, as the page's probe element is padded by them.
  static safeArea() {
    const probe = document.getElementById('safe-area');
    const style = probe ? getComputedStyle(probe) : null;
    const px = (side) => (style ? parseFloat(style['padding' + side]) || 0 : 0);
    return {left: px('Left'), top: px('Top'), right: px('Right'), bottom: px('Bottom')};
  }
  // The room the game's layout takes in a viewport, in CSS pixels: upright, the safe area; turned,
  // the layout it had upright at the safe area's height, centred, so the board stays the same.
  static room(width, height, inset, uprightAspect) {
    const safeWidth = Math.max(1, width - inset.left - inset.right);
    const safeHeight = Math.max(1, height - inset.top - inset.bottom);
    if (width <= height)
      return {left: inset.left, top: inset.top, width: safeWidth, height: safeHeight};
    const roomHeight = Math.min(safeHeight, safeWidth / uprightAspect);
    const roomWidth = roomHeight * uprightAspect;
    return {left: inset.left + (safeWidth - roomWidth) / 2,
            top: inset.top + (safeHeight - roomHeight) / 2, width: roomWidth, height: roomHeight};
  }
  fit() {
    // The layout viewport: a pinch zoom outside play does not resize the game.
    const width = document.documentElement.clientWidth || window.innerWidth;
    const height = document.documentElement.clientHeight || window.innerHeight;
    const inset = HexDotsPage.safeArea();
    const room = HexDotsPage.room(width, height, inset, this.uprightAspect);
    if (width <= height) this.uprightAspect = room.width / room.height;
    const ratio = window.devicePixelRatio || 1;
    const style = this.canvas.style;
    style.width = width + 'px';
    style.height = height + 'px';
    const pixelsWide = Math.max(1, Math.round(width * ratio));
    const pixelsHigh = Math.max(1, Math.round(height * ratio));
    const sx = pixelsWide / width, sy = pixelsHigh / height;
    const insets = [room.left * sx, (height - room.top - room.height) * sy,
                    (width - room.left - room.width) * sx, room.top * sy];
    if (this.canvas.width !== pixelsWide || this.canvas.height !== pixelsHigh ||
        insets.some((v, k) => v !== this.insets[k])) {
      this.canvas.width = pixelsWide;
      this.canvas.height = pixelsHigh;
      this.insets = insets;
      this.changed = true;
    }
  }
  canvasSize() {
    return [this.canvas.width, this.canvas.height];
  }
  canvasInsets() {
    return this.insets;
  }
  takeChanged() {
    const changed = this.changed;
    this.changed = false;
    return changed;
  }

  // --- pictures ---
  loadSprite(id, path, bytes) {
    const sprite = {id, bitmap: null, tints: new Map(), prepared: new Map(), firstFrame: 0};
    this.sprites.set(id, sprite);
    if (!bytes) {
      console.error(`Sprite: cannot read ${path}`);
      return;
    }
    sprite.file = new Blob([bytes], {type: path.endsWith('.webp') ? 'image/webp' : 'image/png'});
    createImageBitmap(sprite.file)
        .then((bitmap) => {
          sprite.bitmap = bitmap;
          this.changed = true;
        })
        .catch(() => console.error(`Sprite: cannot decode ${path}`));
  }
  // A picture made at run time (a download), as RGBA rows from the top.
  loadPicture(id, rgba, width, height) {
    const sprite = {id, bitmap: null, tints: new Map(), prepared: new Map(), firstFrame: 0};
    this.sprites.set(id, sprite);
    createImageBitmap(new ImageData(new Uint8ClampedArray(rgba.buffer), width, height))
        .then((bitmap) => {
          if (this.sprites.get(id) !== sprite) return;  // dropped meanwhile
          sprite.bitmap = bitmap;
          this.changed = true;
        })
        .catch(() => console.error('Picture: the browser cannot take a downloaded picture'));
  }
  forgetSprite(id) {
    const sprite = this.sprites.get(id);
    if (!sprite) return;
    for (const list of sprite.prepared.values())
      for (const e of list)
        if (e.picture) this.letGo(e);
    this.sprites.delete(id);
  }
  // The picture multiplied by the tint, made once per tint as the desktop's textures are.
  tinted(sprite, tint) {
    if (tint === 0xffffff) return sprite.bitmap;
    let picture = sprite.tints.get(tint);
    if (picture) return picture;
    const bitmap = sprite.bitmap;
    picture = HexDotsPage.paint(bitmap.width, bitmap.height, tint,
                                (c) => c.drawImage(bitmap, 0, 0));
    if (sprite.tints.size >= TINTS_PER_PICTURE) sprite.tints.delete(sprite.tints.keys().next().value);
    sprite.tints.set(tint, picture);
    return picture;
  }
  // A new canvas of this size with `put` drawing the picture into it, multiplied by the tint
  // (0xRRGGBB) where it is not white.
  static paint(width, height, tint, put) {
    const picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    const c = picture.getContext('2d');
    c.imageSmoothingEnabled = true;
    c.imageSmoothingQuality = 'high';
    put(c);
    if (tint !== 0xffffff) {
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = '#' + tint.toString(16).padStart(6, '0');
      c.fillRect(0, 0, width, height);
      c.globalCompositeOperation = 'destination-in';
      put(c);
    }
    return picture;
  }

  // A picture drawn upright at a whole-pixel size is made once at that size, tinted,
  // and then copied: scaling it every frame is what costs (in software most of all).
  // As on the desktop, it is made in the first frame its picture is drawn at all, or once
  // it is asked for in two frames running, so a size that changes every frame (a pulse, a
  // glide in scale) is drawn directly instead.
  prepared(sprite, tint, sx, sy, sw, sh, width, height) {
    if (sprite.firstFrame === 0) sprite.firstFrame = this.frameNumber;
    const key = (width * 8192 + height) * 16777216 + tint;
    let list = sprite.prepared.get(key);
    if (!list) sprite.prepared.set(key, (list = []));
    let entry = null;
    for (const e of list)  // a loop, not find(): no closure made per picture per frame
      if (e.sx === sx && e.sy === sy && e.sw === sw && e.sh === sh) entry = e;
    if (!entry) {
      entry = {sx, sy, sw, sh, key, picture: null, used: this.frameNumber};
      list.push(entry);
      if (sprite.firstFrame !== this.frameNumber) {
        this.roughly = width * height >= SCALED_AWAY_PIXELS;
        return null;
      }
    }
    const running = entry.used >= this.frameNumber - 1;
    entry.used = this.frameNumber;
    if (entry.picture) return entry.picture;
    if (entry.scaling || (running && this.scaleAway(sprite, entry, tint, width, height))) {
      this.roughly = true;
      return null;
    }
    if (!running || this.preparingMs >= PREPARING_MS_PER_FRAME) return null;
    if (this.preparingMs > 0 && performance.now() - this.frames.started > BUSY_FRAME_MS) return null;
    const started = performance.now();
    const bitmap = sprite.bitmap;
    const put = (c) => c.drawImage(bitmap, sx, sy, sw, sh, 0, 0, width, height);
    entry.picture = HexDotsPage.paint(width, height, tint, put);
    this.preparedBytes += width * height * 4;
    this.preparingMs += performance.now() - started;
    return entry.picture;
  }
  // A large untinted copy of a whole number of the file's pixels is decoded and scaled by the
  // browser away from the page's thread; the frame after it lands draws it.
  scaleAway(sprite, entry, tint, width, height) {
    const {sx, sy, sw, sh} = entry;
    if (!sprite.file || entry.scaledHere || tint !== 0xffffff || width * height < SCALED_AWAY_PIXELS ||
        ![sx, sy, sw, sh].every(Number.isInteger))
      return false;
    entry.scaling = true;
    createImageBitmap(sprite.file, sx, sy, sw, sh,
                      {resizeWidth: width, resizeHeight: height, resizeQuality: 'high'})
        .then((picture) => {
          entry.scaling = false;
          if (this.sprites.get(sprite.id) !== sprite || !sprite.prepared.get(entry.key)?.includes(entry)) {
            picture.close();  // let go meanwhile
            return;
          }
          entry.picture = picture;
          this.preparedBytes += width * height * 4;
          this.changed = true;
        }, () => {
          entry.scaling = false;
          entry.scaledHere = true;  // the browser could not: made on the page's thread instead
        });
    return true;
  }
  // Lets go of what was not drawn lately, and beyond the budget of the oldest drawn first.
  sweepPrepared() {
    const kept = [];
    for (const sprite of this.sprites.values())
      for (const [key, list] of sprite.prepared) {
        for (let i = list.length - 1; i >= 0; --i) {
          const e = list[i];
          if (this.frameNumber - e.used <= SWEEP_FRAMES) {
            if (e.picture) kept.push(e);
            continue;
          }
          if (e.picture) this.letGo(e);
          list.splice(i, 1);
        }
        if (!list.length) sprite.prepared.delete(key);
      }
    kept.sort((a, b) => a.used - b.used);
    for (const e of kept) {
      if (this.preparedBytes <= PREPARED_BYTES) break;
      this.letGo(e);
    }
  }
  letGo(entry) {
    this.preparedBytes -= entry.picture.width * entry.picture.height * 4;
    if (entry.picture.close) entry.picture.close();  // a copy the browser scaled
    entry.picture = null;
  }
  // A picture op: upright and not mirrored, at a size of whole pixels, it is copied from its
  // prepared copy to whole pixels; anything else is drawn through the transform.
  drawPicture(c, sprite, v, i) {
    const a = v[i + 2], b = v[i + 3], cc = v[i + 4], d = v[i + 5], tx = v[i + 6], ty = v[i + 7];
    const sx = v[i + 8], sy = v[i + 9], sw = v[i + 10], sh = v[i + 11];
    const tint = (Math.round(v[i + 12] * 255) << 16) | (Math.round(v[i + 13] * 255) << 8) |
                 Math.round(v[i + 14] * 255);
    c.globalAlpha = Math.min(1, Math.max(0, v[i + 15]));
    if (b === 0 && cc === 0 && a > 0 && d > 0) {
      const x = Math.round(tx), y = Math.round(ty);
      const width = Math.round(tx + a) - x, height = Math.round(ty + d) - y;
      const picture = width > 0 && height > 0 && width <= 4096 && height <= 4096 &&
                      this.prepared(sprite, tint, sx, sy, sw, sh, width, height);
      if (picture) {
        c.setTransform(1, 0, 0, 1, 0, 0);
        c.drawImage(picture, x, y);
        c.globalAlpha = 1;
        return;
      }
    }
    c.setTransform(a, b, cc, d, tx, ty);
    // A large picture whose copy is on its way is drawn with the quicker smoothing meanwhile.
    if (this.roughly) c.imageSmoothingQuality = 'low';
    c.drawImage(this.tinted(sprite, tint), sx, sy, sw, sh, 0, 0, 1, 1);
    if (this.roughly) c.imageSmoothingQuality = 'high';
    this.roughly = false;
    c.globalAlpha = 1;
  }

  // --- type ---
  font(size, bold) {
    return bold ? `${size}px HexDotsLabelBold, sans-serif` : `${size}px HexDotsLabel, sans-serif`;
  }
  widest(lines) {
    return lines.reduce((w, line) => Math.max(w, line ? this.measure.measureText(line).width : 0), 0);
  }
  // Words wrap at the box's edge; a word wider than the box keeps its own line.
  wrap(text, boxWidth) {
    const lines = [];
    for (const paragraph of text.split('\n')) {
      let line = '';
      for (const word of paragraph.split(' ')) {
        const tried = line ? line + ' ' + word : word;
        if (line && this.measure.measureText(tried).width > boxWidth) {
          lines.push(line);
          line = word;
        } else {
          line = tried;
        }
      }
      lines.push(line);
    }
    return lines;
  }
  // The start of `line` that fits `room` with an ellipsis after it, found by halving.
  cut(line, room) {
    const characters = Array.from(line);
    let fits = 0, tooWide = characters.length;
    while (fits < tooWide) {
      const middle = Math.floor((fits + tooWide + 1) / 2);
      if (this.measure.measureText(characters.slice(0, middle).join('') + '\u2026').width <= room)
        fits = middle;
      else
        tooWide = middle - 1;
    }
    return characters.slice(0, fits).join('') + '\u2026';
  }
  // Lays a label out as the desktop's type library does and keeps it under `id`;
  // returns its box in pixels.
  layoutText(id, text, pixelSize, bold, bestFit, boxWidth, boxHeight, alignment, outline) {
    let size = pixelSize;
    const plain = text.split('\n');
    if (bestFit && boxWidth > 0) {
      // The largest size, not above the label's own, at which every line and its outline fit.
      const room = Math.max(1, boxWidth - 2 * outline);
      for (let tries = 0; tries < 8 && size > 1; ++tries) {
        this.measure.font = this.font(size, bold);
        const width = Math.ceil(this.widest(plain));
        if (width <= room) break;
        size = Math.max(1, Math.min(size - 1, Math.floor(size * room / width)));
      }
    }
    // Marks stacked on a character reach above the font's lines: a fitted line whose glyphs
    // are taller than its box is made smaller until they are not.
    for (let tries = 0; bestFit && boxHeight > 0 && plain.length === 1 && tries < 4 && size > 1;
         ++tries) {
      this.measure.font = this.font(size, bold);
      const m = this.measure.measureText(text);
      const tall = Math.ceil(m.actualBoundingBoxAscent + m.actualBoundingBoxDescent);
      if (tall <= Math.ceil(m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) || tall <= boxHeight)
        break;
      size = Math.max(1, Math.min(size - 1, Math.floor(size * boxHeight / tall)));
    }
    this.measure.font = this.font(size, bold);
    const wraps = !bestFit && text.includes(' ');
    let lines = wraps ? this.wrap(text, boxWidth) : plain;
    // A line still too wide at the smallest size loses its end: no label draws outside its box.
    if (bestFit && boxWidth > 0) {
      const room = Math.max(1, boxWidth - 2 * outline);
      lines = lines.map((line) => (this.measure.measureText(line).width <= room ? line
                                                                              : this.cut(line, room)));
    }
    const metrics = this.measure.measureText('Hg');
    const ascent = metrics.fontBoundingBoxAscent, descent = metrics.fontBoundingBoxDescent;
    const lineSkip = Math.ceil(ascent + descent);
    const widths = lines.map((line) => (line ? this.measure.measureText(line).width : 0));
    const width = Math.ceil(Math.max(0, ...widths)), height = lines.length * lineSkip;
    // A label laid out anew under its id may keep its box and so the frame's commands: the
    // frame must still be drawn, or the old text stays on the screen.
    if (this.texts.has(id)) this.changed = true;
    this.texts.set(id, {lines, widths, width, ascent, lineSkip, font: this.font(size, bold),
                        column: alignment % 3});
    return [width, height];
  }
  forgetText(id) {
    this.texts.delete(id);
  }

  // --- drawing ---
  draw(v) {
    if (++this.frameNumber % SWEEP_FRAMES === 0) this.sweepPrepared();
    this.preparingMs = 0;
    const c = this.context;
    c.setTransform(1, 0, 0, 1, 0, 0);
    c.fillStyle = '#000';
    c.fillRect(0, 0, this.canvas.width, this.canvas.height);
    c.imageSmoothingEnabled = true;
    c.imageSmoothingQuality = 'high';  // what is drawn through a transform, rarely
    c.textBaseline = 'alphabetic';
    let clipped = false, shapes = 0, whole = true;
    for (let i = 0; i < v.length;) {
      switch (v[i]) {
        case OP_CLIP:
          if (clipped) c.restore();
          c.save();
          c.setTransform(1, 0, 0, 1, 0, 0);
          c.beginPath();
          c.rect(v[i + 1], v[i + 2], v[i + 3], v[i + 4]);
          c.clip();
          clipped = true;
          i += 5;
          break;
        case OP_NO_CLIP:
          if (clipped) c.restore();
          clipped = false;
          i += 1;
          break;
        case OP_RECT:
          c.setTransform(v[i + 1], v[i + 2], v[i + 3], v[i + 4], v[i + 5], v[i + 6]);
          c.globalAlpha = 1;
          c.fillStyle = colour(v[i + 7], v[i + 8], v[i + 9], v[i + 10]);
          c.fillRect(0, 0, 1, 1);
          i += 11;
          break;
        case OP_PICTURE: {
          const sprite = this.sprites.get(v[i + 1]);
          if (sprite && sprite.bitmap) this.drawPicture(c, sprite, v, i);
          else whole = false;
          i += 16;
          break;
        }
        case OP_SHAPE_BEGIN: {
          const n = v[i + 1];
          c.save();
          c.setTransform(1, 0, 0, 1, 0, 0);
          c.beginPath();
          for (let p = 0; p < n; ++p) {
            const x = v[i + 2 + 2 * p], y = v[i + 3 + 2 * p];
            if (p === 0) c.moveTo(x, y);
            else c.lineTo(x, y);
          }
          c.closePath();
          c.clip();
          ++shapes;
          i += 2 + 2 * n;
          break;
        }
        case OP_SHAPE_END:
          if (shapes > 0) {
            c.restore();
            --shapes;
          }
          i += 1;
          break;
        case OP_LABEL: {
          const text = this.texts.get(v[i + 1]);
          if (text) {
            c.setTransform(v[i + 2], v[i + 3], v[i + 4], v[i + 5], v[i + 6], v[i + 7]);
            c.font = text.font;
            const outline = v[i + 12];
            // The outline is a ring around every glyph, under the glyphs themselves.
            const passes = outline > 0 ? ['stroke', 'fill'] : ['fill'];
            c.lineJoin = 'round';
            c.lineWidth = 2 * outline;
            c.strokeStyle = colour(v[i + 13], v[i + 14], v[i + 15], v[i + 16]);
            c.fillStyle = colour(v[i + 8], v[i + 9], v[i + 10], v[i + 11]);
            for (const pass of passes)
              text.lines.forEach((line, n) => {
                if (!line) return;
                const spare = text.width - text.widths[n];
                const x = text.column === 0 ? 0 : text.column === 1 ? spare / 2 : spare;
                if (pass === 'stroke') c.strokeText(line, x, text.ascent + n * text.lineSkip);
                else c.fillText(line, x, text.ascent + n * text.lineSkip);
              });
          }
          i += 17;
          break;
        }
        default:
          console.error(`Drawing: unknown command ${v[i]}; the rest of the frame is skipped`);
          i = v.length;
      }
    }
    while (shapes-- > 0) c.restore();
    if (clipped) c.restore();
    if (this.firstDrawn === null) this.firstDrawn = performance.now();
    if (whole && this.handedOver === null) this.handOver();
  }
  // The page's own splash goes once the game has drawn a frame with every picture in it.
  handOver() {
    this.handedOver = performance.now();
    const splash = document.getElementById('splash');
    if (splash) splash.classList.add('gone');
  }

  // --- input ---
  listen() {
    const canvas = this.canvas;
    const at = (e) => {
      const r = canvas.getBoundingClientRect();
      return [(e.clientX - r.left) * canvas.width / r.width,
              canvas.height - (e.clientY - r.top) * canvas.height / r.height];
    };
    const queue = (kind, e) => {
      const [x, y] = at(e);
      this.events.push(kind, e.pointerId, x, y);
    };
    canvas.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      this.sound.unlock();
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      canvas.setPointerCapture(e.pointerId);
      this.pointersDown.add(e.pointerId);
      queue(EVENT_DOWN, e);
    });
    canvas.addEventListener('pointermove', (e) => {
      if (!this.pointersDown.has(e.pointerId)) return;
      e.preventDefault();
      const moves = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
      queue(EVENT_MOVE, moves.length ? moves[moves.length - 1] : e);
    });
    const end = (kind) => (e) => {
      if (!this.pointersDown.delete(e.pointerId)) return;
      e.preventDefault();
      queue(kind, e);
    };
    canvas.addEventListener('pointerup', end(EVENT_UP));
    canvas.addEventListener('pointercancel', end(EVENT_CANCEL));
    canvas.addEventListener('lostpointercapture', end(EVENT_CANCEL));
    // No long-press menu, selection, double-tap zoom or pinch on the game; the page itself
    // (its text once the game has ended) zooms as any page does.
    for (const type of ['contextmenu', 'selectstart', 'dblclick', 'gesturestart'])
      canvas.addEventListener(type, (e) => e.preventDefault());
    canvas.addEventListener('touchmove', (e) => e.preventDefault(), {passive: false});
    window.addEventListener('keydown', (e) => {
      this.sound.unlock();
      if (e.key === 'Escape' && !e.repeat) {
        e.preventDefault();
        this.events.push(EVENT_BACK, 0, 0, 0);
      }
    });
    // The browser's back (a button or a gesture) lands on the entry below ours: the game
    // takes it as its back key, and the entry goes back on top.
    history.replaceState({hexdots: 'below'}, '');
    history.pushState({hexdots: 'game'}, '');
    window.addEventListener('popstate', (e) => {
      if (e.state && e.state.hexdots === 'game') return;
      if (this.ending) return;
      this.events.push(EVENT_BACK, 0, 0, 0);
      history.pushState({hexdots: 'game'}, '');
    });
    const hidden = (isHidden) => {
      if (this.module) this.module._hexdots_set_hidden(isHidden ? 1 : 0);
    };
    document.addEventListener('visibilitychange', () => hidden(document.visibilityState === 'hidden'));
    window.addEventListener('pagehide', () => hidden(true));
    window.addEventListener('pageshow', () => hidden(document.visibilityState === 'hidden'));
    window.addEventListener('resize', () => this.fit());
    if (window.visualViewport) window.visualViewport.addEventListener('resize', () => this.fit());
  }
  takeEvents(out, capacity) {
    const n = Math.min(capacity, this.events.length / 4);
    for (let i = 0; i < n * 4; ++i) out[i] = this.events[i];
    this.events.splice(0, n * 4);
    return n;
  }

  // Times every animation frame's work and the gap between frames, for the figures.
  timeFrames() {
    const request = window.requestAnimationFrame.bind(window);
    const frames = this.frames;
    window.requestAnimationFrame = (callback) => request((stamp) => {
      const start = performance.now();
      frames.started = start;
      callback(stamp);
      const slot = frames.count++ % FRAMES_KEPT;
      frames.work[slot] = performance.now() - start;
      frames.gap[slot] = frames.last ? start - frames.last : 0;
      frames.last = start;
    });
  }

  // --- services ---
  openAddress(url) {
    let scheme;
    try {
      scheme = new URL(url).protocol;
    } catch (e) {
      return false;
    }
    if (scheme !== 'http:' && scheme !== 'https:') return false;
    // noopener: the new tab cannot reach back into the game's page (window.open then returns null).
    window.open(url, '_blank', 'noopener,noreferrer');
    return true;
  }
  encodeJpeg(width, height, rgba, quality) {
    const picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    const c = picture.getContext('2d');
    c.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    const url = picture.toDataURL('image/jpeg', quality);
    const comma = url.indexOf(',');
    if (!url.startsWith('data:image/jpeg') || comma < 0) return null;
    return Uint8Array.from(atob(url.slice(comma + 1)), (ch) => ch.charCodeAt(0));
  }

  // --- scripted runs ---
  scriptOutput(line) {
    const waiter = this.outputWaiters.shift();
    if (waiter) waiter(line);
    else this.output.push(line);
  }
  nextOutput() {
    if (this.output.length) return Promise.resolve(this.output.shift());
    return new Promise((resolve) => this.outputWaiters.push(resolve));
  }
  ended() {
    this.ending = true;
    document.body.classList.add('ended');
  }
}

// Scripted runs: the desktop's script commands (`at T touch down X Y`, `at T key back`,
// `at T click PATH`, `at T dump -`, `at T quit`), handed in a line at a time.
window.hexdots = {
  page: null,
  module: null,
  // false when the line is not a command (the game logs why).
  send(line) {
    return this.module ? this.module.ccall('hexdots_script', 'number', ['string'], [line]) === 1
                       : false;
  },
  // The scene as the desktop's `dump` gives it, at the next frame.
  async dump() {
    if (!this.send('at 0 dump -')) throw new Error('the game is not running');
    return JSON.parse(await this.page.nextOutput());
  },
  frameTimes() {
    const f = this.page.frames, n = Math.min(f.count, FRAMES_KEPT);
    const order = (array) => Array.from({length: n}, (_, k) => array[(f.count - n + k) % FRAMES_KEPT]);
    return {work: order(f.work), gap: order(f.gap)};
  },
  firstDrawn() {
    return this.page.firstDrawn;
  },
};

// The names the build gave the files a load fetches (each with the build's hash).
function builtName(name) {
  const table = document.getElementById('hexdots-files');
  try {
    return (table && JSON.parse(table.textContent)[name]) || name;
  } catch (e) {
    return name;
  }
}

// Keeps this build for playing offline; asked for once the game runs, so the worker finds the
// files the page loaded in the browser's cache instead of fetching them again.
function keepOffline() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  navigator.serviceWorker.addEventListener('message', (e) => {
    if (e.data && e.data.hexdots === 'kept')
      console.log('Offline copy: this build is kept for playing offline');
  });
  navigator.serviceWorker.startMessages();
  navigator.serviceWorker.register('hexdots-service-worker.js')
      .catch((e) => console.warn('Offline copy unavailable: ' + e));
}

function startGame() {
  const canvas = document.getElementById('game');
  const page = new HexDotsPage(canvas);
  window.hexdots.page = page;
  const fonts = page.loadFonts();
  const writer = page.storage.claimWriter();
  afterFirstPaint(() => HexDotsModule({
    page,
    arguments: HexDotsPage.argumentsFromAddress(location.search),
    locateFile: (path) => builtName(path),
    // The game lays out its first labels at once: it starts once both fonts are in.
    preRun: [(module) => {
      module.addRunDependency('fonts');
      fonts.then(() => module.removeRunDependency('fonts'));
      // The store opens at start, knowing by then whether this tab is its one writer.
      module.addRunDependency('storage');
      writer.then(() => module.removeRunDependency('storage'));
    }],
    print: (line) => console.log(line),
    // The game's error lines ("[E] ...") are the page's errors; the rest is information.
    printErr: (line) => (line.startsWith('[E]') ? console.error(line) : console.log(line)),
  }).then((module) => {
    page.started(module);
    keepOffline();
  }));
}

// The game's code and data (most of a first visit's bytes) are asked for once the browser has
// shown the page's splash, so on a slow network they take nothing from that first paint. A page
// opened hidden paints nothing, and a browser may not say when it painted: they start a little
// later all the same.
function afterFirstPaint(start) {
  let started = false;
  const once = () => {
    if (started) return;
    started = true;
    start();
  };
  setTimeout(once, 300);
  try {
    new PerformanceObserver((list, observer) => {
      if (!list.getEntries().some((e) => e.name === 'first-contentful-paint')) return;
      observer.disconnect();
      once();
    }).observe({type: 'paint', buffered: true});
  } catch (e) {
    // no paint timing: the timer starts it
  }
}

if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', startGame);
else startGame();
