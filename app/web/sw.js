// The service worker: keeps one version of the whole site (the page, the program and every
// content pack) so that a second visit starts and plays without the network. The build
// writes the list of the site's files and their version below. A new version is cached
// whole while the old one keeps serving; only when every page of the old version has
// closed does the new one take over and the old cache go, so a page never mixes the two.
// Requests to other addresses (the catalogue service) are left to the network. A file is
// cached only when it is what the build wrote (its size and fingerprint, packs.js): a broken
// host's answer is never kept, and the next visit tries again.
importScripts('packs.js');
/*files*/
const CACHE = 'zuno-' + SITE.version;

// One file of the site, fetched afresh and checked; a failure throws.
function fetchChecked(file) {
  const request = new Request(file, { cache: 'no-cache' });
  return fetch(request).then((response) => {
    if (!response.ok) throw new Error(file + ': HTTP ' + response.status);
    return response.clone().arrayBuffer().then((body) => {
      const check = SITE.checks[file];
      if (check) self.zunoPackCheck.checkWhole(file, new Uint8Array(body), check[0], check[1]);
      return [request, response];
    });
  });
}

// A version that cannot be cached whole is not installed, and its empty cache not kept.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(SITE.files.map(fetchChecked))
      .then((fetched) => Promise.all(fetched.map(([request, response]) => cache.put(request, response)))))
    .catch((e) => caches.delete(CACHE).then(() => { throw e; })));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('zuno-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
