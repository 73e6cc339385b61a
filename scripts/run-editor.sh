#!/usr/bin/env bash
# Starts the editor on the bundled demo level, made fresh by our own tool when missing.
set -eu
build=${1:-build}
demo="$build/demo/DEMO.LVX"
if [ ! -f "$demo" ]; then
  mkdir -p "$build/demo"
  "$build/varntool" demo "$demo"
fi
if [ ! -x "$build/VARNMD" ]; then
  echo "The editor is not built yet." >&2
  exit 1
fi
exec "$build/VARNMD" "$demo"
