#!/usr/bin/env bash
# velmar-cli export and xml: the file in the folder and its path, the text in
# UTF-8 or Windows-1251, failures with a message and nothing written.
set -u
cli=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
declaration='<?xml version="1.0" encoding="windows-1251"?>'

mkdir "$work/out"
path=$("$cli" export "$data/salary_refund.json" "$work/out" --no-check) || fail "export"
case "$path" in
  "$work/out/NO_NDFL3_7710_7710_771234567890_"????????_*.xml) ;;
  *) fail "printed path: $path" ;;
esac
[ -f "$path" ] || fail "no file at the printed path"
[ "$(ls "$work/out" | wc -l)" -eq 1 ] || fail "more than the file in the folder: $(ls "$work/out")"
[ "$(head -c ${#declaration} "$path")" = "$declaration" ] || fail "declaration of the file"
iconv -f WINDOWS-1251 -t UTF-8 "$path" | grep -q 'Фамилия="ПЕТРОВ"' || fail "file is not Windows-1251"

# A relative folder still prints a full path.
(cd "$work" && "$cli" export "$data/estimated_income.json" out --no-check) > "$work/rel" || fail "export into a relative folder"
case "$(cat "$work/rel")" in
  /*/out/NO_NDFL4_5001_5001__*.xml) ;;
  *) fail "relative folder path: $(cat "$work/rel")" ;;
esac

# Over-long paths: a folder name the system refuses, and a folder so deep that
# the file's full path is too long. One line in Russian naming the path and the
# reason, never a library's raw error.
long_name=$(printf 'd%.0s' $(seq 300))
deep=$work/deep
for i in $(seq 20); do deep=$deep/$(printf 'p%.0s' $(seq 200)); done
mkdir -p "$deep"
for folder in "$work/$long_name" "$deep"; do
  "$cli" export "$data/estimated_income.json" "$folder" --no-check > /dev/null 2> "$work/err"
  [ $? -eq 1 ] || fail "an over-long path must fail"
  [ "$(wc -l < "$work/err")" -eq 1 ] && grep -qF "$folder" "$work/err" \
    && grep -qF "слишком длинное имя файла или пути" "$work/err" || fail "over-long path message: $(head -c 300 "$work/err")"
done
[ -z "$(find "$work/deep" -type f)" ] || fail "a file was left in the deep folder"

"$cli" xml "$data/estimated_income.json" > "$work/utf8" || fail "xml"
# The printed declaration names the encoding of the bytes printed.
utf8_declaration='<?xml version="1.0" encoding="UTF-8"?>'
[ "$(head -c ${#utf8_declaration} "$work/utf8")" = "$utf8_declaration" ] || fail "declaration of the text"
grep -q 'НаимОрг="ООО «КОНСУЛЬТАНТ»"' "$work/utf8" || fail "UTF-8 text: $(cat "$work/utf8")"
"$cli" xml "$data/estimated_income.json" --cp1251 > "$work/cp1251" || fail "xml --cp1251"
iconv -f WINDOWS-1251 -t UTF-8 "$work/cp1251" > "$work/back" || fail "--cp1251 is not Windows-1251"
[ "$(head -c ${#declaration} "$work/cp1251")" = "$declaration" ] || fail "declaration of --cp1251"
cmp -s <(sed -e 's/ИдФайл="[^"]*"//' -e '1s/encoding="UTF-8"/encoding="windows-1251"/' "$work/utf8") \
       <(sed 's/ИдФайл="[^"]*"//' "$work/back") \
  || fail "--cp1251 differs from the UTF-8 text"

# Failures: a message on stderr, a non-zero status, nothing written.
"$cli" export "$data/salary_refund.json" "$work/missing" > "$work/stdout" 2> "$work/err" && fail "missing folder accepted"
[ ! -s "$work/stdout" ] || fail "a path printed for a missing folder"
sed 's/"InspectionCode": "7710"/"InspectionCode": "77\/10"/' "$data/salary_refund.json" > "$work/bad.json"
mkdir "$work/bad"
"$cli" export "$work/bad.json" "$work/bad" --no-check > "$work/stdout" 2> "$work/err"
[ $? -eq 1 ] || fail "bad tax-office code: status"
grep -q "^Ошибка в выгрузке. Пожалуйста, свяжитесь с разработчиками через службу поддержки: Код налогового органа" "$work/err" \
  || fail "bad tax-office code: message $(cat "$work/err")"
[ "$(wc -l < "$work/err")" -eq 1 ] || fail "bad tax-office code: not one line: $(cat "$work/err")"
[ -z "$(ls "$work/bad")" ] || fail "a file was written for a bad return"
[ ! -s "$work/stdout" ] || fail "output for a bad return"
"$cli" xml "$work/bad.json" > "$work/stdout" 2> /dev/null && fail "xml of a bad return succeeded"
[ ! -s "$work/stdout" ] || fail "xml printed text for a bad return"
"$cli" export "$data/salary_refund.json" 2> /dev/null && fail "export without a folder accepted"

[ $failures -eq 0 ] && echo "all export command checks passed"
exit $failures
