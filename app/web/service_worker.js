// Keeps this build's files so that a player who loaded the game once can start it with no
// network at all. Each build names its own files (by their content's hash) and its own cache;
// a new build's worker takes over at once and drops the older caches.
//
// The page is asked of the network first, so a new build reaches the player on the next
// visit; without an answer in a few seconds (offline, or a link that carries nothing) the kept
// page starts. Requests the game makes itself (the online probe, the date) are never answered
// from here: offline, the game finds itself offline.
"use strict";

const version = "@VERSION@";
const cacheName = "stackorama-" + version;
const files = [@FILES@];
const page = "./";
const pageWaitMs = 4000;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll([page, ...files])).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("stackorama-") && name !== cacheName)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

function pageFromNetworkOrKept(request) {
  const kept = () => caches.open(cacheName).then((cache) => cache.match(page));
  const fromNetwork = fetch(request);
  const late = new Promise((resolve) => setTimeout(resolve, pageWaitMs));
  return Promise.race([fromNetwork.catch(() => null), late.then(() => null)])
    .then((answer) => answer || kept())
    .then((answer) => answer || fromNetwork);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  if (request.mode === "navigate") {
    event.respondWith(pageFromNetworkOrKept(request));
    return;
  }
  const url = new URL(request.url);
  const name = url.pathname.slice(url.pathname.lastIndexOf("/") + 1);
  if (url.origin === location.origin && files.includes(name))
    event.respondWith(caches.open(cacheName).then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((answer) => answer || fetch(request)));
});
