#!/usr/bin/env python3
"""Serves the browser build on a local address: serve.py FOLDER [--port N] [--host ADDRESS].

Files go out gzip-compressed to browsers that accept it, as a web server in front of the game
would send them: the build's own FILE.gz where there is one, else compressed once and kept; every answer, an unknown address's 404 included,
carries the Date header the game reads the server's time from.
"""
import argparse
import gzip
import http.server
import os
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
         ".wasm": "application/wasm", ".data": "application/octet-stream", ".json": "application/json"}


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    compressed = {}  # path -> (mtime, gzip bytes)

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
        gzipped = "gzip" in self.headers.get("Accept-Encoding", "")
        if gzipped and os.path.isfile(path + ".gz") and os.path.getmtime(path + ".gz") >= os.path.getmtime(path):
            with open(path + ".gz", "rb") as file:
                body = file.read()
        else:
            with open(path, "rb") as file:
                body = file.read()
            if gzipped:
                mtime = os.path.getmtime(path)
                kept = self.compressed.get(path)
                if not kept or kept[0] != mtime:
                    kept = self.compressed[path] = (mtime, gzip.compress(body, 6))
                body = kept[1]
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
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
