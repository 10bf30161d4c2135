"""A mail server for the tests: takes every message on 127.0.0.1 and files it.

    smtp_sink.py OUTPUT [--refuse] [--auth USER:PASSWORD]

Prints the port it listens on, then serves until it is ended. Message n lands in the
folder OUTPUT/n: "envelope" (the sender, then one recipient a line), "headers" (one
"Name: value" line each), "body" (the decoded text part), and for each attachment a file
"part-K" with its bytes and a line "K<TAB>filename<TAB>type" in "parts". The folder is
renamed into place whole, so a test that sees it sees all of it.
"""
import asyncio
import email
import email.policy
import logging
import os
import socket
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult


class Handler:
    def __init__(self, output, refuse):
        self.output = output
        self.refuse = refuse
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, options):
        if self.refuse:
            return "550 5.1.1 no such mailbox here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        final = os.path.join(self.output, str(self.count))
        work = final + ".part"
        os.mkdir(work)
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        with open(os.path.join(work, "envelope"), "w") as f:
            f.write(envelope.mail_from + "\n")
            for rcpt in envelope.rcpt_tos:
                f.write(rcpt + "\n")
        with open(os.path.join(work, "headers"), "w") as f:
            for name, value in message.items():
                f.write("%s: %s\n" % (name, value))
        with open(os.path.join(work, "raw"), "wb") as f:
            f.write(envelope.original_content)
        body = message.get_body(preferencelist=("plain",))
        with open(os.path.join(work, "body"), "w") as f:
            f.write(body.get_content() if body is not None else "")
        with open(os.path.join(work, "parts"), "w") as f:
            for k, part in enumerate(message.iter_attachments()):
                with open(os.path.join(work, "part-%d" % k), "wb") as data:
                    data.write(part.get_payload(decode=True))
                f.write("%d\t%s\t%s\n" % (k, part.get_filename(), part.get_content_type()))
        os.rename(work, final)
        return "250 OK"


def main():
    # The tests' server takes logins without TLS on purpose; its warnings are noise here.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    output = sys.argv[1]
    refuse = "--refuse" in sys.argv
    credentials = None
    if "--auth" in sys.argv:
        user, _, password = sys.argv[sys.argv.index("--auth") + 1].partition(":")
        credentials = (user.encode(), password.encode())

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (auth_data.login, auth_data.password) == credentials
        return AuthResult(success=ok, handled=False)

    handler = Handler(output, refuse)

    def factory():
        if credentials is None:
            return SMTP(handler, decode_data=False)
        return SMTP(handler, decode_data=False, authenticator=authenticate,
                    auth_required=True, auth_require_tls=False)

    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.bind(("127.0.0.1", 0))
    sock.listen(8)
    loop = asyncio.new_event_loop()
    loop.run_until_complete(loop.create_server(factory, sock=sock))
    print(sock.getsockname()[1], flush=True)
    loop.run_forever()


if __name__ == "__main__":
    main()
