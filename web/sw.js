// The page's files, kept so that it works offline after its first visit: asked of the network
// first, so that a new version shows at once, and taken from the cache when the network fails
// or has not answered within kPatience milliseconds.
const kCache = 'borvale-page';
const kFiles = ['./', 'index.html', 'style.css', 'app.js', 'converter.js', 'worker.js', 'borvale.js',
                'borvale.wasm', 'favicon.svg', 'manifest.webmanifest'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

const kPatience = 3000;

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const kept = () => caches.match(event.request, { ignoreSearch: true });
  const network = fetch(event.request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(kCache).then((cache) => cache.put(event.request, copy)));
    }
    return response;
  });
  // The cache's copy after kPatience, when it has one; the network's answer whenever it comes.
  const late = new Promise((resolve) => {
    setTimeout(() => kept().then((copy) => copy && resolve(copy)), kPatience);
  });
  event.respondWith(Promise.race([network, late])
    .catch(() => kept().then((copy) => copy ?? Response.error())));
});
