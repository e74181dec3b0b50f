#!/usr/bin/env bash
# The command line's help says what the command line does: each topic's help lists methods that -m finds
# by position, list text and alias alike, the parameters each method takes (and no other), and an example
# that runs; the general help stays for no topic; the manual page names every option and topic.
# Usage: cli_help_test.sh TERVALAN_CLI MANUAL_PAGE_SOURCE
set -u
cli="$1"
manual="$2"
failed=0
fail() {
  failed=$((failed + 1))
  echo "FAILED: $*"
}

topics=(equation linear interpolate integral differentiate ode lp eval)
general="$("$cli" --help)"
[ "$("$cli" -h)" = "$general" ] || fail "-h differs from --help"
[ "$("$cli" nonsense --help)" = "$general" ] || fail "--help after an unknown topic is not the general help"

for topic in "${topics[@]}"; do
  help="$("$cli" "$topic" --help)" || fail "$topic --help: status $?"
  [ "$(head -n 1 <<<"$help")" = "Usage: tervalan-cli $topic [OPTIONS]" ] || fail "$topic --help: first line"
  [ "$("$cli" "$topic" -m 0 -h)" = "$help" ] || fail "$topic: -h after an option differs from --help"
  grep -q "^  $topic\b\|Topics:.*\b$topic\b" <<<"$general" || fail "the general help does not name $topic"

  # The example runs as shown.
  example="$(sed -n '/^Example:/{n;p}' <<<"$help")"
  (tervalan-cli() { "$cli" "$@"; }; eval "$example") >/dev/null 2>&1 </dev/null || fail "$topic: the example '$example' fails"

  # Each method row: position (right-aligned), alias, list text, then the parameters it takes with their
  # defaults.
  while IFS=$'\t' read -r position alias text parameters; do
    [ -n "$position" ] || continue
    byPosition="$("$cli" "$topic" -m "$position" </dev/null 2>&1)"
    for name in "$alias" "$text"; do
      [ "$("$cli" "$topic" -m "$name" </dev/null 2>&1)" = "$byPosition" ] ||
        fail "$topic: -m '$name' does not run the method at position $position"
    done
    for option in --eps --step --max-iter --omega --pivoting; do
      value="$(grep -o -- "$option [0-9.]*" <<<"$parameters" | cut -d' ' -f2)"
      "$cli" "$topic" -m "$alias" "$option" "${value:-1}" </dev/null >/dev/null 2>&1
      status=$?
      if [ -n "$value" ] && [ "$status" = 2 ]; then fail "$topic -m $alias: $option $value is listed but refused"; fi
      if [ -z "$value" ] && [ "$status" != 2 ]; then fail "$topic -m $alias: $option is taken but not listed"; fi
      # At its listed default a parameter changes nothing: no "з параметрами" line.
      if [ -n "$value" ] && [ "$("$cli" "$topic" -m "$alias" "$option" "$value" </dev/null 2>&1)" != "$byPosition" ]; then
        fail "$topic -m $alias: $option $value is not the default"
      fi
    done
  done < <(sed -n '/^Methods/,/^$/p' <<<"$help" | sed -n 's/^ \+\([0-9]\+\)  \+/\1\t/p' | sed 's/  \+/\t/g')
done

# Rows were found where a topic has a method list.
for topic in equation linear interpolate integral ode; do
  rows="$("$cli" "$topic" --help | sed -n '/^Methods/,/^$/p' | grep -c '^ \+[0-9]')"
  [ "$rows" -ge 3 ] || fail "$topic --help lists $rows methods"
done

# The manual page names every topic and every option of the general help (written with \- for -).
for word in "${topics[@]}" $(grep -o -- '--[a-z][a-z0-9-]*' <<<"$general" | sort -u); do
  grep -qF -- "${word//-/\\-}" "$manual" || fail "the manual page does not name $word"
done

[ "$failed" = 0 ] && echo "all help checks passed"
exit $((failed > 0))
