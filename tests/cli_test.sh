#!/usr/bin/env bash
# The command line's limits and refusals: counts above the window's grid bounds, the decimal separator,
# the parameters, exhausted memory. Each case runs tervalan-cli and compares the exit status, standard
# output and the first line of standard error.
# Usage: cli_test.sh TERVALAN_CLI [no-memory-limit]
set -u
cli="$1"
memoryLimit="${2:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# expect NAME STATUS STDOUT STDERR_FIRST_LINE -- ARGS...
expect() {
  local name="$1" status="$2" out="$3" err="$4"
  shift 5
  "$cli" "$@" </dev/null >"$work/out" 2>"$work/err"
  local actual=$?
  local actualOut actualErr
  actualOut="$(cat "$work/out")"
  actualErr="$(head -n 1 "$work/err")"
  if [ "$actual" != "$status" ] || [ "$actualOut" != "$out" ] || [ "$actualErr" != "$err" ]; then
    failed=$((failed + 1))
    echo "FAILED: $name"
    echo "    status $actual (expected $status)"
    echo "    stdout: $actualOut"
    echo "    stderr: $actualErr"
    echo "    expected stdout: $out"
    echo "    expected stderr: $err"
  fi
}

# n cells "1 1 … 1"
cells() { local n="$1" text=""; for ((k = 0; k < n; k++)); do text+="1 "; done; printf '%s' "$text"; }

# Counts: one above each bound is refused before anything is computed or printed.
rows=()
for ((i = 0; i < 500; i++)); do rows+=(--row "1"); done
expect "500 equations" 1 "" "Завелика кількість: допустимо не більше 499 рівнянь" -- linear "${rows[@]}"
expect "a row of 500 cells" 1 "" "Завелика кількість: допустимо не більше 499 чисел у рядку" -- linear --row "$(cells 500)"
expect "500 points" 1 "" "Завелика кількість: допустимо не більше 499 чисел у рядку" -- interpolate --x "$(cells 500)" --y 1 --at 1
expect "500 query values" 1 "" "Завелика кількість: допустимо не більше 499 чисел у рядку" -- differentiate --x "1 2" --y "1 2" --at "$(cells 500)"
expect "257 points for the derivative" 1 "" "Завелика кількість: допустимо не більше 256 точок" -- differentiate --x "$(seq -s ' ' 1 257)" --y "$(cells 257)" --at 1
expect "rows of unequal length" 1 "" "Рядки таблиці різної довжини: --x — 3 числа, а --y — 2 числа. У кожного вузла мають бути x та y" -- interpolate --x "1 2 3" --y "1 2" --at 1.5
expect "--x without --y" 1 "" "Рядки таблиці різної довжини: --x — 2 числа, а --y — 0 чисел. У кожного вузла мають бути x та y" -- differentiate --x "1 2" --at 1
expect "a table of no nodes" 1 "" "Таблиця вузлів порожня: потрібен хоча б один вузол зі значеннями x та y" -- interpolate --x "" --y "" --at 1
expect "--data-error for linear" 2 "" "tervalan-cli: --data-error вказують лише з темами interpolate і differentiate" -- linear --data-error 0
expect "a negative --data-error" 1 "" "Похибка даних: «-1» — потрібне число, не менше за нуль" -- interpolate --x "1 2" --y "1 2" --at 1.5 --data-error -1
# At the bounds themselves the runs go on.
expect "a 1×1 system at the row bound" 0 "$(printf 'Метод Гаусса\n  видає такий результат  x1=0.5\n  Кроків виключення: 1')" "" -- linear -m gauss --decimal-separator . --row "2 1"
# The largest square system the grid holds, 498 unknowns: taken and solved (here: singular).
rows=()
zeros="$(printf '0 %.0s' $(seq 1 499))"
for ((i = 0; i < 498; i++)); do rows+=(--row "$zeros"); done
expect "a 498×498 system is taken" 1 "" "Система вироджена: визначник дорівнює нулю, розв'язок не єдиний або не існує" -- linear -m gauss "${rows[@]}"
rows=()
for ((i = 0; i < 499; i++)); do rows+=(--row "1"); done
expect "499 equations of no unknown" 1 "" "Кількість змінних має дорівнювати кількості рівнянь: змінних 0, рівнянь 499. Змініть таблицю" -- linear -m gauss "${rows[@]}"

