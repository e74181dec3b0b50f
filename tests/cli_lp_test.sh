#!/usr/bin/env bash
# tervalan-cli lp: the spellings of a constraint's sign and of a decimal, the default problem, and the
# refusals (usage errors exit 2, bad cells and sizes exit 1 with nothing on standard output).
# Usage: cli_lp_test.sh TERVALAN_CLI
set -u
cli="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

fail() {
  failed=$((failed + 1))
  echo "FAILED: $1"
}

# run NAME ARGS...: leaves the output in $work/NAME.out, .err and .status
run() {
  local name="$1"
  shift
  "$cli" lp --decimal-separator . "$@" </dev/null >"$work/$name.out" 2>"$work/$name.err"
  echo $? >"$work/$name.status"
}

# same NAME1 NAME2: both runs succeeded with the same lines
same() {
  if [ "$(cat "$work/$1.status")" != 0 ] || [ "$(cat "$work/$2.status")" != 0 ] || [ ! -s "$work/$1.out" ] ||
    ! cmp -s "$work/$1.out" "$work/$2.out"; then
    fail "$1 and $2 differ"
    diff "$work/$1.out" "$work/$2.out" | head -5 | sed 's/^/    /'
  fi
}

# refused NAME STATUS STDERR_FIRST_LINE ARGS...: the run fails with that status and message and prints nothing
refused() {
  local name="$1" status="$2" message="$3"
  shift 3
  run "$name" "$@"
  local actual
  actual="$(cat "$work/$name.status")"
  if [ "$actual" != "$status" ] || [ -s "$work/$name.out" ] || [ "$(head -n 1 "$work/$name.err")" != "$message" ]; then
    fail "$name: status $actual (expected $status), stderr: $(head -n 1 "$work/$name.err")"
  fi
}

# Signs: ASCII or mathematical, with or without blanks around.
run le-ascii --objective "2 3" --row "1 2 <= 8" --row "3 2 <= 12" --row "1 0 <= 3"
run le-math --objective "2 3" --row "1 2 ≤ 8" --row "3 2≤12" --row "1 0<= 3"
same le-ascii le-math
run ge-ascii --min --objective "2 3" --row "1 1 >= 4" --row "1 3 >= 6"
run ge-math --min --objective "2 3" --row "1 1 ≥ 4" --row "1 3≥6"
same ge-ascii ge-math
# Without a problem: the help page's example, maximised.
run default
same le-ascii default
# Either decimal separator in a cell; numbers written with the one chosen.
run stop --objective "0.5 1" --row "1 1 = 2.5"
run comma --objective "0,5 1" --row "1 1 = 2,5"
same stop comma
"$cli" lp --decimal-separator , --objective "0,5 1" --row "1 1 = 2,5" >"$work/comma-written.out" 2>&1
grep -qx 'Zmax = 5/2 ≈ 2,5' "$work/comma-written.out" || fail "a value written with the decimal comma"
# Every cell blank: nothing happens.
run blank --objective "" --row " <= "
[ "$(cat "$work/blank.status")" = 0 ] && [ ! -s "$work/blank.out" ] || fail "a blank problem printed or failed"

refused "both extrema" 2 "tervalan-cli: --max і --min не можна вказати разом" --max --min --objective "1"
refused "a row without a sign" 2 'tervalan-cli: --row «1 2 8»: потрібні коефіцієнти, один знак (<=, >=, =) і права частина' --objective "1 1" --row "1 2 8"
refused "a row with two signs" 2 'tervalan-cli: --row «1 <= 2 <= 3»: потрібні коефіцієнти, один знак (<=, >=, =) і права частина' --objective "1" --row "1 <= 2 <= 3"
refused "two right-hand sides" 2 'tervalan-cli: --row «1 <= 2 3»: потрібні коефіцієнти, один знак (<=, >=, =) і права частина' --objective "1" --row "1 <= 2 3"
refused "a tolerance" 2 "tervalan-cli: --eps не стосується теми lp" --eps 0.1
refused "a bad cell" 1 "Таблиця обмежень, рядок 2, стовпець a1: «x» не є числом" --objective "1" --row "1 <= 1" --row "x <= 1"
rows=()
for ((i = 0; i < 51; i++)); do rows+=(--row "1 <= 1"); done
refused "51 rows" 1 "Завелика кількість: допустимо не більше 50 обмежень" --objective "1" "${rows[@]}"

if [ "$failed" -ne 0 ]; then
  echo "$failed failed"
  exit 1
fi
echo "all passed"
