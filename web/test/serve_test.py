#!/usr/bin/env python3
"""The bundle server, tested against the running server on loopback: what it
serves and refuses, how it compresses, where it binds, how long it keeps a
silent or trickling connection, how many it keeps at once and what its log
shows."""

import gzip
import os
import select
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

SERVE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "serve.py")


class Server:
    def __init__(self, bundle, *options, env=None, logged=False):
        quiet = [] if logged else ["--quiet"]
        self.process = subprocess.Popen(
            [sys.executable, SERVE, "--dir", bundle, "--port", "0", *quiet, *options],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
            errors="backslashreplace", env={**os.environ, **(env or {})})
        self.line = self.process.stdout.readline().strip()
        self.url = self.line.split(" on ", 1)[1] if " on " in self.line else ""

    def address(self):
        host, port = self.url.split("//")[1].rstrip("/").rsplit(":", 1)
        return host, int(port)

    def get(self, path):
        try:
            with urllib.request.urlopen(self.url + path.lstrip("/"), timeout=60) as response:
                return response.status, response.read()
        except urllib.error.HTTPError as error:
            return error.code, b""

    def stop(self):
        self.process.kill()
        self.process.wait()
        self.process.stdout.close()


class ServeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        root = cls.folder.name
        cls.bundle = os.path.join(root, "bundle")
        os.mkdir(cls.bundle)
        with open(os.path.join(cls.bundle, "index.html"), "w") as f:
            f.write("<html>" + "game " * 200 + "</html>")
        with open(os.path.join(cls.bundle, "game.js"), "w") as f:
            f.write("var x = 1;\n" * 100)
        with open(os.path.join(root, "secret.js"), "w") as f:
            f.write("outside the bundle")
        os.symlink(os.path.join(root, "secret.js"), os.path.join(cls.bundle, "leak.js"))
        os.symlink(os.path.join(cls.bundle, "game.js"), os.path.join(cls.bundle, "alias.js"))
        os.mkfifo(os.path.join(cls.bundle, "pipe.js"))
        os.mkdir(os.path.join(cls.bundle, "folder.js"))
        cls.server = Server(cls.bundle, "--host", "127.0.0.1")

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        cls.folder.cleanup()

    def get(self, path, encoding=None):
        request = urllib.request.Request(self.server.url + path.lstrip("/"))
        if encoding is not None:
            request.add_header("Accept-Encoding", encoding)
        try:
            # Only a hang guard: a busy machine may be slow to answer.
            with urllib.request.urlopen(request, timeout=60) as response:
                return response.status, response.headers, response.read()
        except urllib.error.HTTPError as error:
            return error.code, error.headers, b""

    def test_serves_only_regular_files_inside_the_bundle(self):
        cases = [("/", 200), ("/index.html", 200), ("/game.js", 200), ("/alias.js", 200),
                 ("/leak.js", 404), ("/pipe.js", 404), ("/folder.js", 404),
                 ("/../secret.js", 404), ("/%2e%2e%2fsecret.js", 404), ("/.hidden.js", 404),
                 ("/missing.js", 404), ("/%ff.js", 404)]
        for path, status in cases:
            with self.subTest(path=path):
                self.assertEqual(self.get(path)[0], status)

    def test_paths_are_percent_decoded(self):
        status, _, body = self.get("/%67ame%2Ejs")
        self.assertEqual(status, 200)
        self.assertEqual(body, b"var x = 1;\n" * 100)

    def test_gzip_only_when_the_client_takes_it(self):
        cases = [("gzip", True), ("gzip;q=0", False), ("gzip; q=0.0", False),
                 ("deflate, gzip;q=0.5", True), ("*", True), ("*;q=0", False),
                 ("gzip;q=0, *", False), ("identity", False), ("", False), ("gzipx", False)]
        for header, gzipped in cases:
            with self.subTest(header=header):
                status, headers, body = self.get("/game.js", header)
                self.assertEqual(status, 200)
                self.assertEqual(headers.get("Content-Encoding") == "gzip", gzipped)
                if gzipped:
                    body = gzip.decompress(body)
                self.assertEqual(body, b"var x = 1;\n" * 100)

    def test_a_client_holding_the_version_hears_not_modified(self):
        status, headers, _ = self.get("/game.js", "gzip")
        tag = headers.get("ETag")
        self.assertEqual(status, 200)
        self.assertTrue(tag)
        _, plain, _ = self.get("/game.js")
        self.assertNotEqual(plain.get("ETag"), tag)  # a gzipped body is another answer
        cases = [(tag, 304), ("W/" + tag, 304), ('"other", ' + tag, 304), ('"other"', 200),
                 (plain.get("ETag"), 200)]
        for asked, expected in cases:
            with self.subTest(asked=asked):
                request = urllib.request.Request(self.server.url + "game.js")
                request.add_header("Accept-Encoding", "gzip")
                request.add_header("If-None-Match", asked)
                try:
                    with urllib.request.urlopen(request, timeout=60) as response:
                        status, body = response.status, response.read()
                except urllib.error.HTTPError as error:
                    status, body = error.code, error.read()
                self.assertEqual(status, expected)
                self.assertEqual(body == b"", expected == 304)

    def test_a_silent_connection_is_closed(self):
        # A server of its own: with half a second of silence allowed, the
        # other tests' requests could be cut off on a busy machine. Closed
        # well before the default ten seconds, so the option was heard.
        server = Server(self.bundle, "--host", "127.0.0.1", "--idle-timeout", "0.5")
        try:
            host, port = server.url.split("//")[1].rstrip("/").rsplit(":", 1)
            with socket.create_connection((host, int(port)), timeout=9) as half:
                half.sendall(b"GET /index.html HTTP/1.1\r\nHost: x\r\n")  # never finished
                started = time.monotonic()
                self.assertEqual(half.recv(100), b"", "the server closes it")
                self.assertLess(time.monotonic() - started, 8)
        finally:
            server.stop()

    def test_a_trickling_request_is_cut_at_its_deadline(self):
        # A byte every tenth of a second never leaves the connection silent
        # for the idle timeout: only the whole request's deadline ends it.
        server = Server(self.bundle, "--host", "127.0.0.1", "--idle-timeout", "30",
                        "--request-deadline", "1")
        try:
            with socket.create_connection(server.address(), timeout=30) as slow:
                slow.sendall(b"GET /index.html HTTP/1.1\r\nX-Slow: ")
                started = time.monotonic()
                closed = False
                # Only a hang guard, far beyond the deadline.
                while not closed and time.monotonic() - started < 25:
                    try:
                        slow.sendall(b"a")
                    except OSError:
                        closed = True
                        break
                    ready, _, _ = select.select([slow], [], [], 0.1)
                    if ready:
                        closed = slow.recv(100) == b""
                self.assertTrue(closed, "the server cuts the trickling request")
                self.assertLess(time.monotonic() - started, 25)
            # A request sent whole is served as before.
            self.assertEqual(server.get("/index.html")[0], 200)
        finally:
            server.stop()

    def test_connections_past_the_cap_are_closed_at_once(self):
        server = Server(self.bundle, "--host", "127.0.0.1", "--idle-timeout", "30",
                        "--max-connections", "2")
        held = []
        try:
            for _ in range(2):
                connection = socket.create_connection(server.address(), timeout=30)
                connection.sendall(b"GET /index.html HTTP/1.1\r\n")  # never finished
                held.append(connection)
            # The server takes connections in order: a third finds no room.
            # A connection the server cuts may also reset rather than end.
            with socket.create_connection(server.address(), timeout=20) as extra:
                try:
                    self.assertEqual(extra.recv(100), b"", "closed, not kept waiting")
                except ConnectionResetError:
                    pass
            for connection in held:
                connection.close()
            held.clear()
            # Once the held ones close, their room comes back.
            started = time.monotonic()
            status = None
            while status != 200 and time.monotonic() - started < 20:
                try:
                    status = server.get("/index.html")[0]
                except OSError:
                    time.sleep(0.05)
            self.assertEqual(status, 200)
        finally:
            for connection in held:
                connection.close()
            server.stop()

    def test_the_log_escapes_control_characters(self):
        server = Server(self.bundle, "--host", "127.0.0.1", logged=True)
        try:
            with socket.create_connection(server.address(), timeout=30) as client:
                client.sendall(b"GET /\x1b[2J\x1b]0;owned\x07\x9bx\\y HTTP/1.0\r\n\r\n")
                while client.recv(4096):
                    pass
            # The refusal's own line comes first.
            line = ""
            while "GET /" not in line:
                line = server.process.stdout.readline()
                self.assertNotEqual(line, "", "the request is logged")
            self.assertNotRegex(line.rstrip("\n"), "[\x00-\x1f\x7f-\x9f]")
            self.assertIn(r"\x1b[2J\x1b]0;owned\x07", line)
            self.assertIn(r"x\\y", line)
        finally:
            server.stop()

    def test_an_empty_address_binds_loopback(self):
        for options, env in [(["--host", ""], None), ([], {"OBVERSE_WEB_HOST": ""}),
                             (["--host", " "], None)]:
            with self.subTest(options=options, env=env):
                server = Server(self.bundle, *options, env=env)
                try:
                    self.assertTrue(server.url.startswith("http://127.0.0.1:"), server.line)
                finally:
                    server.stop()

    def test_ipv6_when_asked(self):
        try:
            with socket.socket(socket.AF_INET6) as probe:
                probe.bind(("::1", 0))
        except OSError:
            self.skipTest("this machine has no IPv6 loopback")
        server = Server(self.bundle, "--host", "::1")
        try:
            self.assertTrue(server.url.startswith("http://[::1]:"), server.line)
            port = int(server.url.rstrip("/").rsplit(":", 1)[1])
            with socket.create_connection(("::1", port), timeout=5) as client:
                client.sendall(b"GET /game.js HTTP/1.0\r\n\r\n")
                reply = b""
                while chunk := client.recv(4096):
                    reply += chunk
            self.assertTrue(reply.startswith(b"HTTP/1.0 200"), reply[:40])
        finally:
            server.stop()


if __name__ == "__main__":
    unittest.main()
