#!/usr/bin/env bash
# velmar-cli pdf: the paper form read back with pdftotext; the check first; bad input.
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! "$cli" --help | grep -q "velmar-cli pdf"; then
  echo "SKIP: velmar-cli built without the GUI has no pdf command"
  exit 77
fi

cat > "$work/good.json" <<'JSON'
{"InspectionCode":"7701","IncomeKinds":1,
 "Person":{"Surname":"Иванов","FirstName":"Иван","INN":"770100000079","RegionCode":77,"Street":"Тверская","OKTMO":"45382000","BirthDate":"15.06.1980"},
 "Sources13":[{"SourceName":"ООО","SourceOKTMO":"45382000","TaxWithheld":"1300",
   "Incomes":[{"IncomeCode":2000,"IncomeAmount":"10000","Month":1}]}]}
JSON
env -u DISPLAY -u QT_QPA_PLATFORM "$cli" pdf "$work/good.json" "$work/good.pdf" 2> "$work/err" \
  || fail "pdf of a good return: $(cat "$work/err")"
pdftotext -layout "$work/good.pdf" - | tr -d ' ' > "$work/text"
grep -q "ИНН770100000079" "$work/text" || fail "no ИНН in the PDF"
grep -q "ИВАНОВ-" "$work/text" || fail "no surname in the PDF"
grep -q "ЛистА" "$work/text" || fail "no sheet А in the PDF"
grep -q "0901300-" "$work/text" || fail "no tax withheld on sheet А"

# The XML file of the same return gives the same pages.
"$cli" xml "$work/good.json" --cp1251 > "$work/good.xml"
"$cli" pdf "$work/good.xml" "$work/xml.pdf" 2> /dev/null || fail "pdf of the XML file"
[ "$(pdfinfo "$work/xml.pdf" | grep Pages)" = "$(pdfinfo "$work/good.pdf" | grep Pages)" ] \
  || fail "the XML file gives other pages"

# A return with a problem is not printed.
sed -e 's/"Surname":"Иванов",//' "$work/good.json" > "$work/bad.json"
"$cli" pdf "$work/bad.json" "$work/bad.pdf" 2> "$work/err"
[ $? -eq 1 ] || fail "a return with a problem must fail"
[ "$(cat "$work/err")" = "2 1: Не введена фамилия" ] || fail "check message: $(cat "$work/err")"
[ ! -e "$work/bad.pdf" ] || fail "a PDF was written for a return with a problem"
"$cli" pdf "$work/bad.json" "$work/bad.pdf" --no-check 2> /dev/null || fail "--no-check"

# A folder that does not exist: one line naming the file and the reason, no file.
"$cli" pdf "$work/good.json" "$work/missing/out.pdf" 2> "$work/err"
[ $? -eq 1 ] || fail "a missing folder must fail"
[ "$(wc -l < "$work/err")" -eq 1 ] && grep -q "missing" "$work/err" && grep -q "No such file\|Нет такого" "$work/err" \
  || fail "missing folder message: $(cat "$work/err")"

# Damaged input: a clear error, no file.
printf '<?xml version="1.0"?><Файл><Документ КНД="1151020">' > "$work/cut.xml"
"$cli" pdf "$work/cut.xml" "$work/cut.pdf" 2> "$work/err"
[ $? -eq 1 ] || fail "a cut XML file must fail"
[ -s "$work/err" ] || fail "no message for a cut XML file"
[ ! -e "$work/cut.pdf" ] || fail "a PDF was written for a cut XML file"
"$cli" pdf "$work/good.json" 2> /dev/null
[ $? -eq 2 ] || fail "a missing argument is a usage error"

if [ $failures -eq 0 ]; then echo "cli pdf command: all passed"; fi
exit $failures
