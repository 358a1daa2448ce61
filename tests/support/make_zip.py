#!/usr/bin/env python3
"""Packs files into a zip archive with Python's zipfile, each under its own
name (no folder), deflated unless --stored.

usage: make_zip.py OUT.zip [--stored] FILE...
"""
import os
import sys
import zipfile

out, *files = sys.argv[1:]
method = zipfile.ZIP_DEFLATED
if files and files[0] == "--stored":
    method = zipfile.ZIP_STORED
    files = files[1:]
with zipfile.ZipFile(out, "w", method) as archive:
    for name in files:
        archive.write(name, os.path.basename(name))
