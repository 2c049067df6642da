"""A proxy on 127.0.0.1 in front of a test server, for what a server does between two
requests of a sync: each request is counted, and a hook given for its number runs before
it is passed on (the server changed by another client, the sync killed) or in its place
("drop": the connection closed without an answer; "garbage": an answer that is no XML).
`answer`, when set, may answer any request itself: called with the method and the body,
it gives (status, body) or None to pass the request on.
"""
import http.client
import http.server
import threading

from dav_servers import free_port


class Proxy:
    def __init__(self, upstream_port):
        self.port = free_port()
        self.base = f"http://127.0.0.1:{self.port}"
        self.hooks = {}  # request number (from 1) -> callable, "drop" or "garbage"
        self.seen = []   # (method, path) of each request
        self.answer = None
        proxy = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def handle_one(self):
                length = int(self.headers.get("Content-Length") or 0)
                body = self.rfile.read(length) if length else b""
                proxy.seen.append((self.command, self.path))
                hook = proxy.hooks.get(len(proxy.seen))
                if hook == "drop":
                    self.close_connection = True
                    self.connection.shutdown(2)
                    return
                own = proxy.answer(self.command, body) if proxy.answer else None
                if hook == "garbage":
                    own = (207, b"<html>not what you asked for")
                if own:
                    self.send_response(own[0])
                    self.send_header("Content-Length", str(len(own[1])))
                    self.end_headers()
                    self.wfile.write(own[1])
                    return
                if callable(hook):
                    hook()
                upstream = http.client.HTTPConnection("127.0.0.1", upstream_port, timeout=60)
                headers = {k: v for k, v in self.headers.items() if k.lower() != "host"}
                upstream.request(self.command, self.path, body, headers)
                answer = upstream.getresponse()
                data = answer.read()
                self.send_response(answer.status, answer.reason)
                for name, value in answer.getheaders():
                    if name.lower() not in ("content-length", "connection", "transfer-encoding"):
                        self.send_header(name, value)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)
                upstream.close()

            do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_OPTIONS = handle_one

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", self.port), Handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
