"""The sample releases of the local service's update channels.

Every release file is made here: text files, and small PE programs (a valid PE32+ image that
returns 0) signed with osslsigncode. The signing certificates are made afresh for every build
with openssl and never kept beyond it: the "publisher" (whose SHA-256 thumbprint the tests and
the demonstration run pin in "TrustedPublisher") and a "foreign" publisher nobody pins. Their
private keys live only in a temporary folder while the files are signed.
"""
import hashlib
import os
import struct
import subprocess
import tempfile


def tiny_program(label):
    """A PE32+ GUI program of one section whose entry point returns 0; `label` makes it unique."""
    file_align, section_align = 0x200, 0x1000
    dos = bytearray(0x40)
    dos[0:2] = b"MZ"
    struct.pack_into("<I", dos, 0x3C, 0x40)
    coff = struct.pack("<HHIIIHH", 0x8664, 1, 0, 0, 0, 0xF0, 0x0022)
    optional = struct.pack("<HBBIIIII", 0x20B, 14, 0, file_align, 0, 0, 0x1000, 0x1000)
    optional += struct.pack("<QII", 0x140000000, section_align, file_align)
    optional += struct.pack("<HHHHHHI", 6, 0, 0, 0, 6, 0, 0)
    optional += struct.pack("<IIIHH", 0x2000, 0x200, 0, 2, 0x8160)
    optional += struct.pack("<QQQQII", 0x100000, 0x1000, 0x100000, 0x1000, 0, 16)
    optional += bytes(16 * 8)
    code = b"\x31\xC0\xC3" + label.encode("ascii")
    section = struct.pack("<8sIIIIIIHHI", b".text", len(code), 0x1000, file_align, 0x200, 0, 0, 0, 0, 0x60000020)
    headers = bytes(dos) + b"PE\0\0" + coff + optional + section
    headers += bytes(0x200 - len(headers))
    return headers + code + bytes(file_align - len(code))


class Signer:
    """Throw-away code-signing certificates and the signing of files with them."""

    def __init__(self):
        self.folder = tempfile.TemporaryDirectory(prefix="gh-signing-")
        self.certificates = {name: self._certificate(name, subject) for name, subject in
                             (("publisher", "Glyphard Test Publisher"), ("foreign", "Foreign Test Publisher"))}

    def _certificate(self, name, subject):
        key = os.path.join(self.folder.name, name + ".key")
        cert = os.path.join(self.folder.name, name + ".pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                        "-days", "3650", "-subj", f"/CN={subject}/O=Glyphard tests",
                        "-addext", "extendedKeyUsage=codeSigning", "-addext", "keyUsage=digitalSignature"],
                       check=True, capture_output=True)
        der = subprocess.run(["openssl", "x509", "-in", cert, "-outform", "DER"], check=True,
                             capture_output=True).stdout
        return key, cert, hashlib.sha256(der).hexdigest()

    def thumbprint(self, name):
        return self.certificates[name][2]

    def sign(self, name, unsigned, path):
        key, cert, _ = self.certificates[name]
        subprocess.run(["osslsigncode", "sign", "-certs", cert, "-key", key, "-n", "Glyphard", "-h", "sha256",
                        "-in", unsigned, "-out", path], check=True, capture_output=True)

    def close(self):
        self.folder.cleanup()


def alter(path):
    """Changes one byte of a signed program's code, after it was signed: its digest no longer matches."""
    with open(path, "r+b") as program:
        program.seek(0x200)
        program.write(b"\x33")


def write_program(path, label, signer=None, publisher=None):
    if signer is None:
        with open(path, "wb") as out:
            out.write(tiny_program(label))
        return
    unsigned = path + ".unsigned"
    with open(unsigned, "wb") as out:
        out.write(tiny_program(label))
    signer.sign(publisher, unsigned, path)
    os.remove(unsigned)
