#!/usr/bin/env python3
"""Runs ghdoc on the fixtures of tests/data/library/ghdoc and compares its output bytes and exit
codes. Encoded fixtures are made at run time with `ghdoc encode` from plain texts kept in UTF-8
and converted to code page 949 here, as the program stores them."""

import argparse
import os
import random
import shutil
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ghdoc", required=True)
    parser.add_argument("--runner", action="append", default=[], help="emulator command, word by word")
    parser.add_argument("--windows", action="store_true", help="pass paths as Windows paths")
    parser.add_argument("--data", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()

    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    failures = []
    count = 0

    def data(name):
        return os.path.join(args.data, name)

    def work(name):
        return os.path.join(args.work, name)

    def arg(path):
        if args.windows and path.startswith("/"):
            return "Z:" + path.replace("/", "\\")
        return path

    def run(*words):
        command = args.runner + [args.ghdoc] + [arg(w) if w.startswith("/") else w for w in words]
        return subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)

    def check(name, result, code, out=None, err_has=None):
        nonlocal count
        count += 1
        problems = []
        if result.returncode != code:
            problems.append("exit code %d, expected %d" % (result.returncode, code))
        if out is not None and result.stdout != out:
            problems.append("stdout %r, expected %r" % (result.stdout[:400], out[:400]))
        if err_has is not None and err_has.encode() not in result.stderr:
            problems.append("stderr %r does not mention %r" % (result.stderr[:400], err_has))
        if problems:
            if result.stderr and err_has is None:
                problems.append("stderr %r" % result.stderr[:400])
            failures.append(name + ": " + "; ".join(problems))

    def expected(name):
        with open(data(name), "rb") as f:
            return f.read()

    def write(name, content):
        with open(work(name), "wb") as f:
            f.write(content)
        return work(name)

    def encoded(name):
        """Stores the fixture as the program does: code page 949 bytes, encoded."""
        with open(data(name), encoding="utf-8") as f:
            plain = write(name + ".cp949", f.read().encode("cp949"))
        result = run("encode", plain)
        check("encode " + name, result, 0)
        return write(name + ".enc", result.stdout)

    # xml: parse and write back; errors as one line with the parser's code.
    check("xml plain", run("xml", data("plain.xml")), 0, expected("plain.expected"))
    check("xml mismatch", run("xml", data("mismatch.xml")), 1, b"error 3 '<A> ... </C>' is not wel-formed.\n")
    check("xml without element", run("xml", data("notag.txt")), 1, b"error 0\n")
    check("xml too deep", run("xml", write("deep.xml", b"<a>" * 5000)), 1)

    # encode / decode: symbols with padding and the NUL; decoding skips line breaks and stops at NUL.
    check("encode", run("encode", data("man.bin")), 0, b"JM5k8G__\0")
    check("encode empty", run("encode", write("empty.bin", b"")), 0, b"\0")
    check("decode", run("decode", data("man.enc")), 0, b"Man!")
    check("decode truncated", run("decode", data("man-truncated.enc")), 0, b"Man!")

    # show / keys on the stored documents.
    package = encoded("package.xml")
    old = encoded("catalogue-old.xml")
    check("show package", run("show", package), 0, expected("package.expected"))
    package_key = "LOCAL_PACKAGE.한바 패키지."
    check("keys package", run("keys", package), 0,
          ("%sa.ttf\t1\n%sb.otf\t\nLOCAL_PACKAGE.P2.a.ttf\t0\n" % (package_key, package_key)).encode())
    check("keys catalogue", run("keys", old), 0,
          "낱개폰트.P.new.ttf\t1\n낱개폰트.P.same.otf\t1\n낱개폰트.P.../evil.ttf\t1\n".encode())

    # merge: the user's values carried over, one font retired, the unsafe name skipped.
    with open(data("catalogue-new.xml"), encoding="utf-8") as f:
        fresh = write("catalogue-new.cp949", f.read().encode("cp949"))
    merged = work("merged.enc")
    check("merge", run("merge", old, fresh, merged), 0, b"retire new.ttf\n")
    check("merge log", run("merge", old, fresh, merged), 0, err_has="Invalid FILENAME skipped : ../evil.ttf")
    check("show merged", run("show", merged), 0, expected("merged.expected"))
    check("keys merged", run("keys", merged), 0,
          "낱개폰트.P.new.ttf\t1\n낱개폰트.P.same.otf\t1\n낱개폰트.P.../evil.ttf\t1\n낱개폰트.P.fresh.otf\t1\n"
          .encode())

    # Bad arguments: usage and exit 2.
    for words in ([], ["nope"], ["xml"], ["xml", "a", "b"], ["merge", "a", "b"], ["show", ""], ["XML", "a"]):
        check("arguments %r" % words, run(*words), 2, b"", err_has="usage")

    # Missing files: one line naming the file, exit 1.
    missing = work("missing.file")
    for command in ("xml", "encode", "decode", "show", "keys"):
        check(command + " missing", run(command, missing), 1, b"", err_has="missing.file")
    check("merge missing old", run("merge", missing, fresh, work("x.enc")), 1, err_has="missing.file")
    check("merge missing new", run("merge", old, missing, work("x.enc")), 1, err_has="missing.file")
    check("merge unwritable", run("merge", old, fresh, work("no-such-folder/out.enc")), 1, err_has="out.enc")

    # Damaged input never crashes.
    check("show plain text", run("show", data("plain.xml")), 1, b"", err_has="plain.xml")
    check("keys of no library document", run("keys", encoded("plain.xml")), 1, err_has="plain.xml")
    check("merge damaged old", run("merge", data("plain.xml"), fresh, work("y.enc")), 1, err_has="plain.xml")
    if os.path.exists(work("y.enc")):
        failures.append("merge damaged old: wrote its output")
    # Random bytes: no element to read and no library document, but the symbol decoder skips
    # what is not a symbol and succeeds.
    noise = random.Random(7)
    for n in range(3):
        junk = write("junk%d.bin" % n, bytes(noise.randrange(256) for _ in range(4000)))
        for command, code in (("xml", 1), ("decode", 0), ("show", 1), ("keys", 1)):
            check("%s junk %d" % (command, n), run(command, junk), code)
        check("merge junk %d" % n, run("merge", junk, junk, work("junk-out.enc")), 1)
        if os.path.exists(work("junk-out.enc")):
            failures.append("merge junk %d: wrote its output" % n)

    for failure in failures:
        print("FAIL " + failure)
    print("%d passed, %d failed" % (count - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
