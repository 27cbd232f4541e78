#!/usr/bin/env python3
"""web/serve.py: serves the phone build's bundle (build-web/) over HTTP.

    python3 web/serve.py [--dir DIR] [--host HOST] [--port PORT]

It binds to 127.0.0.1 unless given a non-empty address (--host 0.0.0.0,
--host ::1 for IPv6, or the OBVERSE_WEB_HOST environment variable), so only
this machine sees the game until you choose to show it to a phone on your
network. --port 0 takes a free port. The first line it prints is the
address, "serving DIR on URL".

Only the regular files at the bundle's top level are served (the build's own
work folder beside them is not, nor anything a symbolic link points to
outside the bundle), with the types browsers insist on (a module must come
as application/wasm to be compiled while it downloads), gzipped for clients
that take it, and never cached, so a rebuilt game is what the next reload
gets. A connection that sends nothing for --idle-timeout seconds is closed,
so half-sent requests cannot hold the server's threads.
"""

import argparse
import gzip
import http.server
import os
import socket
import stat
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
}
COMPRESSIBLE = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json"}
LOOPBACK = "127.0.0.1"


def accepts_gzip(header):
    """Whether an Accept-Encoding header takes gzip: named, or by "*", with a
    quality above zero ("gzip;q=0" refuses it)."""
    qualities = {}
    for item in header.split(","):
        coding, _, params = item.strip().partition(";")
        quality = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if coding:
            qualities[coding.strip().lower()] = quality
    return qualities.get("gzip", qualities.get("*", 0.0)) > 0.0


class BundleHandler(http.server.BaseHTTPRequestHandler):
    """Serves the files of one folder, read fresh when they change."""

    bundle = "."
    quiet = False
    timeout = 10  # seconds a connection may stay silent
    _gzipped = {}  # path -> (mtime, size, bytes); shared by the server's threads
    _lock = threading.Lock()

    def do_GET(self):
        self._serve(send_body=True)

    def do_HEAD(self):
        self._serve(send_body=False)

    def _serve(self, send_body):
        name = self.path.split("?", 1)[0].split("#", 1)[0]
        try:
            name = urllib.parse.unquote(name, errors="strict")
        except UnicodeDecodeError:
            self.send_error(404)
            return
        if name == "/":
            name = "/index.html"
        name = name[1:]
        ext = os.path.splitext(name)[1]
        body = None
        if "/" not in name and "\\" not in name and "\0" not in name \
                and not name.startswith(".") and ext in TYPES:
            body = self._read(os.path.join(self.bundle, name))
        if body is None:
            self.send_error(404)
            return
        encoding = None
        path = os.path.join(self.bundle, name)
        if ext in COMPRESSIBLE and accepts_gzip(self.headers.get("Accept-Encoding", "")):
            body = self._gzip(path, body)
            encoding = "gzip"
        self.send_response(200)
        self.send_header("Content-Type", TYPES[ext])
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        if encoding:
            self.send_header("Content-Encoding", encoding)
            self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        if send_body:
            self.wfile.write(body)

    @classmethod
    def _read(cls, path):
        """The bytes of a regular file inside the bundle, or None. A link is
        followed only to a file that is itself inside the bundle; a FIFO or
        a device is never opened for reading (the open does not block)."""
        real = os.path.realpath(path)
        if os.path.dirname(real) != os.path.realpath(cls.bundle):
            return None
        try:
            fd = os.open(real, os.O_RDONLY | os.O_NONBLOCK | os.O_NOFOLLOW)
        except OSError:
            return None
        if not stat.S_ISREG(os.fstat(fd).st_mode):
            os.close(fd)
            return None
        with os.fdopen(fd, "rb") as f:
            return f.read()

    @classmethod
    def _gzip(cls, path, body):
        stat = os.stat(path)
        key = (stat.st_mtime_ns, stat.st_size)
        with cls._lock:
            cached = cls._gzipped.get(path)
            if cached and cached[0] == key:
                return cached[1]
        packed = gzip.compress(body, compresslevel=6)
        with cls._lock:
            cls._gzipped[path] = (key, packed)
        return packed

    def log_message(self, format, *args):
        if not self.quiet:
            sys.stderr.write("%s %s\n" % (self.address_string(), format % args))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Serves the phone build's bundle.")
    parser.add_argument("--dir", default=os.path.join(here, "..", "build-web"),
                        help="the bundle folder (default: build-web/)")
    parser.add_argument("--host", default=os.environ.get("OBVERSE_WEB_HOST", "127.0.0.1"),
                        help="address to bind (default 127.0.0.1; 0.0.0.0 for the network)")
    parser.add_argument("--port", type=int, default=int(os.environ.get("OBVERSE_WEB_PORT", "8080")),
                        help="port (default 8080; 0 for a free one)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    parser.add_argument("--idle-timeout", type=float, default=10.0,
                        help="seconds a silent connection is kept (default 10)")
    args = parser.parse_args()
    # An empty address would mean every interface: only a real one does.
    host = args.host.strip() or LOOPBACK

    bundle = os.path.abspath(args.dir)
    if not os.path.isfile(os.path.join(bundle, "index.html")):
        sys.exit("serve: %s has no index.html; build it first (./run --web)" % bundle)
    BundleHandler.bundle = bundle
    BundleHandler.quiet = args.quiet
    BundleHandler.timeout = args.idle_timeout
    server_class = http.server.ThreadingHTTPServer
    if ":" in host:
        server_class = type("ThreadingHTTPServer6", (server_class,),
                            {"address_family": socket.AF_INET6})
    server = server_class((host, args.port), BundleHandler)
    server.daemon_threads = True
    host, port = server.server_address[:2]
    shown = "[%s]" % host if ":" in host else host
    print("serving %s on http://%s:%d/" % (bundle, shown, port), flush=True)
    if host in ("0.0.0.0", "::"):
        print("open http://<this machine's address>:%d/ on a phone on the same network" % port,
              flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
