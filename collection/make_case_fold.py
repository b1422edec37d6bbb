#!/usr/bin/env python3
# Writes collection/case_fold_table.cpp, the simple case folding of Unicode (the mappings of
# status C and S), from Debian's unicode-data: python3 collection/make_case_fold.py
import os
import sys

source = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode/CaseFolding.txt"
target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "case_fold_table.cpp")

pairs = []
version = ""
with open(source, encoding="utf-8") as lines:
    for line in lines:
        if line.startswith("# CaseFolding-"):
            version = line[2:].strip()
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        code, status, mapping = [field.strip() for field in line.split(";")[:3]]
        if status in ("C", "S"):
            pairs.append((int(code, 16), int(mapping, 16)))
pairs.sort()

with open(target, "w", encoding="ascii") as out:
    out.write("// The simple case folding of Unicode (%s), made by make_case_fold.py.\n" % version)
    out.write('#include "collection/case_fold.h"\n\n')
    out.write("// clang-format off\n")
    out.write("const CaseFoldPair kCaseFoldPairs[] = {\n")
    for k in range(0, len(pairs), 4):
        row = ", ".join("{0x%04X, 0x%04X}" % pair for pair in pairs[k : k + 4])
        out.write("    %s,\n" % row)
    out.write("};\n")
    out.write("// clang-format on\n\n")
    out.write("const int kCaseFoldPairCount = sizeof kCaseFoldPairs / sizeof kCaseFoldPairs[0];\n")