# The formula check: an error stops a formula page's run before anything is printed; eval computes the
# language as it stands and says what the check finds only with --check.
expect "a formula error" 1 "" "Формула, символ 1: Невідоме ім'я «Sin»: імена пишуться малими літерами, пишіть sin" -- integral -f "Sin(x)"
expect "eval --check" 0 "" "Помилка. Формула, символ 2: «-» після «*» не є знаком числа: «2*-x» читається як (2*0) - x. Пишіть 2*(-x)" -- eval -f "2*-x" --check
expect "eval without --check" 0 "" "" -- eval -f "2*-x"
expect "a warning lets eval run" 0 "" "Попередження. Формула, символ 1: «2^3^2» читається зліва направо: (2^3)^2. Для степеня степеня ставте дужки праворуч, як 2^(3^2)" -- eval -f "2^3^2" --check

# The decimal separator is a comma or a full stop, nothing else.
for bad in "" "5" "E" ",," "·"; do
  expect "separator '$bad'" 2 "" "tervalan-cli: --decimal-separator приймає лише ',' або '.'" -- integral --decimal-separator "$bad"
done
expect "separator ','" 0 "$(printf 'Метод Лагранжа\n  видає такий результат  P(x1)=1,5\n  Вузлів: 2')" "" -- interpolate --x "1 2" --y "1 2" --at "1,5" --decimal-separator ,

# The parameters: typed defaults print what no option prints; a changed value names itself in one line
# after the method's; a bad value is refused on standard error before anything is printed; an option the
# method does not use is a usage error.
plain="$("$cli" ode -m runge-kutta -f "x+y" -b 1 --y0 1 --decimal-separator .)"
expect "ode with the default step typed" 0 "$plain" "" -- ode -m runge-kutta -f "x+y" -b 1 --y0 1 --decimal-separator . --step 0.1
plain="$("$cli" linear -m iteration --row "4 1 1" --row "1 3 2" --decimal-separator .)"
expect "iteration with the defaults typed" 0 "$plain" "" -- linear -m iteration --row "4 1 1" --row "1 3 2" --decimal-separator . --eps 0,001 --max-iter 100000
expect "Euler in two steps" 0 "$(printf 'Метод Ейлера\n  з параметрами: h=0.5\n  видає таке значення y(B)=2.25\n  Кроків: 2')" "" -- ode -f y --y0 1 -b 1 --step 0.5 --decimal-separator .
expect "Seidel after one sweep" 0 "$(printf 'Метод Зейделя\n  з параметрами: ε=10, найбільша кількість ітерацій 100000\n  видає такий результат  x1=-0.25 x2=0.75\n  Ітерацій: 1')" "" -- linear -m seidel --row "4 1 1" --row "1 3 2" --eps 10 --decimal-separator .
expect "ε zero" 1 "" "Точність ε: «0» — потрібне число, більше за нуль" -- equation --eps 0
expect "step not a number" 1 "" "Крок h: «abc» не є числом" -- ode --step abc
expect "bound not whole" 1 "" "Найбільша кількість ітерацій: «1.5» — потрібне ціле число від 1 до 100000000" -- linear -m seidel --row "4 1 1" --row "1 3 2" --max-iter 1.5
expect "Simpson's passes" 1 "" "Найбільша кількість проходів: «25» — потрібне ціле число від 1 до 24" -- integral -m simpson --max-iter 25
expect "a step of 10^10 cells" 1 "" "Крок h=1E-9 дає 10000000000 кроків на відрізку [A; B], а допустимо не більше 100000000: збільште крок" -- integral --step 1e-9 --decimal-separator .
expect "the default step on a very wide interval" 1 "" "Крок h=0.0002 дає 5E19 кроків на відрізку [A; B], а допустимо не більше 100000000: збільште крок" -- integral -f "sin(x)" -a 0 -b 1e16 --decimal-separator .
expect "the bound reached" 1 "" "Метод не збігається: розв'язок не знайдено за 5 ітерацій" -- equation -m tangent -f "x*x+1" -a 1 -b 2 --max-iter 5
expect "--step for equations" 2 "" "tervalan-cli: --step не стосується теми equation -m 0" -- equation --step 0.1
expect "--eps for left rectangles" 2 "" "tervalan-cli: --eps не стосується теми integral -m left" -- integral -m left --eps 0.1
expect "--max-iter for interpolation" 2 "" "tervalan-cli: --max-iter не стосується теми interpolate" -- interpolate --max-iter 5
expect "--eps without a value" 2 "" "tervalan-cli: після --eps потрібне значення" -- equation --eps
# The equations' own fields: each only with the method that reads it, φ never empty; a multiplicity that is
# no whole number from 1 to 100 is refused as the page refuses it.
expect "--multiplicity for chords" 2 "" "tervalan-cli: --multiplicity стосується лише -m newton-multiple" -- equation -m chord --multiplicity 2
expect "--phi for the tangents" 2 "" "tervalan-cli: --phi стосується лише -m iteration" -- equation -m tangent --phi "cos(x)"
expect "--phi for the tangents' comparison" 2 "" "tervalan-cli: --phi стосується лише -m iteration" -- equation -m tangent --compare --phi "cos(x)"
expect "--phi for integrals" 2 "" "tervalan-cli: --phi вказують лише з темою equation" -- integral --phi x
expect "--phi empty" 2 "" "tervalan-cli: після --phi потрібна формула φ(x), а не порожній текст" -- equation -m iteration --phi " "
expect "--multiplicity 0" 1 "" "Кратність m: «0» — потрібне ціле число від 1 до 100" -- equation -m newton-multiple --multiplicity 0
expect "--multiplicity negative" 1 "" "Кратність m: «-3» — потрібне ціле число від 1 до 100" -- equation -m newton-multiple --multiplicity -3
for option in --eps --step --max-iter; do
  if ! "$cli" --help | grep -q -- "^  $option "; then
    failed=$((failed + 1))
    echo "FAILED: --help does not describe $option"
  fi
