#!/usr/bin/env bash
# Copies the Silk pictures that resources/icons/silk/icons.map names from
# Debian's famfamfam-silk package into resources/icons/silk/16x16.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SILK_DIR="${SILK_DIR:-/usr/share/icons/silk/16x16}"
MAP="$ROOT/resources/icons/silk/icons.map"
OUT="$ROOT/resources/icons/silk/16x16"
mkdir -p "$OUT"
grep -v '^[[:space:]]*\(#\|$\)' "$MAP" | while read -r _name file; do
  # Pictures drawn for this application are not in the Silk set.
  case "$file" in drawn_*) continue ;; esac
  cp "$SILK_DIR/$file" "$OUT/$file"
done
