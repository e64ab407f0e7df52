#!/usr/bin/env python3
"""Checks the form decoder's builds for simdjson's faster kernels against what the linker may keep.

An object built for a kernel also defines shared functions (standard library templates, simdjson's
and this library's inline code) that other objects define as every processor's; the linker keeps
any one copy, so each copy here must hold no instruction beyond baseline x86-64. What lives in the
kernel's namespaces, in the build's own entry points, or only in this object, may use them, and
the AVX builds must: else the build is not the kernel's.

Usage: scripts/check-kernel-builds.py OBJECT...   (the objects whose names end in the kernel's
build, e.g. FormDocumentHaswell.cpp.o; other objects given are passed over; an argument may
hold several, parted by semicolons)
"""
import re
import shutil
import subprocess
import sys

# LLVM's disassembler reads an object of a section per function in a second, GNU's in a minute.
OBJDUMP = shutil.which("llvm-objdump-14") or shutil.which("llvm-objdump") or "objdump"

KERNELS = {"Icelake": True, "Haswell": True, "Westmere": False}  # kernel: must use AVX
BEYOND_BASELINE = re.compile(
    r"^(v\w+|k(mov|or|and|not|shift|test|xor)\w*|lzcnt|popcnt|andn|bls(r|i|msk)|bzhi|pdep|pext|shlx|shrx|sarx"
    r"|rorx|mulx|pclmulqdq|crc32\w*|pshufb|palignr|pabs\w|ph(add|sub)\w+|psign\w|pmaddubsw|pmulhrsw|ptest"
    r"|pcmp[ei]str\w|pcmp(eq|gt)q|pblend\w+|pmov[sz]x\w+|pinsr[bdq]|pextr[bdq]|pmin[su][bdw]|pmax[su][bdw]"
    r"|pmulld|packusdw|round\w+|blendv?p\w|insertps|extractps|dpp\w|movntdqa|mpsadbw|phminposuw)$")
KERNEL_CODE = re.compile(r"simdjson::(icelake|haswell|westmere)::|RIRavaRodidirov::formkernels::")


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


def check(path, must_use_avx):
    shared = set()
    for line in run("nm", "-C", "--defined-only", path).splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] in "TWVu" and not KERNEL_CODE.search(parts[2]):
            shared.add(parts[2])
    faults, function, avx = {}, None, False
    for line in run(OBJDUMP, "-d", "--no-show-raw-insn", "-C", path).splitlines():
        start = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
        if start:
            function = start.group(1)
            continue
        instruction = re.match(r"^\s+[0-9a-f]+:\s+(\S+)", line)
        if not instruction or function is None or not BEYOND_BASELINE.match(instruction.group(1)):
            continue
        avx = avx or instruction.group(1).startswith("v")
        if function in shared:
            faults.setdefault(function, set()).add(instruction.group(1))
    for function, instructions in sorted(faults.items()):
        print(f"{path}: the shared {function} uses {', '.join(sorted(instructions))}")
    if must_use_avx and not avx:
        print(f"{path}: no AVX instruction: the build is not its kernel's")
    return not faults and (avx or not must_use_avx)


def main():
    checked, ok = 0, True
    # CTest hands a target's objects over as one list.
    for path in (part for argument in sys.argv[1:] for part in argument.split(";")):
        for kernel, must_use_avx in KERNELS.items():
            if path.endswith(f"FormDocument{kernel}.cpp.o"):
                checked += 1
                ok = check(path, must_use_avx) and ok
    if checked == 0:
        print("check-kernel-builds: no kernel build among the objects given")
        return 1
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
