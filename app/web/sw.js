// Keeps every file of one version of the game, so it starts with the network
// off. A new version is cached whole under its own name before it takes over,
// and the old one is dropped only then: the page never mixes two versions.
'use strict';
const VERSION = '@VERSION@';
const FILES = [@FILES@];
const CACHE = 'crayon-corner-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((n) => n.startsWith('crayon-corner-') && n !== CACHE).map((n) => caches.delete(n)))));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  // The page is one file whatever its test parameters say.
  const key = url.pathname.endsWith('/') ? url.pathname + 'index.html' : url.pathname;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(key).then((hit) => hit || fetch(event.request))));
});
