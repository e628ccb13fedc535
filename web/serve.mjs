// Serves the built site on a loopback port, as a production server would: every file in its
// precompressed form (brotli or gzip, by Accept-Encoding), files whose names carry the build's
// hash cached for a year, the rest revalidated by their ETag. With a sample feed folder it also
// answers as the maker's web service at the page's own origin: the promotion feed, its icons and
// the registration. Prints the address.
// Usage: node serve.mjs FOLDER [PORT] [--feed FEED_FOLDER]   (PORT 0 or none: any free port)
import {createServer} from 'node:http';
import {existsSync, readFileSync, statSync} from 'node:fs';
import {basename, extname, join, normalize, resolve, sep} from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webp': 'image/webp', '.woff2': 'font/woff2', '.ttf': 'font/ttf', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
// The encodings a file may be stored in beside it, best first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];
// "name.0123456789.ext": the build's hash in the name; such a file never changes.
const HASHED = /\.[0-9a-f]{10}\.[a-z0-9]+$/;
const FOREVER = 'public, max-age=31536000, immutable';

// The service's paths, as the game asks for them.
const FEED_PATH = '/quillmarsh/service/app_link/copperleaf_splash/';
const REGISTRATION_PATH = '/quillmarsh/service/Gstore/copperleaf';
const PICTURE_PATH = '/pictures/';
const LOOPBACK_HOST = /^(127\.0\.0\.1|localhost|\[::1\]):\d+$/;

function accepts(request, encoding) {
  const header = String(request.headers['accept-encoding'] || '');
  return header.split(',').some((part) => {
    const [name, ...params] = part.trim().split(';');
    const q = params.find((p) => p.trim().startsWith('q='));
    return name.trim() === encoding && !(q && Number(q.trim().slice(2)) === 0);
  });
}

function fileStat(file) {
  try {
    const stat = statSync(file);
    return stat.isFile() ? stat : null;
  } catch (e) {
    return null;
  }
}

// The stored form of `file` to send: its best precompressed copy the client takes, or itself.
function representation(request, file) {
  for (const [encoding, suffix] of ENCODINGS) {
    const stat = accepts(request, encoding) && fileStat(file + suffix);
    if (stat) return {path: file + suffix, stat, encoding};
  }
  const stat = fileStat(file);
  return stat && {path: file, stat, encoding: null};
}

function sendFile(request, response, file) {
  const chosen = representation(request, file);
  if (!chosen) {
    response.writeHead(404).end();
    return;
  }
  const {path, stat, encoding} = chosen;
  const headers = {'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                   'Vary': 'Accept-Encoding', 'X-Content-Type-Options': 'nosniff'};
  if (encoding) headers['Content-Encoding'] = encoding;
  if (HASHED.test(file)) {
    headers['Cache-Control'] = FOREVER;
  } else {
    headers['Cache-Control'] = 'no-cache';
    headers['ETag'] = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}` +
                      `${encoding ? '-' + encoding : ''}"`;
    if (request.headers['if-none-match'] === headers.ETag) {
      response.writeHead(304, headers).end();
      return;
    }
  }
  headers['Content-Length'] = stat.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') response.end();
  else response.end(readFileSync(path));
}

// The origin the page sees this server at: its Host when that is a loopback name and port.
function originOf(request, server) {
  const host = String(request.headers.host || '');
  return 'http://' + (LOOPBACK_HOST.test(host) ? host : `127.0.0.1:${server.address().port}`);
}

// The maker's web service over the sample feed folder: true when it answered the request.
function answerService(request, response, path, feedFolder, server) {
  const json = (status, body) =>
      response.writeHead(status, {'Content-Type': 'application/json', 'Cache-Control': 'no-store'})
          .end(body);
  if (request.method === 'GET' && path.startsWith(FEED_PATH) &&
      /^-?\d+$/.test(path.slice(FEED_PATH.length))) {
    const feed = readFileSync(join(feedFolder, 'feed.json'), 'utf8');
    json(200, feed.replaceAll('{base}', originOf(request, server)));
    return true;
  }
  if (request.method === 'GET' && path.startsWith(PICTURE_PATH)) {
    const file = join(feedFolder, 'icons', basename(path));
    if (!fileStat(file)) return response.writeHead(404).end(), true;
    response.writeHead(200, {'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-cache'})
        .end(readFileSync(file));
    return true;
  }
  if (request.method === 'POST' && path === REGISTRATION_PATH) {
    request.resume();  // the form is not kept
    request.on('end', () => json(200, '{"status":"ok"}'));
    return true;
  }
  return false;
}

export function serve(folder, port = 0, {feed = null} = {}) {
  const root = resolve(folder);
  if (feed && !existsSync(join(feed, 'feed.json'))) throw new Error(`no feed.json in ${feed}`);
  const server = createServer((request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (e) {
      response.writeHead(400).end();
      return;
    }
    if (feed && answerService(request, response, path, feed, server)) return;
    const file = normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    // Nothing outside the folder is served.
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    sendFile(request, response, file);
  });
  return new Promise((ready, fail) => {
    server.once('error', fail);
    server.listen(port, '127.0.0.1', () => ready(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const feedAt = args.indexOf('--feed');
  const feed = feedAt >= 0 ? args.splice(feedAt, 2)[1] : null;
  const [folder, port] = args;
  if (!folder || (feedAt >= 0 && !feed)) {
    console.error('usage: node serve.mjs FOLDER [PORT] [--feed FEED_FOLDER]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port || 0), {feed});
  console.log(`HexDots is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)` +
              (feed ? ', with the sample promotion feed' : ''));
}
