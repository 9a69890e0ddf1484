// The page's files, kept by the browser so that the page works with no network after its first
// visit, a reload included. Each file is asked of the network first, so that a new version is
// seen at once, and taken from the cache only when the network gives nothing.
const kCache = 'borvale-page';
const kFiles = ['./', 'index.html', 'style.css', 'app.js', 'worker.js', 'borvale.js', 'borvale.wasm',
                'favicon.svg', 'manifest.webmanifest'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(kCache).then((cache) => cache.put(event.request, copy)));
    }
    return response;
  }).catch(() => caches.match(event.request, { ignoreSearch: true }).then((kept) => kept ?? Response.error())));
});
