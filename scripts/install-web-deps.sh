#!/usr/bin/env bash
# Installs what the browser build and its test need on Debian 12, with the desktop build's
# libraries (whose headers the browser build uses too): Emscripten to build the page, node to
# run its tools and the test, Chromium to play it headless. Only what is missing is installed;
# run as root or with sudo available.
set -euo pipefail
exec bash "$(dirname "$0")/install-deps.sh" emscripten nodejs chromium python3