done

# The platform's messages on standard error are Ukrainian; a fault of the formula names the point where it
# failed (x, and y for the differential equation), a fault of the method's own arithmetic does not.
zeroDivide="Ділення на нуль: дільник дорівнює нулю (у формулі так само ln 0, cot 0 чи coth 0)"
invalid="Недопустима операція: її результат не визначений. Найчастіші причини: ln чи sqrt від'ємного числа, 0/0, arcsin чи arccos числа поза відрізком [−1; 1], ціла частина (trunc, round, mod, div) числа, що за модулем перевищує 9.2E18"
expect "ln 0 at A" 1 "" "$zeroDivide. Формула не обчислюється при x=0" -- integral -f "ln(x)" -a 0 -b 1 --decimal-separator .
expect "sqrt of a negative y" 1 "" "$invalid. Формула не обчислюється при x=0, y=-1" -- ode -f "sqrt(y)" --y0 -1 --decimal-separator .
expect "a broken power of a negative x" 1 "" "Не вдається обчислити x^y: від'ємне число можна підносити лише до цілого степеня. Корінь непарного степеня з від'ємного x пишіть так: sgn(x)*abs(x)^(1/3). Формула не обчислюється при x=-1" -- equation -m bisection -f "x^0.5" -a -1 -b 1 --decimal-separator .
expect "the point with a comma" 1 "" "$zeroDivide. Формула не обчислюється при x=0,5" -- integral -m right -f "1/(x-0.5)" -a 0 -b 1 --step 0.5 --decimal-separator ,
expect "0/0 of the chords, not the formula" 1 "" "$invalid" -- equation -m chord -f 0
expect "fac of a negative x" 1 "" "Не вдається обчислити факторіал: fac визначено лише для невід'ємних чисел. Формула не обчислюється при x=-2" -- integral -f "fac(x)" -a -2 -b 2 --decimal-separator .

# The list texts of earlier versions still choose their methods, as the new texts do.
legacy() {
  local topic="$1" current="$2" old="$3"
  shift 3
  local want
  want="$("$cli" "$topic" -m "$current" --decimal-separator . "$@" 2>/dev/null)"
  if [ -z "$want" ]; then
    failed=$((failed + 1))
    echo "FAILED: $topic -m '$current' printed nothing"
  fi
  expect "$topic -m '$old'" 0 "$want" "" -- "$topic" -m "$old" --decimal-separator . "$@"
}
legacy equation "комбінований" "Комбінований" -f "x*x-2" -a 0 -b 2
legacy linear "Жордана–Гаусса" "Жордано-Гауса" --row "2 1 3" --row "1 3 5"
legacy linear "Жордана–Гаусса" "Жордана-Гаусса" --row "2 1 3" --row "1 3 5"
legacy linear "Гаусса" "Гауса" --row "2 1 3" --row "1 3 5"
legacy interpolate "Лагранжа" "Лангранжа" --x "1 2 3" --y "1 4 9" --at "2.5"
legacy interpolate "Ньютона (перша формула)" "Ньютона першого вигляду" --x "1 2 3" --y "1 4 9" --at "2.5"
legacy interpolate "Ньютона (друга формула)" "Ньютона другого вигляду" --x "1 2 3" --y "1 4 9" --at "2.5"
legacy ode "Рунге–Кутти" "Рунге-Кутта" -f "x+y" -b 1
legacy ode "Рунге–Кутти" "Рунге-Кутти" -f "x+y" -b 1
i=0
for old in "ЛІВИХ ПРЯМОКУТНИКІВ" "ПРАВИХ ПРЯМОКУТНИКІВ" "СЕРЕДНІХ ПРЯМОКУТНИКІВ" "ТРАПЕЦІЙ" "МОНТЕ-КАРЛО" "СІМПСОНА" "ПОДВІЙНОГО ПЕРЕРАХУНКУ"; do
  legacy integral "$i" "$old" -f "x*x" -b 1
  i=$((i + 1))
