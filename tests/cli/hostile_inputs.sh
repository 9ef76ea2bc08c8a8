#!/usr/bin/env bash
# Hostile input through velmar-cli: each is refused with one short line on
# stderr, a non-zero status and no file left behind. The big inputs are made
# here, not kept as fixtures.
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
def put(name, text):
    with open(f"{work}/{name}", "w", encoding="utf-8") as f:
        f.write(text)
put("nul-surname.json", '{"Person":{"Surname":"Ива\\u0000нов"}}')
put("nul-code.json", '{"InspectionCode":"77\\u000001"}')
put("nul-source.json", '{"IncomeKinds":1,"Sources13":[{"SourceName":"ООО\\u0000"}]}')
put("payments-70000.json", json.dumps({"TaxPayments": [{}] * 70000}))
put("payments-65536.json", json.dumps({"TaxPayments": [{}] * 65536}))
put("sources-70000.json", json.dumps({"IncomeKinds": 1, "Sources9": [{}] * 70000}))
put("deep.json", '{"Person":{"Surname":' + "[" * 100000 + "]" * 100000 + "}}")
put("huge-key.json", '{"' + "k" * 1_000_000 + '":1}')
put("overflow.json", '{"CorrectionNumber":1e400}')
put("huge-code.json", json.dumps({"InspectionCode": "7" * 1_000_000}))
PY

# command, input, then the text the line must hold
while IFS='|' read -r command input expected; do
  rm -rf "$work/out" && mkdir "$work/out"
  case $command in
    save) "$cli" save "$work/$input" "$work/out/r.vx5" > "$work/stdout" 2> "$work/err" ;;
    export) "$cli" export "$work/$input" "$work/out" --no-check > "$work/stdout" 2> "$work/err" ;;
    *) "$cli" "$command" "$work/$input" > "$work/stdout" 2> "$work/err" ;;
  esac
  status=$?
  what="$command $input"
  [ $status -ne 0 ] || fail "$what: accepted"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "$what: not one line on stderr: $(head -c 300 "$work/err")"
  [ "$(wc -c < "$work/err")" -lt 400 ] || fail "$what: a line of $(wc -c < "$work/err") bytes"
  grep -qF -- "$expected" "$work/err" || fail "$what: message $(head -c 300 "$work/err")"
  [ -z "$(ls -A "$work/out")" ] || fail "$what: left $(ls -A "$work/out")"
done <<'TABLE'
save|nul-surname.json|Person.Surname: текст содержит нулевой символ
save|nul-code.json|InspectionCode: текст содержит нулевой символ
json|nul-source.json|Sources13[0].SourceName: текст содержит нулевой символ
save|payments-70000.json|в списке TaxPayments 70000 записей
save|payments-65536.json|в списке TaxPayments 65536 записей
save|sources-70000.json|в списке Sources9 70000 записей
json|deep.json|not valid JSON: nested deeper than
check|deep.json|not valid JSON: nested deeper than
json|huge-key.json|kkkkkkkkkk…: unknown field
json|overflow.json|not valid JSON
export|huge-code.json|Код налогового органа "7777
xml|huge-code.json|Код налогового органа "7777
TABLE

# A save into a folder that is not there names the folder and the reason.
echo '{"Person":{"Surname":"Иванов"}}' > "$work/one.json"
"$cli" save "$work/one.json" "$work/none/r.vx5" 2> "$work/err" && fail "save into a missing folder"
grep -qF "Ошибка записи файла: $work/none/r.vx5: нет такого файла или папки" "$work/err" \
  || fail "missing folder message: $(cat "$work/err")"

# Saving over a link writes the file it names; a leftover of a killed save
# goes, a user's file merely shaped like a temporary stays.
"$cli" save "$work/one.json" "$work/target.vx5" || fail "save"
ln -s target.vx5 "$work/link.vx5"
touch -d '1 hour ago' "$work/.velmar~save~abc123def456~.tmp" "$work/.target.vx5.AbC123" "$work/target.vx5.tmp-second"
echo '{"Person":{"Surname":"Петров"}}' > "$work/two.json"
"$cli" save "$work/two.json" "$work/link.vx5" || fail "save through a link"
[ -L "$work/link.vx5" ] || fail "the link was replaced by a file"
"$cli" json "$work/target.vx5" | grep -q '"Surname": "Петров"' || fail "the link's target was not written"
[ ! -e "$work/.velmar~save~abc123def456~.tmp" ] || fail "a stale temporary was left"
[ -e "$work/.target.vx5.AbC123" ] && [ -e "$work/target.vx5.tmp-second" ] || fail "a user's file was removed"

# Anything but a regular file as the return is refused at once, in one line
# that says what it is: a FIFO is never waited on, a device never read.
mkdir "$work/folder.vx5"
mkfifo "$work/fifo.vx5"
ln -s folder.vx5 "$work/link-to-folder.vx5"
for command in json check compute xml save export pdf; do
  for input in folder.vx5 fifo.vx5 link-to-folder.vx5 /dev/zero; do
    case $input in /*) path=$input ;; *) path=$work/$input ;; esac
    case $command in
      save) args=("$path" "$work/out.vx5") ;;
      export) args=("$path" "$work") ;;
      pdf) args=("$path" "$work/out.pdf") ;;
      *) args=("$path") ;;
    esac
    if [ "$command" = pdf ] && ! "$cli" --help | grep -q "velmar-cli pdf"; then continue; fi
    timeout 20 "$cli" "$command" "${args[@]}" > /dev/null 2> "$work/err"
    status=$?
    what="$command $input"
    [ $status -ne 124 ] || { fail "$what: still waiting after 20 s"; continue; }
    [ $status -eq 1 ] || fail "$what: status $status"
    [ "$(wc -l < "$work/err")" -eq 1 ] || fail "$what: not one line: $(head -c 300 "$work/err")"
    case $input in
      fifo.vx5) expected="это именованный канал, а не файл" ;;
      /dev/zero) expected="это устройство, а не файл" ;;
      *) expected="это папка, а не файл" ;;
    esac
    grep -qF "$path" "$work/err" && grep -qF "$expected" "$work/err" || fail "$what: message $(head -c 300 "$work/err")"
  done
done
[ ! -e "$work/out.vx5" ] && [ ! -e "$work/out.pdf" ] || fail "an output was written for a non-file"

[ $failures -eq 0 ] && echo "hostile inputs: all refused cleanly"
exit $failures
