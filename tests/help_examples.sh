#!/usr/bin/env bash
# Every worked example of the help pages: runs tervalan-cli as each block of help_examples.txt says and
# compares standard output, standard error and the exit status with what the page shows.
# Usage: help_examples.sh TERVALAN_CLI EXAMPLES_FILE
set -u
cli="$1"
examples="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
name="" args=() input=() out=() err=() status=0

payload() { local line="$1"; line="${line#*|}"; printf '%s' "${line%|*}"; }

check() {
  if ((${#input[@]})); then printf '%s\n' "${input[@]}" >"$work/in"; else : >"$work/in"; fi
  "$cli" "${args[@]}" <"$work/in" >"$work/out" 2>"$work/err"
  local actual=$?
  if ((${#out[@]})); then printf '%s\n' "${out[@]}" >"$work/want-out"; else : >"$work/want-out"; fi
  if ((${#err[@]})); then printf '%s\n' "${err[@]}" >"$work/want-err"; else : >"$work/want-err"; fi
  if [ "$actual" = "$status" ] && cmp -s "$work/out" "$work/want-out" && cmp -s "$work/err" "$work/want-err"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $name (status $actual, expected $status)"
    diff -u "$work/want-out" "$work/out" | sed 's/^/    /'
    diff -u "$work/want-err" "$work/err" | sed 's/^/    /'
  fi
}

while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in
    "example "*) name="${line#example }" args=() input=() out=() err=() status=0 ;;
    "arg |"*) args+=("$(payload "$line")") ;;
    "in |"*) input+=("$(payload "$line")") ;;
    "out |"*) out+=("$(payload "$line")") ;;
    "err |"*) err+=("$(payload "$line")") ;;
    "status "*) status="${line#status }" ;;
    "end") check ;;
  esac
done <"$examples"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ "$passed" -gt 0 ]