done

# The steps: --steps prints the method's tables after the page's lines, also when the method fails (the
# rows up to the failure); --steps-csv writes them for a spreadsheet, ';' and decimal commas under ','.
tab=$'\t'
bisectionHead="$(printf 'Метод половинного поділу\nk\taₖ\tbₖ\txₖ = (aₖ + bₖ)/2\tf(xₖ)\tbₖ − aₖ\n0\t1\t2\t1.5\t0.25\t1')"
expect "--steps after the page's lines" 0 "$(printf 'Метод половинного поділу\n  з параметрами: ε=0.3, найбільша кількість ітерацій 1000000\n  видає такий корінь x=1.375\n  для рівняння: x*x-2 = -0.109375\n  Ітерацій: 2\n\n%s\n1\t1\t1.5\t1.25\t-0.4375\t0.5\n2\t1.25\t1.5\t1.375\t-0.109375\t0.25' "$bisectionHead")" "" -- equation -f "x*x-2" -a 1 -b 2 -m bisection --eps 0.3 --steps --decimal-separator .
expect "--steps of a method that fails" 1 "$(printf '\n%s' "$bisectionHead")" "Метод не збігається: розв'язок не знайдено за 1 ітерацію" -- equation -f "x*x-2" -a 1 -b 2 -m bisection --max-iter 1 --steps --decimal-separator .
"$cli" integral -f x -a 0 -b 1 --step 0.25 --decimal-separator , --steps-csv "$work/steps.csv" >/dev/null 2>&1
if [ "$(cat "$work/steps.csv")" != "$(printf '\xEF\xBB\xBFЛіві прямокутники: n = 4, h = 0,25;;\nk;xₖ;f(xₖ)\n0;0;0\n1;0,25;0,25\n2;0,5;0,5\n3;0,75;0,75\nΣ = f(x₀) + … + f(xₙ₋₁);;1,5\nS = h·Σ;;0,375')" ]; then
  failed=$((failed + 1))
  echo "FAILED: --steps-csv with decimal commas"
  cat "$work/steps.csv"
fi
"$cli" linear -m gauss --row "2 1" --decimal-separator . --steps-csv "$work/steps.csv" >/dev/null 2>&1
if [ "$(head -n 2 "$work/steps.csv")" != "$(printf 'Метод Гаусса: розширена матриця системи,,\nрядок,x1,b')" ]; then
  failed=$((failed + 1))
  echo "FAILED: --steps-csv with points"
  cat "$work/steps.csv"
fi
# Every line of a table has the headings' count of fields: the first row of the chords (no f(x) there yet),
# the title, and the left-out line of a long table too (fields counted outside quotes).
fieldCounts() {
  awk '$0 != "" {
    count = 1; quoted = 0
    for (i = 1; i <= length($0); i++) {
      c = substr($0, i, 1)
      if (c == "\"") quoted = !quoted
      else if (c == "," && !quoted) count++
    }
    print count
  }' "$1" | sort -u | tr '\n' ' '
}
"$cli" equation -m chord -f "x*x-2" -a 0 -b 2 --decimal-separator . --steps-csv "$work/chords.csv" >/dev/null 2>&1
"$cli" integral -f x -b 1 --step 0.0001 --decimal-separator . --steps-csv "$work/long.csv" >/dev/null 2>&1
for file in chords long; do
  headings="$(sed -n 2p "$work/$file.csv" | awk -F, '{ print NF }')"
  if [ "$(fieldCounts "$work/$file.csv")" != "$headings " ]; then
    failed=$((failed + 1))
    echo "FAILED: --steps-csv of $file is not rectangular: $headings headings, lines of $(fieldCounts "$work/$file.csv")"
  fi
