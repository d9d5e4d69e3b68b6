// The site's offline copy, served as sw.js beside index.html. make_site.mjs
// writes the list of the site's files and a version, a hash of their bytes,
// in place of the two markers:
//
//   first visit over http    -> every file of the list is cached
//   a reload, network cut    -> the page and its files come from the cache
//   a rebuilt site           -> another version: its files are cached anew
//                               and the old copy is dropped; the reload
//                               after shows the new site
//
// Cache first: the page then opens as fast offline as online, and a new
// build is fetched by the browser's own check of sw.js.
const kVersion = '/* site version */';
const kFiles = [/* site files */];
const kCache = `zandrel-${kVersion}`;

// The files come from the server, never from the browser's HTTP cache,
// which may still hold those of the build before.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache)
    .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('zandrel-') && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    // The address's folder ("/" or "/zandrel/") is index.html.
    const hit = await cache.match(request, { ignoreSearch: true }) ??
      (request.mode === 'navigate' ? await cache.match('index.html') : undefined);
    return hit ?? fetch(request);
  })());
});
