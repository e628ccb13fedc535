// Makes the served site from the page's built files: the files a page load fetches get the
// build's hash in their names (so a server may let browsers keep them for good), the page and the
// service worker name them so, and every file is stored beside itself compressed with brotli and
// gzip for a server to send as the browser accepts.
// Usage: node site.mjs BUILT_FOLDER SITE_FOLDER
import {createHash} from 'node:crypto';
import {mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';

// Named by their content; the rest keep their names (the page's address, the worker's, and what
// the manifest and the home screen ask for by name).
export const HASHED = ['hexdots.js', 'hexdots.wasm', 'hexdots.data', 'hexdots-page.js',
                       'spark-md5.min.js', 'fonts/label.woff2', 'fonts/label-bold.woff2'];
// Written in by name: the files a page load fetches, and the service worker's list of them.
const NAMING = ['index.html', 'hexdots-service-worker.js'];
// Small pictures the page paints at once, written into it.
const INLINED = {'splash-logo.webp': 'image/webp', 'splash-background.webp': 'image/webp'};
// Formats that are compressed already.
const PACKED = /\.(png|webp|woff2)$/;

function files(folder) {
  return readdirSync(folder, {recursive: true})
      .map((name) => name.split('\\').join('/'))
      .filter((name) => statSync(join(folder, name)).isFile());
}

export function hashedName(name, bytes) {
  const hash = createHash('sha256').update(bytes).digest('hex').slice(0, 10);
  const dot = name.lastIndexOf('.');
  const stem = name.slice(0, dot), ext = name.slice(dot);
  return `${stem}.${hash}${ext}`;
}

// Every quoted mention of a renamed or inlined file, and the page's table of the renamed.
function rename(text, names, inlined) {
  for (const [from, to] of Object.entries({...names, ...inlined}))
    text = text.replaceAll(`"${from}"`, `"${to}"`).replaceAll(`'${from}'`, `'${to}'`);
  return text.replace('<script type="application/json" id="hexdots-files">{}</script>',
                      `<script type="application/json" id="hexdots-files">${
                          JSON.stringify(names)}</script>`);
}

function compressed(site, name) {
  if (PACKED.test(name)) return;
  const bytes = readFileSync(join(site, name));
  const brotli = brotliCompressSync(bytes, {
    params: {[constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length},
  });
  const gzip = gzipSync(bytes, {level: 9});
  if (brotli.length < bytes.length) writeFileSync(join(site, name + '.br'), brotli);
  if (gzip.length < bytes.length) writeFileSync(join(site, name + '.gz'), gzip);
}

export function makeSite(built, site) {
  rmSync(site, {recursive: true, force: true});
  mkdirSync(site, {recursive: true});
  const names = {}, inlined = {};
  for (const name of files(built)) {
    const bytes = readFileSync(join(built, name));
    if (INLINED[name]) {
      inlined[name] = `data:${INLINED[name]};base64,${bytes.toString('base64')}`;
      continue;
    }
    const to = HASHED.includes(name) ? hashedName(name, bytes) : name;
    if (to !== name) names[name] = to;
    if (NAMING.includes(name)) continue;
    mkdirSync(dirname(join(site, to)), {recursive: true});
    writeFileSync(join(site, to), bytes);
  }
  for (const name of NAMING)
    writeFileSync(join(site, name), rename(readFileSync(join(built, name), 'utf8'), names, inlined));
  for (const name of files(site)) compressed(site, name);
  return names;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [built, site] = process.argv.slice(2);
  if (!built || !site) {
    console.error('usage: node site.mjs BUILT_FOLDER SITE_FOLDER');
    process.exit(2);
  }
  makeSite(built, site);
}
