#!/usr/bin/env bash
# velmar-cli import-broker and note: a year's statement into a new return and
# into an existing one, nothing doubled, a bad row refusing the whole run, and
# the explanation of the credits as a PDF.
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work # no rates file of the user's own: the one beside the program
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cat > "$work/2015.csv" <<'CSV'
Statement,Header,Field Name,Field Value
Statement,Data,Period,"January 1, 2015 - December 31, 2015"
Dividends,Header,Currency,Date,Description,Amount
Dividends,Data,USD,2015-02-12,KO(US1912161007) Cash Dividend USD 0.33 per Share (Ordinary Dividend),33
Dividends,Data,EUR,2015-05-08,"SAP(DE0007164600) Cash Dividend EUR 1.10 per Share, Ordinary",22
Dividends,Data,Total,,,
Withholding Tax,Header,Currency,Date,Description,Amount,Code
Withholding Tax,Data,USD,2015-02-12,KO(US1912161007) Cash Dividend USD 0.33 per Share - US Tax,-3.3,
Withholding Tax,Data,EUR,2015-05-08,SAP(DE0007164600) Cash Dividend EUR 1.10 per Share - DE Tax,-5.8,
Interest,Header,Currency,Date,Description,Amount
Interest,Data,USD,2015-08-04,USD Credit Interest for Jul-2015,0.42
CSV

"$cli" import-broker "$work/a.vx5" "$work/2015.csv" > "$work/out" 2> "$work/err" || fail "import: $(cat "$work/err")"
[ "$(wc -l < "$work/out")" -eq 3 ] || fail "three payments expected: $(cat "$work/out")"
printf '12.02.2015\tKO(US1912161007)\t840\t840\t33.00\t3.30\t66.0585\t2179.93\t217.99\t283\t218\n' > "$work/want"
head -1 "$work/out" | cmp -s - "$work/want" || fail "first payment: $(head -1 "$work/out")"
# The euro payment: 5.80 withheld is more than 13 %; the credit stops at the Russian tax.
sed -n 2p "$work/out" | grep -q "	1258.86	331.88	164	164$" || fail "euro payment: $(sed -n 2p "$work/out")"
"$cli" json "$work/a.vx5" > "$work/a.json" || fail "the written return does not load"
[ "$(grep -o '"IncomeCode": *101[01]' "$work/a.json" | wc -l)" -eq 3 ] || fail "three foreign records expected"
"$cli" compute "$work/a.vx5" | grep -q '"ForeignTaxCredit": *"382"' || fail "credit in section 2 is not 218 + 164"

# Into the same return again: nothing doubled, the return written whole.
"$cli" import-broker "$work/b.vx5" "$work/2015.csv" --into "$work/a.vx5" > "$work/out" 2> "$work/err" \
  || fail "import --into: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "payments imported twice: $(cat "$work/out")"
grep -q "уже в декларации: 3" "$work/err" || fail "duplicates not reported: $(cat "$work/err")"
cmp -s "$work/a.vx5" "$work/b.vx5" || fail "a return with nothing new changed"

# A bad row: one line naming the file and the row; nothing written, even from
# the good statement before it.
sed -e 's/2015-05-08,"SAP/2015-05-38,"SAP/' "$work/2015.csv" > "$work/bad.csv"
"$cli" import-broker "$work/c.vx5" "$work/2015.csv" "$work/bad.csv" > "$work/out" 2> "$work/err"
[ $? -eq 1 ] || fail "a bad date must fail"
[ "$(cat "$work/err")" = "Файл «$work/bad.csv», строка 5: неверная дата «2015-05-38»" ] \
  || fail "bad date message: $(cat "$work/err")"
[ ! -e "$work/c.vx5" ] || fail "a return was written from a refused run"
"$cli" import-broker "$work/c.vx5" > /dev/null 2>&1
[ $? -eq 2 ] || fail "a missing statement is a usage error"

if "$cli" --help | grep -q "velmar-cli note"; then
  env -u DISPLAY -u QT_QPA_PLATFORM "$cli" note "$work/a.vx5" "$work/note.pdf" 2> "$work/err" \
    || fail "note: $(cat "$work/err")"
  pdftotext -layout "$work/note.pdf" - > "$work/note.txt"
  grep -q "Пояснение к расчету" "$work/note.txt" || fail "no title in the note"
  grep -q "SAP(DE0007164600)" "$work/note.txt" || fail "no payer in the note"
  grep -q "Итого.*3 465,03.*549,87.*450.*382.*68" "$work/note.txt" || fail "totals: $(grep Итого "$work/note.txt")"
  # A return without foreign income has nothing to explain.
  echo '{"IncomeKinds":1}' > "$work/none.json"
  "$cli" note "$work/none.json" "$work/none.pdf" 2> "$work/err"
  [ $? -eq 1 ] || fail "a note without foreign income must fail"
  [ ! -e "$work/none.pdf" ] || fail "an empty note was written"
fi

if [ $failures -eq 0 ]; then echo "cli import-broker and note: all passed"; fi
exit $failures
