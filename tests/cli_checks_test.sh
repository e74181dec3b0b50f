#!/usr/bin/env bash
# tervalan-cli --checks and --compare: the checks follow the page's lines, a refused run still shows the
# checks made before its method, the compare table's shape, and the usage errors of both options.
# Usage: cli_checks_test.sh TERVALAN_CLI
set -u
cli="$1"
failed=0

# expect NAME STATUS PATTERN -- ARGS...: the exit status, and a line of standard output matching PATTERN
# (a fixed string; "" for none).
expect() {
  local name="$1" status="$2" pattern="$3"
  shift 4
  local out
  out="$("$cli" "$@" --decimal-separator . </dev/null 2>/dev/null)"
  local actual=$?
  if [ "$actual" != "$status" ] || { [ -n "$pattern" ] && ! grep -qxF -- "$pattern" <<<"$out"; }; then
    failed=$((failed + 1))
    echo "FAILED: $name (status $actual, expected $status)"
    echo "$out" | sed 's/^/    /'
  fi
}

expect "the page's lines come first" 0 "  видає такий корінь x=1.41421356237544" -- equation -f "x*x-2" -a 0 -b 2 -m tangent --checks
expect "a check line" 0 "✗ Умова Фур'є для початку дотичних: x₀=1, f(x₀)=0.841, f″(x₀)≈-0.841 — Дотичні, проведені з кінця, де f(x₀)·f″(x₀) > 0, наближаються до кореня з одного боку й не виходять за відрізок." -- equation -f "sin(x)" -a 1 -b 5 -m tangent --checks
expect "a refused run shows its checks" 1 "✗ f(A)·f(B) < 0: f(A)=1, f(B)=5 — Метод шукає корінь між кінцями A і B: різні знаки f на кінцях гарантують, що корінь там є." -- equation -f "x*x+1" -a 0 -b 2 --checks
expect "no checks without --checks" 0 "" -- linear
if "$cli" linear </dev/null | grep -q "^[✓✗?] "; then failed=$((failed + 1)); echo "FAILED: checks printed without --checks"; fi

expect "the compare heading" 0 "$(printf 'Метод\tРезультат\tОбсяг роботи\tЧас, мс\tРізниця')" -- equation --compare
expect "the compare reference" 0 "Різниця = результат − точне значення 1000/3 (=333.333333333333)" -- integral --compare --exact 1000/3
expect "interpolation compares its three formulas" 0 "Різниця = результат − результат методу Лагранжа" -- interpolate --compare
# Without --exact, a reference outside the list: e − 1 = 1.718281828459045… (mpmath), with its accuracy.
expect "the computed reference" 0 "Різниця = результат − еталон; еталон (адаптивна квадратура Гаусса–Кронрода G7–K15) = 1.71828182845905, обчислений з точністю ≈ 1.95E-16" -- integral -f "exp(x)" -a 0 -b 1 --compare
# Monte Carlo's count of points is its own: Simpson and the double recount keep their bounds and answer.
out="$("$cli" integral -f "exp(x)" -a 0 -b 1 -m monte-carlo --max-iter 1000 --compare --decimal-separator . </dev/null 2>/dev/null)"
status=$?
if [ "$status" != 0 ] || ! grep -q "^Монте-Карло	[0-9.]*	точок: 1000	" <<<"$out" ||
  ! grep -q "^Сімпсона	1\.718[0-9]*	проходів: " <<<"$out" || ! grep -q "^подвійного перерахунку	1\.718[0-9]*	проходів: " <<<"$out"; then
  failed=$((failed + 1)); echo "FAILED: each method's own parameters (status $status)"; echo "$out" | sed 's/^/    /'
fi
expect "a parameter the selected method lacks" 2 "" -- equation --compare --step 0.1
expect "an unknown method" 2 "" -- integral -m nothing --compare
expect "a bad exact value" 1 "" -- integral --compare --exact "x+1"
expect "one method: nothing to compare" 2 "" -- differentiate --compare
expect "--exact with a vector answer" 2 "" -- linear --compare --exact 1
expect "--exact without --compare" 2 "" -- equation --exact 1

[ "$failed" = 0 ] && echo "all passed"
exit $((failed > 0))
