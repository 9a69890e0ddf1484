#!/usr/bin/env python3
"""Copies the web page's files into the site: the scripts without their comment lines (a line
that is nothing but a // comment, outside a template literal), the others as they are. The
comments are for the reader of the sources, not for each visitor's download.

    site_files.py FROM_DIR TO_DIR FILE...
"""
import re
import sys
from pathlib import Path


def without_comment_lines(text):
    kept = []
    in_template = False
    for line in text.splitlines(keepends=True):
        if in_template or not line.lstrip().startswith('//'):
            kept.append(line)
        if len(re.findall(r'(?<!\\)`', line)) % 2 == 1:
            in_template = not in_template
    return ''.join(kept)


def main():
    source, site = Path(sys.argv[1]), Path(sys.argv[2])
    for name in sys.argv[3:]:
        data = (source / name).read_bytes()
        if name.endswith('.js'):
            data = without_comment_lines(data.decode('utf-8')).encode('utf-8')
        target = site / name
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)


main()
