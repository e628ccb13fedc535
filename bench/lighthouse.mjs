// Lighthouse (web/package.json pins it) in its default mobile mode, simulated slow 4G and a 4x
// slower CPU, against the built site served as scripts/web serves it (precompressed, with the
// sample feed as the page's web service), in Debian's Chromium. Prints the four category scores,
// the metrics and every audit short of a full score.
// Run after scripts/web has built build-web/: node bench/lighthouse.mjs [RUNS] [ADDRESS]
// (RUNS: 1 by default; with more, each figure is the median of the runs. ADDRESS: a page served
// elsewhere, such as another build's scripts/web, instead of build-web/site.)
import {mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {createRequire} from 'node:module';
import {tmpdir} from 'node:os';
import {join} from 'node:path';

import {findChromium} from '../tests/browser/browser.mjs';

const root = new URL('../', import.meta.url).pathname;
const require = createRequire(join(root, 'web/package.json'));
const lighthouse = (await import(require.resolve('lighthouse'))).default;
const chromeLauncher = await import(require.resolve('chrome-launcher'));
const {serve} = await import(join(root, 'web/serve.mjs'));

const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
const METRICS = [['first-contentful-paint', 's'], ['largest-contentful-paint', 's'],
                 ['speed-index', 's'], ['total-blocking-time', 'ms'],
                 ['cumulative-layout-shift', ''], ['interactive', 's']];
const runs = Math.max(1, Number(process.argv[2] || 1));
const elsewhere = process.argv[3] || null;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = elsewhere ? null : await serve(join(root, 'build-web/site'), 0,
                                             {feed: join(root, 'build/sample_feed')});
const address = elsewhere || `http://127.0.0.1:${server.address().port}/`;
const results = [];
try {
  for (let run = 0; run < runs; ++run) {
    // A fresh profile each run: a first visit, nothing cached, no service worker.
    const profile = mkdtempSync(join(tmpdir(), 'hexdots-lighthouse-'));
    const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-sync',
                   '--disable-background-networking', '--disable-component-update'];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    const chrome = await chromeLauncher.launch({chromePath: findChromium(), chromeFlags: flags,
                                                userDataDir: profile, logLevel: 'silent'});
    try {
      const {lhr} = await lighthouse(new URL('index.html', address).href,
                                     {port: chrome.port, output: 'json', logLevel: 'error',
                                      onlyCategories: CATEGORIES});
      results.push(lhr);
    } finally {
      await chrome.kill();
      rmSync(profile, {recursive: true, force: true});
    }
  }
} finally {
  if (server) await new Promise((done) => server.close(done));
}

const last = results[results.length - 1];
// HEXDOTS_LIGHTHOUSE_REPORT=FILE keeps the last run's whole report, for a look at its trace figures.
if (process.env.HEXDOTS_LIGHTHOUSE_REPORT)
  writeFileSync(process.env.HEXDOTS_LIGHTHOUSE_REPORT, JSON.stringify(last));
console.log(`Lighthouse ${last.lighthouseVersion}, ${last.configSettings.formFactor}, ` +
            `${last.configSettings.throttlingMethod} throttling ` +
            `(${last.configSettings.throttling.rttMs} ms RTT, ` +
            `${last.configSettings.throttling.throughputKbps} kbit/s, CPU ` +
            `${last.configSettings.throttling.cpuSlowdownMultiplier}x), ${runs} run(s), ` +
            `${last.environment.hostUserAgent.match(/Chrome\/[\d.]+/)?.[0] || 'Chromium'}`);
for (const id of CATEGORIES) {
  const scores = results.map((r) => r.categories[id].score);
  console.log(`  ${r4(id)} ${scores.some((s) => s === null) ? 'none' : median(scores).toFixed(2)}`);
}
for (const [id, unit] of METRICS) {
  const values = results.map((r) => r.audits[id].numericValue);
  if (values.some((v) => typeof v !== 'number')) {
    console.log(`  ${r4(id)} not measured (${last.audits[id].errorMessage || 'no value'})`);
    continue;
  }
  const v = median(values);
  const shown = unit === 's' ? (v / 1000).toFixed(2) + ' s' : unit === 'ms' ? v.toFixed(0) + ' ms'
                                                                            : v.toFixed(3);
  console.log(`  ${r4(id)} ${shown}`);
}
// What kept a category from 1.
for (const id of CATEGORIES)
  for (const ref of last.categories[id].auditRefs) {
    const audit = last.audits[ref.id];
    if (ref.weight > 0 && audit.score !== null && audit.score < 1)
      console.log(`  short of full: ${id} / ${ref.id}: ${audit.score} ${audit.displayValue || ''}`);
  }

// The main thread's long tasks of the last run (simulated, as Lighthouse counts them) and the
// element it took for the largest paint.
for (const task of last.audits['long-tasks']?.details?.items || [])
  console.log(`  long task at ${task.startTime.toFixed(0)} ms: ${task.duration.toFixed(0)} ms ` +
              `${task.url || ''}`);
const largest = last.audits['largest-contentful-paint-element']?.details?.items?.[0]?.items?.[0];
if (largest?.node) console.log(`  largest paint: ${largest.node.snippet || largest.node.selector}`);

function r4(text) {
  return (text + ':').padEnd(26);
}
