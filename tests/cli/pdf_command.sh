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

# What `xml` prints, `pdf` reads: the UTF-8 text declares UTF-8, and a
# byte-order mark in front or an older print (UTF-8 bytes under a windows-1251
# declaration) reads the same.
"$cli" xml "$work/good.json" > "$work/utf8.xml"
head -c 38 "$work/utf8.xml" | grep -qF '<?xml version="1.0" encoding="UTF-8"?>' \
  || fail "xml declares $(head -c 60 "$work/utf8.xml")"
grep -q "ИВАНОВ" "$work/utf8.xml" || fail "the printed XML is not UTF-8"
printf '\xEF\xBB\xBF' | cat - "$work/utf8.xml" > "$work/bom.xml"
sed -e '1s/encoding="UTF-8"/encoding="windows-1251"/' "$work/utf8.xml" > "$work/mislabelled.xml"
for variant in utf8 bom mislabelled; do
  "$cli" pdf "$work/$variant.xml" "$work/$variant.pdf" 2> "$work/err" || fail "pdf of $variant.xml: $(cat "$work/err")"
  [ "$(pdfinfo "$work/$variant.pdf" 2>/dev/null | grep Pages)" = "$(pdfinfo "$work/good.pdf" | grep Pages)" ] \
    || fail "$variant.xml gives other pages"
  pdftotext -layout "$work/$variant.pdf" - 2>/dev/null | tr -d ' ' | grep -q "ИВАНОВ-" || fail "$variant.xml: no surname"
done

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
[ "$(wc -l < "$work/err")" -eq 1 ] && grep -q "missing" "$work/err" && grep -q "нет такого файла или папки" "$work/err" \
  || fail "missing folder message: $(cat "$work/err")"

# Damaged input: a clear error, no file.
printf '<?xml version="1.0"?><Файл><Документ КНД="1151020">' > "$work/cut.xml"
"$cli" pdf "$work/cut.xml" "$work/cut.pdf" 2> "$work/err"
[ $? -eq 1 ] || fail "a cut XML file must fail"
[ -s "$work/err" ] || fail "no message for a cut XML file"
[ ! -e "$work/cut.pdf" ] || fail "a PDF was written for a cut XML file"
"$cli" pdf "$work/good.json" 2> /dev/null
[ $? -eq 2 ] || fail "a missing argument is a usage error"

# A file that asks for 100,000 pages ("Стр." has three cells) is refused with
# the number of pages, before anything is drawn; no file.
{ printf '<?xml version="1.0" encoding="UTF-8"?><Файл><Документ КНД="1151020"><НДФЛ3>'
  yes '<НалБаза/>' | head -n 100000 | tr -d '\n'
  printf '</НДФЛ3></Документ></Файл>'; } > "$work/bomb.xml"
"$cli" pdf "$work/bomb.xml" "$work/bomb.pdf" 2> "$work/err"
[ $? -eq 1 ] || fail "a page bomb must fail"
grep -q "страниц: 100003," "$work/err" && grep -q "999" "$work/err" || fail "page bomb message: $(cat "$work/err")"
[ ! -e "$work/bomb.pdf" ] || fail "a PDF was written for a page bomb"

if [ $failures -eq 0 ]; then echo "cli pdf command: all passed"; fi
exit $failures
