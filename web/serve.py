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
that take it, and never used from a cache unchecked, so a rebuilt game is
what the next reload gets: each answer carries the file's version (an ETag
of its bytes), and a client asking again with the version it holds
hears "304 Not Modified" rather than the file a second time (the page's
service worker keeps the build from what the page already fetched). A connection that sends nothing for --idle-timeout seconds is closed,
and so is one whose request is not all in --request-deadline seconds after
the server began waiting for it (a client trickling a byte at a time never
goes silent), so half-sent requests cannot hold the server's threads; past
--max-connections at once a new connection is closed at once. The log line
of a request shows control characters as escapes ("\\x1b"), never raw to the
terminal.
"""

import argparse
import gzip
import hashlib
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


def version_tag(body, gzipped):
    """The ETag of a file as served: a digest of its bytes (two builds'
    files of one size written in the same instant still differ), and
    whether it goes gzipped (the two bodies are different answers)."""
    return '"%s%s"' % (hashlib.sha256(body).hexdigest()[:32], "-gz" if gzipped else "")


def asked_versions(header):
    """The ETags of an If-None-Match header, weak ones as strong (a GET
    compares them weakly)."""
    tags = set()
    for part in header.split(","):
        part = part.strip()
        if part.startswith("W/"):
            part = part[2:]
        if part:
            tags.add(part)
    return tags


def escaped(text):
    """The text with every control character (C0, DEL and C1) and backslash
    written as an escape, so a request cannot move the terminal's cursor,
    change its colours or forge a log line."""
    out = []
    for ch in text:
        code = ord(ch)
        if ch == "\\":
            out.append("\\\\")
        elif code < 0x20 or 0x7F <= code < 0xA0:
            out.append("\\x%02x" % code)
        else:
            out.append(ch)
    return "".join(out)


class BundleHandler(http.server.BaseHTTPRequestHandler):
    """Serves the files of one folder, read fresh when they change."""

    bundle = "."
    quiet = False
    timeout = 10  # seconds a connection may stay silent
    request_deadline = 30.0  # seconds for a whole request to come in
    _gzipped = {}  # path -> (mtime, size, bytes); shared by the server's threads
    _lock = threading.Lock()

    def handle_one_request(self):
        # The idle timeout is per read: a client that sends a byte every few
        # seconds would never meet it. A timer cuts the connection when the
        # request has not all come in by the deadline; the read it blocks
        # then ends, and the connection closes.
        self._deadline = threading.Timer(self.request_deadline, self._cut)
        self._deadline.daemon = True
        self._deadline.start()
        try:
            super().handle_one_request()
        finally:
            self._deadline.cancel()

    def parse_request(self):
        # It reads the headers. Once they are in, the answer is the server's
        # to send, bounded by the idle timeout of each write.
        parsed = super().parse_request()
        self._deadline.cancel()
        return parsed

    def _cut(self):
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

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
        gzipped = ext in COMPRESSIBLE and accepts_gzip(self.headers.get("Accept-Encoding", ""))
        tag = version_tag(body, gzipped)
        if gzipped:
            body = self._gzip(path, body)
            encoding = "gzip"
        unchanged = tag in asked_versions(self.headers.get("If-None-Match", ""))
        self.send_response(304 if unchanged else 200)
        if not unchanged:
            self.send_header("Content-Type", TYPES[ext])
            self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("ETag", tag)
        if ext in COMPRESSIBLE:
            self.send_header("Vary", "Accept-Encoding")
        if encoding and not unchanged:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        if send_body and not unchanged:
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
            sys.stderr.write("%s %s\n" % (self.address_string(), escaped(format % args)))


class CappedServer(http.server.ThreadingHTTPServer):
    """A thread per connection, at most `max_connections` at once: one more
    is closed as soon as it is accepted, so a crowd of slow clients cannot
    take every thread and all the memory."""

    daemon_threads = True
    max_connections = 64

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self._slots = threading.BoundedSemaphore(self.max_connections)

    def process_request(self, request, client_address):
        if not self._slots.acquire(blocking=False):
            if not BundleHandler.quiet:
                sys.stderr.write("%s refused: %d connections already open\n"
                                 % (client_address[0], self.max_connections))
            self.shutdown_request(request)
            return
        try:
            super().process_request(request, client_address)
        except BaseException:
            self._slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self._slots.release()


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
    parser.add_argument("--request-deadline", type=float, default=30.0,
                        help="seconds a whole request may take to come in (default 30)")
    parser.add_argument("--max-connections", type=int, default=64,
                        help="connections served at once; more are closed (default 64)")
    args = parser.parse_args()
    # An empty address would mean every interface: only a real one does.
    host = args.host.strip() or LOOPBACK

    bundle = os.path.abspath(args.dir)
    if not os.path.isfile(os.path.join(bundle, "index.html")):
        sys.exit("serve: %s has no index.html; build it first (./run --web)" % bundle)
    BundleHandler.bundle = bundle
    BundleHandler.quiet = args.quiet
    BundleHandler.timeout = args.idle_timeout
    BundleHandler.request_deadline = args.request_deadline
    if args.max_connections < 1:
        sys.exit("serve: --max-connections takes a number from 1 up")
    attributes = {"max_connections": args.max_connections}
    if ":" in host:
        attributes["address_family"] = socket.AF_INET6
    server_class = type("BundleServer", (CappedServer,), attributes)
    server = server_class((host, args.port), BundleHandler)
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
