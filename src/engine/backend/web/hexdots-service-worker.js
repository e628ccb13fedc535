// Keeps the page's files for playing offline. The network comes first, so a new
// build is picked up as soon as it is served; the kept copy answers when it is not there.
'use strict';
const CACHE = 'hexdots';
const FILES = ['./', 'index.html', 'hexdots-page.js', 'hexdots.js', 'hexdots.wasm', 'hexdots.data',
               'spark-md5.min.js', 'fonts/label.ttf', 'fonts/label-bold.ttf', 'icon.svg',
               'manifest.webmanifest'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request)
                        .then((response) => {
                          if (response.ok) {
                            const copy = response.clone();
                            caches.open(CACHE).then((cache) => cache.put(request, copy));
                          }
                          return response;
                        })
                        .catch(() => caches.match(request, {ignoreSearch: true})
                                         .then((kept) => kept || Response.error())));
});
