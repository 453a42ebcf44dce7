"""Where the generators in tools/ write: the assets folder named by --assets DIR, else the
repository's assets/. tests/tools/check_generated.py writes each generator's files into a
temporary folder this way and compares them with the committed ones."""
import argparse
import os

REPO_ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))


def root(argv=None):
    ap = argparse.ArgumentParser(add_help=False)
    ap.add_argument("--assets", default=REPO_ASSETS)
    args, _ = ap.parse_known_args(argv)
    return args.assets


def folder(*parts):
    """A folder below the assets folder, made if missing."""
    path = os.path.join(root(), *parts)
    os.makedirs(path, exist_ok=True)
    return path
