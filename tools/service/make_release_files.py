"""The sample releases of the local service's update channels.

Every release file is made here: text files, and small PE programs (a valid PE32+ image that
returns 0, with a version resource) signed with osslsigncode. The signing certificates are made afresh for every build
with openssl and never kept beyond it: the "publisher" (whose SHA-256 thumbprint the tests and
the demonstration run pin in "TrustedPublisher") and a "foreign" publisher nobody pins. Their
private keys live only in a temporary folder while the files are signed.
"""
import hashlib
import os
import struct
import subprocess
import tempfile


def version_resource(rva, version):
    """A resource section at `rva` holding one RT_VERSION resource whose fixed file information
    declares `version` ("1.8.0.10") as file and product version."""
    parts = [int(p) for p in version.split(".")]
    high, low = parts[0] << 16 | parts[1], parts[2] << 16 | parts[3]
    fixed = struct.pack("<13I", 0xFEEF04BD, 0x00010000, high, low, high, low, 0x3F, 0, 0x40004, 1, 0, 0, 0)
    key = "VS_VERSION_INFO\0".encode("utf-16-le")
    block = struct.pack("<HHH", 6 + len(key) + 2 + len(fixed), len(fixed), 0) + key + b"\0\0" + fixed

    def directory(entry_id, offset):
        return struct.pack("<IIHHHH", 0, 0, 0, 0, 0, 1) + struct.pack("<II", entry_id, offset)

    # type RT_VERSION -> name 1 -> language 0x409 -> data entry -> the block
    table = directory(16, 0x80000000 | 24) + directory(1, 0x80000000 | 48) + directory(0x409, 72)
    table += struct.pack("<IIII", rva + 88, len(block), 0, 0)
    return table + block


def tiny_program(label, version=None):
    """A PE32+ GUI program of one section whose entry point returns 0; `label` makes it unique.
    With `version`, a second section carries a version resource declaring it."""
    file_align, section_align = 0x200, 0x1000
    resources = version_resource(0x2000, version) if version else b""
    sections = 2 if version else 1
    dos = bytearray(0x40)
    dos[0:2] = b"MZ"
    struct.pack_into("<I", dos, 0x3C, 0x40)
    coff = struct.pack("<HHIIIHH", 0x8664, sections, 0, 0, 0, 0xF0, 0x0022)
    optional = struct.pack("<HBBIIIII", 0x20B, 14, 0, file_align, file_align if version else 0, 0, 0x1000, 0x1000)
    optional += struct.pack("<QII", 0x140000000, section_align, file_align)
    optional += struct.pack("<HHHHHHI", 6, 0, 0, 0, 6, 0, 0)
    optional += struct.pack("<IIIHH", 0x1000 * (sections + 1), 0x200, 0, 2, 0x8160)
    optional += struct.pack("<QQQQII", 0x100000, 0x1000, 0x100000, 0x1000, 0, 16)
    directories = bytearray(16 * 8)
    if version:
        struct.pack_into("<II", directories, 2 * 8, 0x2000, len(resources))
    optional += bytes(directories)
    code = b"\x31\xC0\xC3" + label.encode("ascii")
    table = struct.pack("<8sIIIIIIHHI", b".text", len(code), 0x1000, file_align, 0x200, 0, 0, 0, 0, 0x60000020)
    if version:
        table += struct.pack("<8sIIIIIIHHI", b".rsrc", len(resources), 0x2000, file_align, 0x400, 0, 0, 0, 0,
                             0x40000040)
    headers = bytes(dos) + b"PE\0\0" + coff + optional + table
    headers += bytes(0x200 - len(headers))
    image = headers + code + bytes(file_align - len(code))
    if version:
        image += resources + bytes(file_align - len(resources))
    return image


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


def write_program(path, label, signer=None, publisher=None, version=None):
    if signer is None:
        with open(path, "wb") as out:
            out.write(tiny_program(label, version))
        return
    unsigned = path + ".unsigned"
    with open(unsigned, "wb") as out:
        out.write(tiny_program(label, version))
    signer.sign(publisher, unsigned, path)
    os.remove(unsigned)
