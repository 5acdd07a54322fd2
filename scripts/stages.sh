# The stages of scripts/test.sh (sourced): each stage is registered with
#
#   stage NAME [VAR=VALUE...] COMMAND [ARGS...]
#
# and run_stages runs them in order, each in a subshell with `set -euo
# pipefail`, the assignments exported, no standard input, and its output in
# $stage_logs/NN-name.log.  One line is printed per stage (its verdict, test
# count and time), then a summary; a failing stage's log is shown from its
# last lines.  A stage that prints a line starting with "SKIPPED:" and exits
# 0 is reported as skipped, with the rest of that line as the reason; lines
# starting with "NOTE:" (a part of a stage that could not run) are shown
# under the stage's line.
#
# The test count is read from the log: ctest's "N% tests passed, F tests
# failed out of T", pytest's closing "N passed, F failed ... in Ts", and the
# plain "[word:] N passed, F failed" line of our own scripts.

stage_names=()
stage_commands=()

stage() {
  local name=$1
  shift
  stage_names+=("$name")
  stage_commands+=("$(printf '%q ' "$@")")
}

# Prints "PASSED FAILED" for a stage's log; "- -" when it names no tests.
stage_count() {
  awk '
    function add(p, f) { passed += p; failed += f; seen = 1 }
    match($0, /[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+/) {
      split(substr($0, RSTART, RLENGTH), n, /[^0-9]+/)
      add(n[3] - n[2], n[2]); next
    }
    /^(=+ )?[0-9]+ [a-z]+(, [0-9]+ [a-z]+)* in [0-9.]+s( \([^)]*\))?( =+)?$/ {
      line = $0; sub(/^=+ /, "", line); sub(/ in [0-9.]+s.*$/, "", line)
      k = split(line, part, /, /); p = f = 0
      for (i = 1; i <= k; ++i) {
        split(part[i], w, / /)
        if (w[2] == "passed") p += w[1]
        else if (w[2] == "failed" || w[2] ~ /^errors?$/) f += w[1]
      }
      add(p, f); next
    }
    /^([A-Za-z][A-Za-z0-9_-]*: )?[0-9]+ passed, [0-9]+ failed(, [0-9]+ skipped)?$/ {
      line = $0; sub(/^[^ ]+: /, "", line); split(line, w, / /)
      add(w[1], w[3]); next
    }
    END { if (seen) print passed + 0, failed + 0; else print "- -" }
  ' "$1"
}

# Lines of a failing stage's log shown on the console; the whole log stays
# in its file.
stage_shown_lines=200

run_stages() {
  local count=${#stage_names[@]} k failed_stages=() skipped=0 total_passed=0 total_failed=0
  local summary=() start_all=$SECONDS
  mkdir -p "$stage_logs"
  for ((k = 0; k < count; ++k)); do
    local name=${stage_names[$k]} log status verdict start took passed failed reason
    log=$stage_logs/$(printf '%02d' $((k + 1)))-$(tr -cs 'A-Za-z0-9' '-' <<< "$name" |
                                                     sed 's/-*$//' | tr 'A-Z' 'a-z').log
    printf '[%d/%d] %s ... ' $((k + 1)) "$count" "$name"
    start=$SECONDS
    # Not in a condition, where bash would ignore `set -e` in the stage.
    set +e
    (
      set -euo pipefail
      eval "set -- ${stage_commands[$k]}"
      while [[ $# -gt 1 && $1 =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do
        export "${1?}"
        shift
      done
      "$@"
    ) < /dev/null > "$log" 2>&1
    status=$?
    set -e
    verdict=passed
    [ "$status" -eq 0 ] || verdict=FAILED
    took=$((SECONDS - start))
    read -r passed failed < <(stage_count "$log")
    reason=$(sed -n 's/^SKIPPED: *//p' "$log" | head -n 1)
    if [ "$verdict" = passed ] && [ -n "$reason" ]; then
      verdict="skipped: $reason"
      skipped=$((skipped + 1))
    fi
    local tests=- counted=
    if [ "$passed" != - ]; then
      tests=$((passed + failed))
      counted="$tests test$([ "$tests" = 1 ] || echo s), "
      total_passed=$((total_passed + passed))
      total_failed=$((total_failed + failed))
    fi
    echo "$verdict ($counted$took s)"
    sed -n 's/^NOTE: */      note: /p' "$log"
    if [ "$verdict" = FAILED ]; then
      failed_stages+=("$name")
      # A stage that failed outside its tests (a build, a script) counts once.
      [ "$passed" != - ] && [ "$failed" != 0 ] || total_failed=$((total_failed + 1))
      echo "---- last $stage_shown_lines lines of $log ----"
      tail -n "$stage_shown_lines" "$log"
      echo "---- end of $name ----"
    fi
    summary+=("$(printf '%-40s %6s %6d s  %s' "$name" "$tests" "$took" "$verdict")")
  done
  echo
  printf '%-40s %6s %8s  %s\n' stage tests time verdict
  printf '%s\n' "${summary[@]}"
  echo "logs: $stage_logs"
  if [ ${#failed_stages[@]} -gt 0 ]; then
    echo "verdict: FAILED in $((SECONDS - start_all)) s: $(printf '%s, ' "${failed_stages[@]}" | sed 's/, $//')"
  else
    echo "verdict: passed in $((SECONDS - start_all)) s ($count stages, $skipped skipped)"
  fi
  # The plain closing line that CI reads, over every stage that counted.
  echo "tests: $total_passed passed, $total_failed failed"
  [ ${#failed_stages[@]} -eq 0 ]
}