done
grep -q "пропущено рядків" "$work/long.csv" || { failed=$((failed + 1)); echo "FAILED: no left-out line in $work/long.csv"; }
# The file is replaced only by a run's tables: a run refused before its first step leaves it as it was,
# and a file that cannot be written leaves no temporary beside it.
printf 'kept\n' >"$work/existing.csv"
expect "--steps-csv of a refused run" 1 "" "Формула, символ 2: Праворуч від «+» немає операнда: підставляється 0" -- equation -f "x+" --steps-csv "$work/existing.csv"
if [ "$(cat "$work/existing.csv")" != "kept" ] || [ "$(ls "$work" | grep -c existing)" != 1 ]; then
  failed=$((failed + 1))
  echo "FAILED: a refused run changed the CSV file: $(ls "$work")"
fi
mkdir "$work/locked"
expect "--steps-csv over a folder" 1 "$(printf 'Метод хорд\n  видає такий корінь x=0\n  для рівняння: x*x = 0\n  Ітерацій: 2')" "Не вдалося записати файл $work/locked" -- equation --steps-csv "$work/locked" --decimal-separator .
if [ "$(ls -A "$work/locked" | wc -l)" != 0 ] || ls "$work" | grep -q "locked\."; then
  failed=$((failed + 1))
  echo "FAILED: a failed CSV write left a temporary: $(ls "$work")"
fi
# --compare makes one table of every method: the steps and the checks of one run are no part of it.
for option in --steps --checks "--steps-csv $work/compare.csv"; do
  # shellcheck disable=SC2086
  expect "--compare with ${option%% *}" 2 "" "tervalan-cli: --compare не поєднується з ${option%% *}" -- equation --compare $option
done
[ -e "$work/compare.csv" ] && { failed=$((failed + 1)); echo "FAILED: --compare wrote $work/compare.csv"; }
expect "--steps-csv to a folder that is not there" 1 "$(printf 'Метод хорд\n  видає такий корінь x=0\n  для рівняння: x*x = 0\n  Ітерацій: 2')" "Не вдалося записати файл $work/no/steps.csv" -- equation --steps-csv "$work/no/steps.csv" --decimal-separator .

# Output that cannot be written: every topic, eval and --help end with status 1 and say so.
full="Не вдалося записати результат у стандартний вивід: можливо, диск заповнено або вивід закрито"
for args in "equation" "linear" "interpolate" "integral" "differentiate" "ode" "lp" "equation --steps" \
            "integral --compare" "--help" "lp --help" "--version"; do
  # shellcheck disable=SC2086
  "$cli" $args </dev/null >/dev/full 2>"$work/err"
  status=$?
  if [ "$status" != 1 ] || [ "$(cat "$work/err")" != "$full" ]; then
    failed=$((failed + 1))
    echo "FAILED: $args > /dev/full: status $status, stderr: $(cat "$work/err")"
  fi
done
printf '1\n2\n' | "$cli" eval >/dev/full 2>"$work/err"
status=$?
if [ "$status" != 1 ] || [ "$(cat "$work/err")" != "$full" ]; then
  failed=$((failed + 1))
  echo "FAILED: eval > /dev/full: status $status, stderr: $(cat "$work/err")"
fi

# Exhausted memory: the smallest address-space limit at which the command line starts with a 498×498
# system's options (found with a method name it refuses before reading the system) leaves too little for
# solving it (tables of 2 MB each); the message is ours, not the library's.
if [ "$memoryLimit" != "no-memory-limit" ]; then
  system=()
  for ((i = 1; i <= 498; i++)); do
    row=""
    for ((j = 1; j <= 499; j++)); do if ((i == j)); then row+="2 "; else row+="0 "; fi; done
    system+=(--row "$row")
  done
  limit=""
  for ((kb = 20000; kb <= 400000; kb += 1000)); do
    (ulimit -v "$kb" && "$cli" linear -m no-such-method "${system[@]}" >/dev/null 2>&1)
    if [ $? = 2 ]; then limit="$kb"; break; fi
  done
  if [ -z "$limit" ]; then
    failed=$((failed + 1))
    echo "FAILED: no address-space limit lets the command line start"
  else
    (ulimit -v "$limit"; "$cli" linear -m gauss "${system[@]}" >"$work/out" 2>"$work/err")
    status=$?
    if [ "$status" != 1 ] || [ -s "$work/out" ] || [ "$(cat "$work/err")" != "Недостатньо пам'яті для цього обчислення: зменште розмір задачі" ]; then
      failed=$((failed + 1))
      echo "FAILED: out of memory at ${limit} KiB: status $status, stderr: $(head -c 200 "$work/err")"
    fi
  fi
fi

[ "$failed" -eq 0 ] && echo "all command-line cases passed"
[ "$failed" -eq 0 ]
