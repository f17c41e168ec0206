// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page for use without a network: on installation every file of
// the page is cached; afterwards each request is answered from the cache
// first and from the network only for what is not there. A rebuilt page has a
// new version and replaces the old cache.
'use strict';

const VERSION = '@VERSION@';
const CACHE = `vemra-${VERSION}`;
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE)
                        .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'}))))
                        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
                        .then((names) => Promise.all(names.filter((name) => name.startsWith('vemra-') && name !== CACHE)
                                                         .map((name) => caches.delete(name))))
                        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
        return;
    }
    event.respondWith(caches.open(CACHE).then((cache) =>
        cache.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request))));
});
