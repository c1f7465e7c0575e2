#!/usr/bin/env bash
# Records the expected traces of the conformance corpus with the reference player: plays each
# case's built movie there for the frames the case asks, with time to spare (a case stops on
# its last frame and prints nothing more), and writes what it traced as the case's .trace.
#
#   REFERENCE_PLAYER=DIR scripts/record-conformance.sh BUILD_DIR [family/name ...]
#
# DIR holds the reference player's play.mjs (set up once with its setup.sh). Without names,
# every case is recorded. JOBS (default 4) runs that many at once.
set -euo pipefail
cd "$(dirname "$0")/.."

: "${REFERENCE_PLAYER:?set REFERENCE_PLAYER to the folder of the reference player}"
build=${1:?usage: record-conformance.sh BUILD_DIR [family/name ...]}
shift
cases=player/conformance/cases
movies=$build/player/conformance/movies
tool=$build/player/conformance/case-to-swf
frames_per_second=24   # every case movie's rate
spare_ms=1500          # loading and the first frame come before the wait begins to count
step_ms=300            # after each input step

if [ $# -eq 0 ]; then
  mapfile -t names < <(cd "$cases" && find . -name '*.case' | sed 's|^\./||; s|\.case$||' | sort)
else
  names=("$@")
fi

record() {
  local name=$1 out frames wait_ms step steps
  out=$(mktemp -d)
  frames=$("$tool" --frames "$cases/$name.case")
  wait_ms=$(( (frames * 1000 + frames_per_second - 1) / frames_per_second + spare_ms ))
  # Each input step, once the frames have played, with time for its handlers to run.
  steps="{\"wait\":$wait_ms}"
  while read -r step; do
    steps+=",$step,{\"wait\":$step_ms}"
  done < <("$tool" --input "$cases/$name.case")
  steps="[$steps]"
  if node "$REFERENCE_PLAYER/play.mjs" "$movies/$name.swf" "$steps" "$out" >"$out/log" 2>&1; then
    cp "$out/trace.txt" "$cases/$name.trace"
    echo "recorded $name"
  else
    echo "FAILED $name (see its summary below)" >&2
    cat "$out/log" >&2
  fi
  rm -rf "$out"
}
export -f record
export REFERENCE_PLAYER cases movies tool frames_per_second spare_ms step_ms

printf '%s\n' "${names[@]}" | xargs -P "${JOBS:-4}" -I{} bash -c 'record "$1"' _ {}
