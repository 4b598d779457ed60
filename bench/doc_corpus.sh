#!/usr/bin/env bash
# Converts a corpus of .docx documents (as `kestrane-bench corpus` writes it) into .doc
# documents with the office suite, folder by folder, keeping the folders and names; a
# folder whose documents are all converted already is skipped, so an interrupted run can
# go on. Needs soffice (libreoffice-writer, which the scripts install).
# usage: bench/doc_corpus.sh [SRC] [DST]
set -euo pipefail
SRC="${1:-/tmp/kestrane-corpus-1k}"
DST="${2:-/tmp/kestrane-doc-1k}"
command -v soffice >/dev/null || { echo "soffice is not installed (apt-get install libreoffice-writer)"; exit 1; }
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
cd "$SRC"
find . -type d | sort | while read -r dir; do
  mkdir -p "$DST/$dir"
  shopt -s nullglob
  docs=("$dir"/*.docx)
  shopt -u nullglob
  ((${#docs[@]})) || continue
  done_count=$(find "$DST/$dir" -maxdepth 1 -name '*.doc' | wc -l)
  ((done_count < ${#docs[@]})) || continue
  soffice -env:UserInstallation="file://$profile" --headless --convert-to doc --outdir "$DST/$dir" "${docs[@]}" >/dev/null 2>&1
done
find "$DST" -name '*.doc' | wc -l | xargs echo "documents:"
