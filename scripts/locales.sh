#!/usr/bin/env bash
# Makes the Chinese locales the window tests run under (zh_CN.UTF-8, zh_CN.GBK) when the
# machine lacks them; quick when they are there. Needs localedef (the locales package).
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z')
for pair in UTF-8:zh_cn.utf8 GBK:zh_cn.gbk; do
  charmap=${pair%%:*}
  listed=${pair#*:}
  if ! grep -qx "$listed" <<<"$have"; then
    echo "Making the locale zh_CN.$charmap"
    # localedef warns (and exits 1) about characters a charmap lacks, yet writes the locale.
    $SUDO localedef -i zh_CN -f "$charmap" "zh_CN.$charmap" 2>/dev/null || true
    if ! locale -a 2>/dev/null | tr 'A-Z' 'a-z' | grep -qx "$listed"; then
      echo "could not make the locale zh_CN.$charmap" >&2
      exit 1
    fi
  fi
done
