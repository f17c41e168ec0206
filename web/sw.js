// SPDX-FileCopyrightText: 2026 Vemra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page for use without a network, and lets a published fix reach
// its users on their next load.
//
// The page itself (a navigation) is asked of the network first, with a
// short time-out, and the answer kept; offline, or when the network is too
// slow, the kept page opens. Every other file carries a digest of its
// content in its name (vemra.<digest>.js), so a page never mixes with a core
// of another build, and such a file is answered from the cache first. On
// installation the files are cached from the browser's HTTP cache where the
// page has just loaded them, so that a first visit does not fetch them twice.
'use strict';

const VERSION = '@VERSION@';
const CACHE = `vemra-${VERSION}`;
const FILES = [@FILES@];
const PAGE = './';
const NETWORK_WAIT = 3000; // ms the network has to answer for the page

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE)
                        .then((cache) => cache.addAll(FILES.map((file) => new Request(
                                  file, {cache: file === PAGE ? 'no-cache' : 'force-cache'}))))
                        .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
                        .then((names) => Promise.all(
                                  names.filter((name) => name.startsWith('vemra-') && name !== CACHE)
                                      .map((name) => caches.delete(name))))
                        .then(() => self.clients.claim()));
});

// The page from the network, kept for offline use; null if the network does
// not answer in time or fails.
function pageFromNetwork(request) {
    const fresh = fetch(request.url, {cache: 'no-cache', credentials: 'same-origin'})
                      .then((response) => {
                          if (response.ok) {
                              const kept = response.clone();
                              caches.open(CACHE).then((cache) => cache.put(PAGE, kept));
                          }
                          return response;
                      });
    const late = new Promise((resolve) => setTimeout(() => resolve(null), NETWORK_WAIT));
    return Promise.race([fresh.catch(() => null), late]).then((answer) => ({answer, fresh}));
}

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
        return;
    }
    if (request.mode === 'navigate') {
        // A server that answers with an error while a page is kept: the kept
        // page, which works.
        event.respondWith(pageFromNetwork(request).then(({answer, fresh}) => (answer?.ok ? answer
            : caches.match(PAGE).then((kept) => kept || answer || fresh))));
        return;
    }
    event.respondWith(caches.match(request, {ignoreSearch: true})
                          .then((hit) => hit || fetch(request)));
});
