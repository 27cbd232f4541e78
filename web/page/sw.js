// web/page/sw.js: the phone build's service worker, so that the game added to
// a home screen starts and plays without a network. The build writes the
// build's version and the digest of every file of the bundle into the copy it
// ships (see service_worker.cmake); the lines below between the markers are
// replaced.
//
// One cache a build, named by its version. Installing asks the server for
// every file, taking the copy the page already fetched where the server
// says it is still the file (no second download on a first visit), and
// checks each against its digest, so a cache
// never holds files of two builds (a server that changes build in the middle
// of an install fails it, and the next visit tries again). The page asks the
// new worker to take over once its own build has loaded (shell.html), so a
// running game keeps the files it started with, and the next visit gets the
// new build whole; taking over drops the caches of older builds.
'use strict';

// BUNDLE-BEGIN
const VERSION = 'development';
const FILES = {};
// BUNDLE-END

const CACHE = 'obverse-' + VERSION;
const PREFIX = 'obverse-';

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(name, digest) {
  const response = await fetch(new Request(name, { cache: 'no-cache' }));
  if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
  const body = await response.clone().arrayBuffer();
  const got = hex(await crypto.subtle.digest('SHA-256', body));
  if (got !== digest) throw new Error(name + ' is not the file of build ' + VERSION);
  return response;
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(
      Object.keys(FILES).map(async (name) => [name, await fetchChecked(name, FILES[name])]));
    const cache = await caches.open(CACHE);
    await Promise.all(responses.map(([name, response]) => cache.put(name, response)));
  })().catch(async (error) => {
    await caches.delete(CACHE);
    throw error;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// The bundle's files from this build's cache; the page itself whatever its
// query (?editor). Anything else, and anything missing, from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.substring(scope.pathname.length);
  if (name === '' || request.mode === 'navigate') name = 'index.html';
  if (!(name in FILES)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(name);
    return kept || fetch(request);
  })());
});
