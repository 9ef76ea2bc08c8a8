#!/usr/bin/env bash
# velmar-cli import-2ndfl: new returns and imports into a return, one line per
# certificate, refused runs with one message and the output file untouched.
set -u
cli=$1
fixtures=$(cd "$(dirname "$0")/../import/fixtures" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
cert() { echo "$fixtures/NO_NDFL2_$1.xml"; }

# Three employers into a new return.
"$cli" import-2ndfl "$work/new.vx5" "$(cert salary)" "$(cert child)" "$(cert agent_person)" > "$work/out" 2> "$work/err" \
  || fail "new return: $(cat "$work/err")"
[ "$(grep -c 'справка №' "$work/out")" -eq 3 ] || fail "one line per certificate: $(cat "$work/out")"
grep -q 'NO_NDFL2_salary.xml: справка № 17, ООО "Ромашка" (ИНН 7701234567, КПП 770101001, ОКТМО 45379000): ставки 13%, доход 175000.00, налог удержан 22230.00 — добавляется' "$work/out" \
  || fail "salary line: $(cat "$work/out")"
grep -q 'Кузнецов Петр Сергеевич (ИНН 500100732259, ОКТМО 46620000)' "$work/out" || fail "agent who is a person: $(cat "$work/out")"
"$cli" json "$work/new.vx5" > "$work/new.json" || fail "json of the new return"
grep -q '"Surname": "Иванов"' "$work/new.json" || fail "taxpayer taken from the certificate"
grep -q '"Children": 2' "$work/new.json" || fail "child deduction"

# The correction into that return replaces the source; the same file again changes nothing.
"$cli" import-2ndfl "$work/corr.vx5" "$(cert salary_corr01)" --into "$work/new.vx5" > "$work/out" || fail "correction"
grep -q 'корр. 01.*заменяет источник в декларации' "$work/out" || fail "correction line: $(cat "$work/out")"
"$cli" import-2ndfl "$work/same.vx5" "$(cert child)" --into "$work/new.vx5" > "$work/out" || fail "same certificate"
grep -q 'без изменений' "$work/out" || fail "same certificate line: $(cat "$work/out")"
cmp -s "$work/new.vx5" "$work/same.vx5" || fail "the same certificate again changed the file"

# The annulling certificate says what it removes.
"$cli" import-2ndfl "$work/annul.vx5" "$(cert salary_annul99)" --into "$work/new.vx5" > "$work/out" || fail "annul"
grep -q 'аннулирующая: доходы агента удаляются из декларации' "$work/out" || fail "annul line: $(cat "$work/out")"

# Two people: into the return only the taxpayer's; a new return is refused.
"$cli" import-2ndfl "$work/two.vx5" "$(cert two_people)" --into "$work/new.vx5" > "$work/out" || fail "two people into"
grep -q 'Пропущена справка другого лица: NO_NDFL2_two_people.xml: Петрова Мария Андреевна' "$work/out" || fail "skipped person: $(cat "$work/out")"
"$cli" import-2ndfl "$work/refused.vx5" "$(cert two_people)" > /dev/null 2> "$work/err" && fail "two people into a new return"
grep -q 'Справки относятся к разным лицам (Иванов Иван Иванович.*Петрова Мария Андреевна' "$work/err" || fail "two people message: $(cat "$work/err")"
[ ! -e "$work/refused.vx5" ] || fail "a refused run wrote its output"

# A damaged file among good ones: nothing written, the old output kept, one line on stderr.
cp "$work/new.vx5" "$work/keep.vx5"
printf '<?xml version="1.0"?><Файл ВерсФорм="5.04"' > "$work/NO_NDFL2_broken.xml"
"$cli" import-2ndfl "$work/keep.vx5" "$(cert salary_corr01)" "$work/NO_NDFL2_broken.xml" --into "$work/new.vx5" \
  > /dev/null 2> "$work/err" && fail "damaged file accepted"
grep -q 'Файл "NO_NDFL2_broken.xml": файл поврежден или не является XML-файлом' "$work/err" || fail "damaged message: $(cat "$work/err")"
[ "$(wc -l < "$work/err")" -eq 1 ] || fail "error is not one line"
cmp -s "$work/new.vx5" "$work/keep.vx5" || fail "a refused run changed the existing output"

# A non-resident's certificate makes a non-resident return.
"$cli" import-2ndfl "$work/nr.vx5" "$(cert nonresident30)" > /dev/null || fail "non-resident"
"$cli" json "$work/nr.vx5" | grep -q '"ReturnKind": 1' || fail "non-resident return kind"
# The citizenship is named from the country classifier beside the program.
"$cli" json "$work/nr.vx5" | grep -q '"CountryName": "Узбекистан"' || fail "citizenship named"

"$cli" import-2ndfl "$work/x.vx5" 2> "$work/err" && fail "no certificate accepted"
grep -q 'usage: velmar-cli import-2ndfl' "$work/err" || fail "usage line: $(cat "$work/err")"

[ $failures -eq 0 ] && echo "import-2ndfl: all passed"
exit $((failures > 0))
