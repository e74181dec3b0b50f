#!/usr/bin/env bash
# tervalan-cli lp: the spellings of a constraint's sign and of a decimal, the default problem, the
# refusals (usage errors exit 2, bad cells and sizes exit 1 with nothing on standard output), the bound of
# pivots and exhausted memory.
# Usage: cli_lp_test.sh TERVALAN_CLI [no-memory-limit]
set -u
cli="$1"
memoryLimit="${2:-}"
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
# Decimals and fractions read exactly (the optima by exact vertex enumeration and scipy's linprog).
run quarter --objective "0.25 0.75" --row "1 1 <= 1"
grep -qx 'Zmax = 3/4 ≈ 0.75' "$work/quarter.out" || fail "0.25 and 0.75 read exactly: $(grep Zmax "$work/quarter.out")"
run hundredths --objective "0.85 0.95" --row "0.08 0.125 <= 1" --row "1 1 <= 10"
grep -qx 'Оптимальний план: x1 = 50/9 ≈ 5.55555555555556, x2 = 40/9 ≈ 4.44444444444444' "$work/hundredths.out" &&
  grep -qx 'Zmax = 161/18 ≈ 8.94444444444444' "$work/hundredths.out" || fail "0.85, 0.95, 0.08: $(grep Zmax "$work/hundredths.out")"
run thirds --objective "1 1" --row "1/3 1 <= 1" --row "1 1/3 <= 1"
grep -qx 'Zmax = 3/2 ≈ 1.5' "$work/thirds.out" || fail "fractions p/q: $(grep Zmax "$work/thirds.out")"
run exponent --min --objective "1e-3 2.5E+2" --row "1 1 >= 2"
grep -qx 'Zmin = 1/500 ≈ 0.002' "$work/exponent.out" || fail "exponents: $(grep Zmin "$work/exponent.out")"

# The tableaux as step tables: printed after the lines, and as CSV.
run steps --steps --steps-csv "$work/steps.csv"
head -n 1 "$work/steps.csv" | grep -qx '"Таблиця 0: x1 = 0, x2 = 0; Z = 0. Входить x2, виходить s1, ведучий елемент 2",,,,,,,' &&
  sed -n 2p "$work/steps.csv" | grep -qx 'Базис,x1,x2,s1,s2,s3,b,b/x2' &&
  grep -qx 'Z,0,0,5/4,1/4,0,13' "$work/steps.csv" || fail "--steps-csv: $(head -c 300 "$work/steps.csv")"
grep -qx "$(printf 'Базис\tx1\tx2\ts1\ts2\ts3\tb\tb/x2')" "$work/steps.out" || fail "--steps prints no tableau"

# Klee and Minty's cube of 10 variables takes 1023 pivots: past a bound of 50 the run stops with the message.
kleeMinty=(--objective "$(for ((j = 9; j >= 0; j--)); do printf '%s ' $((10 ** j)); done)")
for ((i = 1; i <= 10; i++)); do
  row=""
  for ((j = 1; j <= 10; j++)); do
    if ((j < i)); then row+="$((2 * 10 ** (i - j))) "; elif ((j == i)); then row+="1 "; else row+="0 "; fi
  done
  kleeMinty+=(--row "$row<= $((100 ** (i - 1)))")
done
refused "the bound of pivots" 1 "Симплекс-метод не дійшов до відповіді за 50 ітерацій: більше ітерацій не дозволено" "${kleeMinty[@]}" --max-iter 50
# Within the default bound: the first and last tableaux in full, the others in a line each.
run klee-minty "${kleeMinty[@]}"
[ "$(grep -c '^Базис' "$work/klee-minty.out")" = 10 ] && grep -qx '… пропущено таблиць: 814 …' "$work/klee-minty.out" &&
  grep -qx 'Zmax = 1E18' "$work/klee-minty.out" || fail "Klee–Minty: $(grep -c '' "$work/klee-minty.out") lines, $(grep Zmax "$work/klee-minty.out")"

