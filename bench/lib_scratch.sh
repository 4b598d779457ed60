# The scratch folder of a bench script, sourced by it.
# scratch TAG: WORK, the folder a run's copies and figures go in. A folder given as WORK
# keeps all but the copy and the figures at exit; one made here (/tmp/kestrane-TAG-XXXXXX)
# is removed whole.
scratch() {
  if [ -n "${WORK:-}" ]; then
    mkdir -p "$WORK"
    trap 'rm -rf "$WORK/copy" "$WORK/figures"' EXIT
  else
    WORK="$(mktemp -d "/tmp/kestrane-$1-XXXXXX")"
    trap 'rm -rf "$WORK"' EXIT
  fi
}
