#!/usr/bin/env python3
"""A small SMTP server on 127.0.0.1 for the email tests and benchmark.

  smtp_server.py certs DIR
      makes a test CA (ca.pem), a server certificate it signed for localhost and 127.0.0.1
      (server.pem, server.key) and a self-signed one nobody trusts (untrusted.pem, untrusted.key).
  smtp_server.py serve --certs DIR --out DIR [--mode MODE] [--min-port N] [--lifetime S]
                 [--max-messages N] [--user U --password P]
      MODE: starttls (STARTTLS required before AUTH and MAIL), implicit (TLS from the first byte),
      plain (no STARTTLS offered, AUTH offered in the clear), untrusted (starttls with the
      self-signed certificate), hangup (answers EHLO, then closes the connection).
      Prints "PORT n" once it listens. Each message lands in OUT as msgN.eml (the data as
      received) and msgN.json (the envelope and the decoded message; not with --raw); OUT/events.log has one line per EHLO, STARTTLS and
      AUTH attempt. Stops after LIFETIME seconds, after MAX-MESSAGES messages, or when its
      standard input closes, whichever comes first.
"""
import argparse
import asyncio
import json
import os
import random
import socket
import ssl
import subprocess
import sys
import threading
import time
import warnings


def make_certs(folder):
    os.makedirs(folder, exist_ok=True)

    def run(*args):
        subprocess.run(["openssl", *args], check=True, cwd=folder,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    run("req", "-x509", *ec, "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
        "-subj", "/CN=KOV test CA")
    run("req", *ec, "-keyout", "server.key", "-out", "server.csr", "-subj", "/CN=localhost")
    with open(os.path.join(folder, "san.ext"), "w") as f:
        f.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n")
    run("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
        "-CAcreateserial", "-out", "server.pem", "-days", "2", "-extfile", "san.ext")
    run("req", "-x509", *ec, "-keyout", "untrusted.key", "-out", "untrusted.pem", "-days", "2",
        "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1")


def free_port(minimum):
    for _ in range(200):
        port = random.randint(minimum, 65535) if minimum > 1024 else 0
        with socket.socket() as s:
            try:
                s.bind(("127.0.0.1", port))
            except OSError:
                continue
            return s.getsockname()[1]
    raise SystemExit("no free port")


def summary(envelope):
    """The envelope and the message as a reader sees it: header names as sent, decoded values,
    text parts and attachments (these written beside it by their sizes and SHA-256)."""
    import email
    import hashlib
    from email import policy
    data = envelope.original_content or envelope.content
    message = email.message_from_bytes(data, policy=policy.default)
    parts = []
    for part in message.walk():
        if part.is_multipart():
            continue
        if part.get_filename() is not None:
            payload = part.get_payload(decode=True) or b""
            parts.append({"filename": part.get_filename(), "size": len(payload),
                          "sha256": hashlib.sha256(payload).hexdigest()})
        else:
            parts.append({"type": part.get_content_type(),
                          "text": part.get_content().replace("\r\n", "\n")})
    return {"from": envelope.mail_from, "to": envelope.rcpt_tos,
            "header_names": list(message.keys()),
            "headers": {k.lower(): str(v) for k, v in message.items()},
            "parts": parts}


class Recorder:
    def __init__(self, out, max_messages, done, summaries):
        self.out = out
        self.summaries = summaries
        self.count = 0
        self.max_messages = max_messages
        self.done = done
        self.lock = threading.Lock()

    def event(self, line):
        with self.lock, open(os.path.join(self.out, "events.log"), "a") as f:
            f.write(line + "\n")

    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        session.host_name = hostname
        self.event("EHLO")
        return responses

    def handle_STARTTLS(self, server, session, envelope):
        self.event("STARTTLS")
        return True

    async def handle_DATA(self, server, session, envelope):
        with self.lock:
            self.count += 1
            n = self.count
        base = os.path.join(self.out, "msg%d" % n)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        if self.summaries:
            with open(base + ".json", "w") as f:
                json.dump(summary(envelope), f)
        if self.max_messages and n >= self.max_messages:
            threading.Timer(0.2, self.done.set).start()
        return "250 OK"


def hangup_server(port, recorder, done):
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(4)
    listener.settimeout(0.2)

    def serve():
        while not done.is_set():
            try:
                conn, _ = listener.accept()
            except socket.timeout:
                continue
            with conn:
                conn.settimeout(5)
                conn.sendall(b"220 localhost test\r\n")
                try:
                    conn.recv(1000)
                except OSError:
                    continue
                recorder.event("EHLO")
                conn.sendall(b"250-localhost\r\n250 STARTTLS\r\n")
        listener.close()

    threading.Thread(target=serve, daemon=True).start()


def serve(args):
    warnings.filterwarnings("ignore")
    import logging
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)  # refused handshakes are expected here
    from aiosmtpd.controller import Controller
    from aiosmtpd.smtp import AuthResult

    os.makedirs(args.out, exist_ok=True)
    done = threading.Event()
    recorder = Recorder(args.out, args.max_messages, done, not args.raw)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (auth_data.login == args.user.encode() and auth_data.password == args.password.encode())
        recorder.event("AUTH %s %s" % (mechanism, "ok" if ok else "refused"))
        return AuthResult(success=ok, handled=False)

    trusted = args.mode != "untrusted"
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    name = "server" if trusted else "untrusted"
    context.load_cert_chain(os.path.join(args.certs, name + ".pem"),
                            os.path.join(args.certs, name + ".key"))

    port = free_port(args.min_port)
    controller = None
    if args.mode == "hangup":
        hangup_server(port, recorder, done)
    else:
        kwargs = dict(hostname="127.0.0.1", port=port, authenticator=authenticator,
                      data_size_limit=200 * 1024 * 1024)
        if args.mode == "implicit":
            kwargs.update(ssl_context=context, auth_require_tls=False)
        elif args.mode == "plain":
            kwargs.update(auth_require_tls=False)
        else:
            kwargs.update(tls_context=context, require_starttls=True, auth_require_tls=True)
        if args.mode == "implicit":
            # The controller's own readiness probe speaks in the clear; skip it.
            kwargs["ready_timeout"] = 5
        controller = Controller(recorder, **kwargs)
        try:
            controller.start()
        except Exception:
            if args.mode != "implicit":
                raise
    print("PORT %d" % port, flush=True)

    def watch_stdin():
        sys.stdin.read()
        done.set()

    threading.Thread(target=watch_stdin, daemon=True).start()
    done.wait(args.lifetime)
    if controller is not None:
        try:
            controller.stop()
        except Exception:
            pass


def main():
    parser = argparse.ArgumentParser()
    sub = parser.add_subparsers(dest="command", required=True)
    certs = sub.add_parser("certs")
    certs.add_argument("folder")
    run = sub.add_parser("serve")
    run.add_argument("--certs", required=True)
    run.add_argument("--out", required=True)
    run.add_argument("--mode", default="starttls",
                     choices=["starttls", "implicit", "plain", "untrusted", "hangup"])
    run.add_argument("--min-port", type=int, default=0)
    run.add_argument("--lifetime", type=float, default=60)
    run.add_argument("--max-messages", type=int, default=0)
    run.add_argument("--raw", action="store_true", help="keep msgN.eml only, no decoded summary")
    run.add_argument("--user", default="kovuser")
    run.add_argument("--password", default="kovsecret")
    args = parser.parse_args()
    if args.command == "certs":
        make_certs(args.folder)
    else:
        serve(args)
    time.sleep(0.05)


if __name__ == "__main__":
    main()
