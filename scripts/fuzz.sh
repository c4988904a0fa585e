#!/usr/bin/env bash
# Coverage-guided fuzzing of the readers of outside data (fuzz/): installs clang and its libFuzzer
# runtime from Debian, builds every harness with -fsanitize=fuzzer,address,undefined in
# build/fuzz, runs each on its corpus and prints one line per harness.
#
#   scripts/fuzz.sh [seconds per harness] [harness...]   default: 60 s, every harness
#   scripts/fuzz.sh --graines                            writes the seed corpora anew into fuzz/corpus
#
# A harness starts from fuzz/corpus/<harness>/ (the seeds), fuzz/regressions/<harness>/ and what
# earlier runs found (build/fuzz/corpus/<harness>/, where new entries go), with the dictionary
# fuzz/dict/<harness>.dict when there is one. Each run stops at the first fault; the input is
# kept in build/fuzz/artefacts/<harness>/. Settings from the environment:
#   FUZZ_WORKERS=n  n processes fuzz each harness, sharing its corpus (libFuzzer -fork=n; default 1)
#   FUZZ_PROCESSUS=n  n whole processes fuzz each harness side by side, each reading the corpus
#                   once and the others' new entries as they come (libFuzzer's -reload): for long
#                   campaigns, where -fork's jobs would each replay their share of the corpus; logs
#                   build/fuzz/logs/<harness>.<i>.log
#   FUZZ_RUNS=n     also stop a harness after n executions (summed over its processes)
#   FUZZ_JOBS=n     n harnesses at once (default 1)
#   FUZZ_OPTIONS="-opt=v ..."  further libFuzzer options for every harness (e.g. -entropic=0: on
#                   harnesses whose runs cover tens of thousands of features, the entropic schedule's
#                   bookkeeping takes about half the processor; without it they run about twice as
#                   many inputs a second)
#   JOBS=n          parallel build jobs
# Seconds 0: no time bound (then FUZZ_RUNS bounds the run). The fuzzers run under nice -n 19 so
# that builds on the same machine keep their share. Per harness, one line: executions (summed
# over the processes), wall time, processes, processor seconds (user and system, summed over the
# processes), executions per processor second, coverage (edges and features), corpus size and
# new entries, faults. The coverage is counted alike whatever the number of processes: by one
# process that runs the final corpus (its own entries, the seeds and the regressions) once,
# after the campaign; the campaign's own figures, which with several processes are the parent's
# union of theirs, are not comparable. Exit status 1 when a harness found a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

scripts/install-deps.sh
missing=()
for p in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build=$root/build/fuzz
jobs=${JOBS:-$(nproc)}
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
log=$build/construction.log
mkdir -p "$build"
configure() {
  cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DFUZZ_LIBFUZZER=ON -DBUILD_BENCHMARKS=OFF -DENABLE_SANITIZERS=OFF
}
target=fuzz_harnesses
[ "${1:-}" = "--graines" ] && target=fuzz_graines
if ! { configure && cmake --build "$build" -j"$jobs" --target "$target"; } >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "La construction a échoué (journal complet : $log)." >&2
  exit 1
fi

if [ "$target" = fuzz_graines ]; then
  ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/fuzz_graines" "$root/fuzz/corpus"
  echo "Graines écrites dans fuzz/corpus."
  exit 0
fi

