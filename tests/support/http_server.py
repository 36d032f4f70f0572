#!/usr/bin/env python3
"""A small HTTP server for the download tests and benchmark, on 127.0.0.1 only.

Prints "port N" first, then one line per answered request:
    GET <path> range=<Range header or -> ifrange=<If-Range or -> status=<code> sent=<body bytes>
With --tls CERT KEY it speaks HTTPS with that certificate (made by smtp_server.py certs).
It ends by itself when its standard input closes, after --idle seconds without a request, or
after --life seconds in all.

Paths (N is a byte count; bodies are bytes i % 251 of the file, so any range can be checked):
  /data/N        the file, with ETag, Last-Modified and ranges (If-Range honoured)
  /cutonce/N     as /data/N, but the first request for the path stops after half the body
  /changing/N    as /cutonce/N, but later requests get another version (new ETag, new bytes)
  /noranges/N    as /cutonce/N, but ranges are never granted
  /stall/N       half the body, then silence (up to --stall seconds) and a close
  /short/N       announces N bytes, sends N - 10
  /long/N        announces N bytes, sends N + 10
  /status/C      status C with a short body
  /redirect?to=U a 302 to U;  /loop  a 302 to itself
  /page/NAME     a small HTML page titled "Page NAME"
  /silent        read, never answered (up to --stall seconds), then closed
"""
import argparse
import html
import http.server
import os
import ssl
import sys
import threading
import time
import urllib.parse

PERIOD = 251
BLOCK = bytes(i % PERIOD for i in range(PERIOD)) * ((1 << 20) // PERIOD + 2)
LAST_MODIFIED = "Tue, 01 Dec 2026 10:00:00 GMT"

seen = set()  # paths asked for once already
seen_lock = threading.Lock()
log_lock = threading.Lock()
state = {"last": time.monotonic()}


def first_time(path):
    with seen_lock:
        if path in seen:
            return False
        seen.add(path)
        return True


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    stall_seconds = 20

    def log_message(self, *args):
        pass

    def note(self, status, sent):
        with log_lock:
            sys.stdout.write("GET %s range=%s ifrange=%s status=%d sent=%d\n" % (
                self.path[:200], self.headers.get("Range", "-"), self.headers.get("If-Range", "-"),
                status, sent))
            sys.stdout.flush()

    def plain(self, status, body, extra=(), content_type="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)
        self.note(status, len(body))

    def body(self, start, count, shift=0):
        """Writes count bytes of the file from offset start; returns how many went out."""
        sent = 0
        while sent < count:
            offset = (start + sent + shift) % PERIOD
            piece = min(count - sent, len(BLOCK) - PERIOD)
            try:
                self.wfile.write(memoryview(BLOCK)[offset:offset + piece])
            except (BrokenPipeError, ConnectionResetError):
                break
            sent += piece
        return sent

    def do_GET(self):
        state["last"] = time.monotonic()
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.strip("/").split("/")
        kind = parts[0]
        try:
            size = int(parts[1]) if len(parts) > 1 else 0
        except ValueError:
            size = -1
        if kind == "status":
            return self.plain(size, b"status %d\n" % size)
        if kind == "redirect":
            target = urllib.parse.parse_qs(url.query).get("to", ["/"])[0]
            return self.plain(302, b"moved\n", [("Location", target)])
        if kind == "loop":
            return self.plain(302, b"again\n", [("Location", self.path)])
        if kind == "page" and len(parts) == 2:
            name = html.escape(parts[1]).encode("ascii", "replace")
            page = b"<html><head><title>Page %s</title></head><body>%s</body></html>" % (name, name)
            return self.plain(200, page, [("Cache-Control", "no-store")], "text/html")
        if kind == "silent":
            self.note(0, 0)
            end = time.monotonic() + self.stall_seconds
            while time.monotonic() < end:
                time.sleep(0.1)
            self.close_connection = True
            return
        if size < 0 or kind not in ("data", "cutonce", "changing", "noranges", "stall", "short", "long"):
            return self.plain(404, b"not found\n")

        first = kind in ("cutonce", "changing", "noranges") and first_time(url.path)
        version = 2 if kind == "changing" and not first else 1
        shift = 7 if version == 2 else 0
        etag = '"%s-%d-v%d"' % (kind, size, version)
        start, status = 0, 200
        wanted = self.headers.get("Range", "")
        if_range = self.headers.get("If-Range")
        if (wanted.startswith("bytes=") and kind != "noranges" and not first
                and (if_range is None or if_range in (etag, LAST_MODIFIED))):
            try:
                start = int(wanted[6:].split("-")[0])
            except ValueError:
                start = 0
            if start >= size:
                return self.plain(416, b"range not satisfiable\n",
                                  [("Content-Range", "bytes */%d" % size)])
            status = 206
        announced = size - start
        count = {"short": announced - 10, "long": announced + 10}.get(kind, announced)
        if first or kind == "stall":
            count = announced // 2
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(announced))
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", LAST_MODIFIED)
        if kind != "noranges":
            self.send_header("Accept-Ranges", "bytes")
        if status == 206:
            self.send_header("Content-Range", "bytes %d-%d/%d" % (start, size - 1, size))
        self.send_header("Connection", "close")
        self.end_headers()
        sent = self.body(start, max(count, 0), shift)
        self.wfile.flush()
        self.note(status, sent)
        if kind == "stall":
            end = time.monotonic() + self.stall_seconds
            while time.monotonic() < end:
                time.sleep(0.1)
        self.close_connection = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--idle", type=float, default=120)
    parser.add_argument("--life", type=float, default=900)
    parser.add_argument("--stall", type=float, default=20)
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    options = parser.parse_args()
    Handler.stall_seconds = options.stall
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    if options.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(*options.tls)
        # The handshake happens in the request's own thread: a client that refuses the
        # certificate or never speaks holds up no one else.
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    server.daemon_threads = True
    sys.stdout.write("port %d\n" % server.server_address[1])
    sys.stdout.flush()

    def stdin_closed():
        sys.stdin.buffer.read()
        os._exit(0)

    def watchdog():
        born = time.monotonic()
        while True:
            time.sleep(0.5)
            now = time.monotonic()
            if now - born > options.life or now - state["last"] > options.idle:
                os._exit(0)

    threading.Thread(target=stdin_closed, daemon=True).start()
    threading.Thread(target=watchdog, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
