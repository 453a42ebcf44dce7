#!/usr/bin/env bash
# Installs Playwright's driver (playwright-core, web/test/package*.json) from the npm registry
# once into the web cache and prints its node_modules folder. Debian's chromium is the browser:
# Playwright downloads none.
set -euo pipefail
cd "$(dirname "$0")/.."
cache="${FT_WEB_CACHE:-$HOME/.cache/farmtower-web}"
key=$(cat web/test/package.json web/test/package-lock.json | sha256sum | cut -c1-16)
mods="$cache/node-$key"
if [ ! -f "$mods/done" ]; then
    rm -rf "$mods"
    mkdir -p "$mods"
    cp web/test/package.json web/test/package-lock.json "$mods/"
    (cd "$mods" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent >&2)
    touch "$mods/done"
fi
echo "$mods/node_modules"