seconds=60
if [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for f in fuzz/corpus/*/; do harnesses+=("$(basename "$f")"); done
fi
for h in "${harnesses[@]}"; do
  if [ ! -x "$build/fuzz/fuzz_$h" ]; then
    echo "Harnais inconnu : $h" >&2
    exit 2
  fi
done

# The harnesses write their files in a folder of their own under TMPDIR: in memory when the
# machine has /dev/shm, which makes the harnesses that read files many times faster.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi

# One harness: libFuzzer's log in build/fuzz/logs/<harness>.log, then its line. Paths are
# absolute: a harness may make its own folder the current one.
workers=${FUZZ_WORKERS:-1}
processes=${FUZZ_PROCESSUS:-1}
runs=${FUZZ_RUNS:-}
for n in "$workers" "$processes" "$runs"; do
  if [ -n "$n" ] && ! [[ "$n" =~ ^[0-9]+$ ]]; then
    echo "FUZZ_WORKERS, FUZZ_PROCESSUS et FUZZ_RUNS sont des nombres entiers." >&2
    exit 2
  fi
done
[ "$workers" -ge 1 ] || workers=1
[ "$processes" -ge 1 ] || processes=1
if [ "$workers" -gt 1 ] && [ "$processes" -gt 1 ]; then
  echo "FUZZ_WORKERS et FUZZ_PROCESSUS ne vont pas ensemble." >&2
  exit 2
fi
# User and system seconds of the children this shell waited for (bash's `times`, second line),
# into the variable named by $1: `times` run in a command substitution would tell the
# substitution's own children.
processor_seconds() {
  local file=$build/logs/times.$BASHPID
  times >"$file"
  printf -v "$1" '%s' "$(tail -n 1 "$file" | awk '{ t = 0; for (i = 1; i <= NF; ++i) { split($i, p, "m"); t += p[1] * 60 + p[2] } printf "%.2f", t }')"
  rm -f "$file"
}
run() {
  local h=$1
  local corpus=$build/corpus/$h artefacts=$build/artefacts/$h logfile=$build/logs/$h.log
  mkdir -p "$corpus" "$artefacts" "$build/logs"
  local before
  before=$(find "$corpus" -type f | wc -l)
  local options=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=5 -print_final_stats=1
                 -artifact_prefix="$artefacts/")
  [ -f "$root/fuzz/dict/$h.dict" ] && options+=(-dict="$root/fuzz/dict/$h.dict")
  # Each of several whole processes runs its share of the executions.
  [ -n "$runs" ] && options+=(-runs="$(( (runs + processes - 1) / processes ))")
  # shellcheck disable=SC2206  # split as the shell splits words, on purpose
  [ -n "${FUZZ_OPTIONS:-}" ] && options+=(${FUZZ_OPTIONS})
  # With several processes, each fault stops the run as it does with one: by default -fork
  # would count time-outs and memory overruns and go on.
  [ "$workers" -gt 1 ] && options+=(-fork="$workers" -ignore_crashes=0 -ignore_timeouts=0 -ignore_ooms=0)
  local seeds=("$root/fuzz/corpus/$h")
  [ -d "$root/fuzz/regressions/$h" ] && seeds+=("$root/fuzz/regressions/$h")
  local faults_before
  faults_before=$(find "$artefacts" -type f | wc -l)
  local status=0 start=$SECONDS
  # Processor time of this subshell's children (the fuzzer and its workers, once waited for).
  local cpu_before cpu_after
  processor_seconds cpu_before
  # Memory freed is not given back to the system at intervals: on a busy machine that call can
  # stall an input past the time limit (a timeout that does not reproduce). A freed block stays
  # poisoned (use after free caught) for the next 64 MB freed, far more than one input frees:
  # with the default 256 MB, the shell's harness grew past 2 GB in a long run.
  local asan=detect_leaks=1:allocator_release_to_os_interval_ms=-1:quarantine_size_mb=64
  if [ "$processes" -gt 1 ]; then
    local pids=() i
    for (( i = 1; i <= processes; ++i )); do
      ASAN_OPTIONS=$asan nice -n 19 "$build/fuzz/fuzz_$h" "$corpus" "${seeds[@]}" "${options[@]}" \
        >"$build/logs/$h.$i.log" 2>&1 &
      pids+=($!)
    done
    # The first fault stops the others, as it stops a run of one process.
    local ended
    while [ ${#pids[@]} -gt 0 ]; do
      if ! wait -n -p ended "${pids[@]}"; then
        status=1
        kill "${pids[@]}" 2>/dev/null || true
      fi
      for i in "${!pids[@]}"; do [ "${pids[$i]}" = "$ended" ] && unset 'pids[i]'; done
    done
  else
    ASAN_OPTIONS=$asan nice -n 19 "$build/fuzz/fuzz_$h" "$corpus" "${seeds[@]}" "${options[@]}" >"$logfile" 2>&1 || status=$?
  fi
  local wall=$(( SECONDS - start )) cpu execs edges features faults
  processor_seconds cpu_after
  cpu=$(awk -v a="$cpu_before" -v b="$cpu_after" 'BEGIN { printf "%.1f", b - a }')
  if [ "$workers" -gt 1 ]; then
    # The parent's lines: "#<executions>: cov: <edges> ft: <features> corp: ..."
    execs=$( (grep -E '^#[0-9]+: cov: ' "$logfile" || true) | tail -n 1 | sed -n 's/^#\([0-9]*\):.*/\1/p')
  elif [ "$processes" -gt 1 ]; then
    execs=$(for (( i = 1; i <= processes; ++i )); do
              sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$h.$i.log" | tail -n 1
            done | awk '{ n += $1 } END { print n + 0 }')
  else
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logfile" | tail -n 1)
  fi
  execs=${execs:-0}
  # One process runs the final corpus once: its last "cov: <edges> ft: <features>" line.
  local coverage=$build/logs/$h.couverture.log last
  ASAN_OPTIONS=detect_leaks=0 nice -n 19 "$build/fuzz/fuzz_$h" "$corpus" "${seeds[@]}" -runs=0 -timeout=60 \
    -rss_limit_mb=2048 -print_final_stats=1 >"$coverage" 2>&1 || true
  last=$( (grep -E 'cov: [0-9]+ ft: [0-9]+' "$coverage" || true) | tail -n 1)
  edges=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  features=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  faults=$(( $(find "$artefacts" -type f | wc -l) - faults_before ))
  [ "$status" -ne 0 ] && [ "$faults" -eq 0 ] && faults=1
  # A harness that could not set itself up (its temporary folder full or no folder) says so.
  if [ "$status" -ne 0 ]; then
    local echec
    echec=$(cat "$build/logs/$h".*log 2>/dev/null | grep -m 1 "préparation du harnais impossible" || true)
    [ -n "$echec" ] && echo "$h : $echec" >&2
  fi
  local size
  size=$(find "$corpus" -type f | wc -l)
  printf '%-26s exécutions %10s  durée %6ss  processus %2s  processeur %8ss  exéc/s processeur %7s  arêtes %6s  traits %7s  corpus %6s (+%s)  défauts %s\n' \
    "$h" "$execs" "$wall" "$(( workers > processes ? workers : processes ))" "$cpu" "$(awk -v n="$execs" -v c="$cpu" 'BEGIN { printf "%d", (c > 0 ? n / c : n) }')" \
    "${edges:-0}" "${features:-0}" "$size" "$(( size - before ))" "$faults"
  [ "$faults" -eq 0 ]
}

status=0
parallel=${FUZZ_JOBS:-1}
# The next harness starts as soon as any running one ends.
running=0
for h in "${harnesses[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n || status=1
    running=$(( running - 1 ))
  fi
  run "$h" &
  running=$(( running + 1 ))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$(( running - 1 ))
done
[ "$status" -eq 0 ] || echo "Des défauts ont été trouvés : voir build/fuzz/artefacts/ et build/fuzz/logs/." >&2
exit "$status"
