#!/usr/bin/env bash
# tervalan-cli and the current formula: a formula that does not compile is refused by the formula
# topics (the Ukrainian message on standard error, status 1, nothing on standard output) and reported
# by eval on its first line; a formula as long as the field holds runs; eval stops at the first Ctrl+C,
# both while it waits for a line and while it streams lines (the message, status 130).
# Usage: cli_formula_test.sh TERVALAN_CLI
set -u
cli="$1"
work="$(mktemp -d)"
started=()
cleanup() {
  exec 3>&- 2>/dev/null
  for pid in "${started[@]}"; do kill -KILL "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
fail() {
  echo "FAILED: $*"
  failed=$((failed + 1))
}

too_large() {
  printf 'Формулу не скомпільовано: число %s виходить за межі дійсного типу (за модулем не більше 1.7976931348623157E308)' "$1"
}
repeat() { local text=""; for ((i = 0; i < $2; i++)); do text+="$1"; done; printf '%s' "$text"; }

# Refusal: nothing runs, nothing on standard output.
digits="$(repeat 1 32767)"
for topic in equation integral ode; do
  for formula in 'x+1e400' "$digits"; do
    "$cli" "$topic" -f "$formula" >"$work/out" 2>"$work/err" </dev/null
    status=$?
    if [ "$formula" = "$digits" ]; then want="$(too_large "$(repeat 1 40)…")"; else want="$(too_large 1e400)"; fi
    [ "$status" = 1 ] || fail "$topic -f ${formula:0:20}: status $status, expected 1"
    [ -s "$work/out" ] && fail "$topic -f ${formula:0:20}: wrote to standard output: $(head -c 200 "$work/out")"
    [ "$(cat "$work/err")" = "$want" ] || fail "$topic -f ${formula:0:20}: standard error '$(head -c 300 "$work/err")'"
  done
done

# eval reports the failed compile on its first line and goes on.
printf '2\n' | "$cli" eval --decimal-separator . -f 'x+1e400' >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 0 ] || fail "eval of a failed compile: status $status"
[ "$(head -n 1 "$work/out")" = "compile: 200 $(too_large 1e400)" ] || fail "eval compile line: '$(head -n 1 "$work/out")'"
[ "$(wc -l <"$work/out")" = 2 ] || fail "eval of a failed compile: $(wc -l <"$work/out") lines, expected 2"

# A formula of 32,764 characters (10,921 nested unary minus signs around x) gives what -x gives.
nested="$(repeat '-(' 10921)x$(repeat ')' 10921)"
"$cli" integral --decimal-separator . -f "$nested" -a 0 -b 3 -m simpson >"$work/long" 2>"$work/err"
status=$?
"$cli" integral --decimal-separator . -f '-x' -a 0 -b 3 -m simpson >"$work/short" 2>>"$work/err"
[ "$status" = 0 ] || fail "integral of the long formula: status $status, $(head -c 300 "$work/err")"
[ "$(head -n 2 "$work/long")" = "$(head -n 2 "$work/short")" ] ||
  fail "integral of the long formula: '$(head -n 2 "$work/long")' against '$(head -n 2 "$work/short")'"

# Sends Ctrl+C to `pid` and gives it a generous time to end; its exit status goes to `status`.
interrupt() {
  local pid="$1"
  kill -INT "$pid"
  for ((i = 0; i < 200; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null
  wait "$pid"
  status=$?
}
# Waits (generously) until `file` has something in it.
await_output() {
  for ((i = 0; i < 200; i++)); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Stop while eval waits for its next line: it answered the first and waits on an open, silent pipe.
# The output file must not hold an earlier answer: an interrupt sent before eval has set its handler is
# lost (a background process starts with SIGINT ignored).
rm -f "$work/out"
mkfifo "$work/in"
"$cli" eval --decimal-separator . -f 'x*x' <"$work/in" >"$work/out" 2>"$work/err" &
pid=$!
started+=("$pid")
exec 3>"$work/in"
echo 3 >&3
await_output "$work/out" || fail "eval answered no line"
interrupt "$pid"
exec 3>&-
[ "$status" = 130 ] || fail "eval stopped while waiting: status $status"
[ "$(cat "$work/err")" = "Обчислення зупинено" ] || fail "eval stopped while waiting: '$(cat "$work/err")'"
[ "$(cat "$work/out")" = 9 ] || fail "eval stopped while waiting: printed '$(head -c 200 "$work/out")'"

# Stop while eval streams lines from an endless input.
rm -f "$work/out"
yes 1.5 | "$cli" eval --decimal-separator . -f 'x*x' >"$work/out" 2>"$work/err" &
pid=$!
started+=("$pid")
await_output "$work/out" || fail "eval streamed no line"
interrupt "$pid"
[ "$status" = 130 ] || fail "eval stopped while streaming: status $status"
[ "$(cat "$work/err")" = "Обчислення зупинено" ] || fail "eval stopped while streaming: '$(cat "$work/err")'"
[ -z "$(grep -v -x '2.25' "$work/out")" ] || fail "eval stopped while streaming: a line other than 2.25"

if ((failed)); then
  echo "$failed failed"
  exit 1
fi
echo "all passed"