# Exhausted memory: at the smallest address-space limit at which the command line starts with a 40×40
# problem of 15-digit decimals (found with an option it refuses before reading the problem), its exact
# fractions (tens of megabytes) do not fit; the message is ours, not GMP's.
seed=12345
digits() {
  local text="0."
  for ((k = 0; k < 15; k++)); do
    seed=$(((seed * 1103515245 + 12345) % 2147483648))
    text+=$((seed / 65536 % 10))
  done
  printf '%s' "$text"
}
dense=(--min --objective "$(for ((j = 0; j < 40; j++)); do digits; printf ' '; done)")
for ((i = 0; i < 40; i++)); do
  row=""
  for ((j = 0; j < 40; j++)); do row+="$(digits) "; done
  dense+=(--row "$row>= $(digits)")
done
if [ "$memoryLimit" != "no-memory-limit" ]; then
  limit=""
  for ((kb = 20000; kb <= 400000; kb += 1000)); do
    (ulimit -v "$kb" && "$cli" lp "${dense[@]}" --eps 1 >/dev/null 2>&1)
    if [ $? = 2 ]; then limit="$kb"; break; fi
  done
  if [ -z "$limit" ]; then
    fail "no address-space limit lets the command line start"
  else
    (ulimit -v "$limit"; "$cli" lp "${dense[@]}" >"$work/memory.out" 2>"$work/memory.err")
    status=$?
    if [ "$status" != 1 ] || [ -s "$work/memory.out" ] ||
      [ "$(cat "$work/memory.err")" != "Недостатньо пам'яті для цього обчислення: зменште розмір задачі" ]; then
      fail "out of memory at ${limit} KiB: status $status, stderr: $(head -c 200 "$work/memory.err")"
    fi
  fi
fi

# Every cell blank: nothing happens.
run blank --objective "" --row " <= "
[ "$(cat "$work/blank.status")" = 0 ] && [ ! -s "$work/blank.out" ] || fail "a blank problem printed or failed"

refused "both extrema" 2 "tervalan-cli: --max і --min не можна вказати разом" --max --min --objective "1"
refused "a row without a sign" 2 'tervalan-cli: --row «1 2 8»: потрібні коефіцієнти, один знак (<=, >=, =) і права частина' --objective "1 1" --row "1 2 8"
refused "a row with two signs" 2 'tervalan-cli: --row «1 <= 2 <= 3»: потрібні коефіцієнти, один знак (<=, >=, =) і права частина' --objective "1" --row "1 <= 2 <= 3"
refused "two right-hand sides" 2 'tervalan-cli: --row «1 <= 2 3»: потрібні коефіцієнти, один знак (<=, >=, =) і права частина' --objective "1" --row "1 <= 2 3"
refused "a tolerance" 2 "tervalan-cli: --eps не стосується теми lp" --eps 0.1
refused "a bad cell" 1 "Таблиця обмежень, рядок 2, стовпець a1: «x» не є числом" --objective "1" --row "1 <= 1" --row "x <= 1"
refused "a zero denominator" 1 "Таблиця обмежень, рядок 1, стовпець a2: «2/0»: знаменник дробу дорівнює нулю" --objective "1 1" --row "1 2/0 <= 1"
refused "a longer row" 1 "Обмеження 1 («1 1 1 <= 4») має 3 коефіцієнти, а цільова функція — 2: у кожному обмеженні по одному коефіцієнту на змінну" --objective "3 2" --row "1 1 1 <= 4"
refused "a shorter row" 1 "Обмеження 2 («1 <= 3») має 1 коефіцієнт, а цільова функція — 2: у кожному обмеженні по одному коефіцієнту на змінну" --objective "3 2" --row "1 1 <= 4" --row "1 <= 3"
refused "rows of unequal length" 1 "Обмеження 2 («1 <= 3») має 1 коефіцієнт, а обмеження 1 — 2: у кожному обмеженні по одному коефіцієнту на змінну" --row "1 1 <= 4" --row "1 <= 3"
refused "a bound of pivots not whole" 1 "Найбільша кількість ітерацій: «0» — потрібне ціле число від 1 до 100000000" --max-iter 0
rows=()
for ((i = 0; i < 51; i++)); do rows+=(--row "1 <= 1"); done
refused "51 rows" 1 "Завелика кількість: допустимо не більше 50 обмежень" --objective "1" "${rows[@]}"

if [ "$failed" -ne 0 ]; then
  echo "$failed failed"
  exit 1
fi
echo "all passed"
