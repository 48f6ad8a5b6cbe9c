#!/usr/bin/env python3
"""Serves the browser build on a local address: serve.py FOLDER [--port N] [--host ADDRESS].

It answers as a web host in front of the game should (the README lists the headers): the
build's own FILE.br or FILE.gz to browsers that accept them; files named by their content's
hash (NAME.<12 hex digits>.EXT) kept by browsers for good, the page and the service worker
revalidated against their ETag. Every answer, an unknown address's 404 included, carries the
Date header the game reads the server's time from.
"""
import argparse
import hashlib
import http.server
import os
import re
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
         ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json",
         ".webmanifest": "application/manifest+json", ".png": "image/png"}
HASHED = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
KEPT_FOR_GOOD = "public, max-age=31536000, immutable"
REVALIDATED = "no-cache"


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def answer(self, send_body):
        name = self.path.split("?", 1)[0].split("#", 1)[0]
        if name.endswith("/"):
            name += "index.html"
        path = os.path.realpath(os.path.join(self.root, name.lstrip("/")))
        if not path.startswith(self.root + os.sep) or not os.path.isfile(path):
            self.send_error(404, "no such file")
            return
        accepted = [part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")]
        encoding = next((coding for coding, suffix in (("br", ".br"), ("gzip", ".gz"))
                         if coding in accepted and os.path.isfile(path + suffix)), None)
        with open(path + {"br": ".br", "gzip": ".gz"}.get(encoding, ""), "rb") as file:
            body = file.read()
        tag = '"' + hashlib.sha256(body).hexdigest()[:16] + '"'
        fresh = tag in [part.strip() for part in self.headers.get("If-None-Match", "").split(",")]
        self.send_response(304 if fresh else 200)
        self.send_header("Cache-Control", KEPT_FOR_GOOD if HASHED.search(path) else REVALIDATED)
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        if fresh:
            self.end_headers()
            return
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    options = parser.parse_args()
    Handler.root = os.path.realpath(options.folder)
    server = http.server.ThreadingHTTPServer((options.host, options.port), Handler)
    print(f"serving {Handler.root} at http://{options.host}:{server.server_port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
