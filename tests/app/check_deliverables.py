#!/usr/bin/env python3
"""Checks the built Windows deliverables of one architecture.

- the PE kind objdump reports: PE32+ for x64, PE32 for x86;
- every imported DLL is a system DLL (or GlyphardDll.dll): the runtimes are linked statically;
- no DLL the build delay-loads is in an import table (a library linked past its delay-import
  library would bring it back before the program starts);
- the application manifest (resource type 24) of each program asks for the right execution level;
- the version resource carries the Korean string table "041203b5";
- GlyphardDll.dll exports exactly its published functions, under their undecorated names.
Usage: check_deliverables.py OBJDUMP ARCH OUTDIR [DELAY-LOADED-DLLS]  (names separated by ';')
"""
import re
import struct
import subprocess
import sys
from pathlib import Path

SYSTEM_DLLS = {
    "advapi32.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll", "gdi32.dll",
    "gdiplus.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll",
    "shell32.dll", "shlwapi.dll", "urlmon.dll", "user32.dll", "uxtheme.dll", "version.dll",
    "wininet.dll", "winmm.dll", "wintrust.dll", "ws2_32.dll", "ntdll.dll",
}
DELIVERABLES = {
    "Glyphard.exe": "requireAdministrator",
    "GlyphardDll.dll": None,
    "GlyphardUpdater.exe": "asInvoker",
}
DLL_EXPORTS = {
    "CreatePackage", "Package_XML_Process", "Package_ImageCopy", "FindPackage",
    "GetPackageCode", "GetPackageName", "GetPackageImage1", "GetPackageImage2",
    "GetInstallURL", "GetUnInstallURL", "Read_NAME", "AddFontEx",
    "GetOSVersion", "GetProcessorType", "isOnline",
}
RT_MANIFEST = 24
RT_VERSION = 16


class PeFile:
    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (112 if magic == 0x20B else 96)
        self.resource_rva, self.resource_size = struct.unpack_from("<II", data, directories + 8 * 2)
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            _, virtual_size, rva, raw_size, raw_offset = struct.unpack_from("<8sIIII", data, table + 40 * i)
            self.sections.append((rva, max(virtual_size, raw_size), raw_offset, raw_size))

    def offset(self, rva):
        for start, size, raw, raw_size in self.sections:
            if start <= rva < start + size and rva - start < raw_size:
                return raw + rva - start
        raise ValueError("RVA 0x%x outside the file" % rva)

    def resources(self, kind):
        """Data of every resource of the given numeric type."""
        if not self.resource_rva:
            return []
        base = self.offset(self.resource_rva)

        def entries(directory):
            named, numbered = struct.unpack_from("<12xHH", self.data, base + directory)
            for i in range(named + numbered):
                name, target = struct.unpack_from("<II", self.data, base + directory + 16 + 8 * i)
                yield name, target

        def leaves(target):
            if target & 0x80000000:
                for _, child in entries(target & 0x7FFFFFFF):
                    yield from leaves(child)
            else:
                rva, size = struct.unpack_from("<II", self.data, base + target)
                start = self.offset(rva)
                yield self.data[start:start + size]

        found = []
        for name, target in entries(0):
            if not name & 0x80000000 and name == kind:
                found.extend(leaves(target))
        return found


def objdump_private_headers(objdump, path):
    return subprocess.run([objdump, "-p", str(path)], check=True, capture_output=True, text=True).stdout


def exported_names(headers):
    """Names of the export table objdump -p lists."""
    table = re.search(r"^\[Ordinal/Name Pointer\] Table\n((?:\s+\[\s*\d+\]\s+\S+\n)*)", headers, re.M)
    return set(re.findall(r"\]\s+(\S+)", table.group(1))) if table else set()


def check(objdump, arch, out_dir, delay_loaded):
    failures = []
    expected_kind = "PE32+" if arch == "x64" else "PE32"
    for name, level in DELIVERABLES.items():
        path = out_dir / name
        if not path.is_file():
            failures.append("%s: missing" % name)
            continue
        headers = objdump_private_headers(objdump, path)
        kind = re.search(r"^Magic\s+\w+\s+\((PE32\+?)\)", headers, re.M)
        if not kind or kind.group(1) != expected_kind:
            failures.append("%s: expected %s, objdump says %s" % (name, expected_kind, kind and kind.group(1)))
        for dll in re.findall(r"DLL Name:\s*(\S+)", headers):
            if dll.lower() not in SYSTEM_DLLS and dll != "GlyphardDll.dll":
                failures.append("%s: imports %s, which a clean Windows does not have" % (name, dll))
            if dll.lower() in delay_loaded:
                failures.append("%s: imports %s at start, which the build delay-loads" % (name, dll))

        if name == "GlyphardDll.dll":
            exports = exported_names(headers)
            if exports != DLL_EXPORTS:
                failures.append("%s: exports differ; missing %s, unexpected %s" % (
                    name, sorted(DLL_EXPORTS - exports) or "none", sorted(exports - DLL_EXPORTS) or "none"))
            else:
                print("%s: %s, exports %d undecorated names" % (name, expected_kind, len(exports)))

        pe = PeFile(path.read_bytes())
        versions = pe.resources(RT_VERSION)
        if not versions or "041203b5".encode("utf-16-le") not in versions[0] \
                or "Hanvara".encode("utf-16-le") not in versions[0]:
            failures.append("%s: no version resource with the string table 041203b5" % name)
        if level is None:
            continue
        manifests = pe.resources(RT_MANIFEST)
        if len(manifests) != 1:
            failures.append("%s: expected one manifest resource, found %d" % (name, len(manifests)))
            continue
        manifest = manifests[0].decode("utf-8")
        levels = re.findall(r'<requestedExecutionLevel\s+level="([^"]+)"', manifest)
        if levels != [level]:
            failures.append("%s: manifest asks for %s, expected %s" % (name, levels, level))
        if "PerMonitorV2" not in manifest:
            failures.append("%s: manifest does not declare per-monitor DPI awareness" % name)
        print("%s: %s, %s, imports %s" % (name, expected_kind, level,
                                          ", ".join(re.findall(r"DLL Name:\s*(\S+)", headers))))
    return failures


def main(argv):
    if len(argv) not in (4, 5):
        sys.stderr.write(__doc__)
        return 2
    delay_loaded = {name.lower() + ".dll" for name in argv[4].split(";") if name} if len(argv) == 5 else set()
    failures = check(argv[1], argv[2], Path(argv[3]), delay_loaded)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
