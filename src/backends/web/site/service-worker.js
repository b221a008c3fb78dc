// Keeps the game's files so it starts offline once it has been loaded. A new build is fetched
// when online (network first), the stored copy serves when not.
'use strict';
const CACHE = 'overdrive-v1';
const FILES = ['./', './index.html', './overdrive.js', './overdrive.wasm', './overdrive.data',
               './manifest.webmanifest', './overdrive-128.png', './overdrive-256.png'];

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k !== CACHE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request)
    .then(response => {
      const copy = response.clone();
      caches.open(CACHE).then(cache => cache.put(event.request, copy));
      return response;
    })
    .catch(() => caches.match(event.request, {ignoreSearch: true})));
});
