#!/usr/bin/env bash
# velmar-cli check on returns whose figures contradict each other: each one
# exits 1 with its message, and its export writes nothing.
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

person='"InspectionCode":"7701","Person":{"Surname":"Иванов","FirstName":"Иван","INN":"770100000079","RegionCode":77,"Street":"Тверская","OKTMO":"45382000","BirthDate":"15.06.1980"}'
salary='"SourceName":"ООО","SourceOKTMO":"45382000"'
months=''
for m in 1 2 3 4 5 6 7 8 9 10 11 12; do months+="{\"IncomeCode\":2000,\"IncomeAmount\":\"80000\",\"Month\":$m},"; done

# name | income kinds | records | the line expected
cases=(
"norm above 20%|5|\"TaxpayerCategory\":0,\"Businesses\":[{\"ActivityKind\":\"1\",\"ActivityCode\":\"47.11\",\"HasDocumentedExpenses\":0,\"BusinessIncome\":\"1000000\",\"ExpensesWithoutDocuments\":\"900000\"}]|8 1: Расходы без документального подтверждения (900000) превышают 20% от суммы дохода (200000)"
"documented total without parts|5|\"TaxpayerCategory\":0,\"Businesses\":[{\"ActivityKind\":\"2\",\"BusinessIncome\":\"1000000\",\"TotalExpenses\":\"900000\"}]|8 1: Общие расходы (900000) не совпадают с суммой расходов материальных, на оплату труда, прочих и амортизационных отчислений (0)"
"taxable income above the rows|1|\"Sources13\":[{$salary,\"TaxableIncome\":\"960000\",\"TaxComputed\":\"124800\",\"TaxWithheld\":\"10400\",\"Incomes\":[{\"IncomeCode\":2000,\"IncomeAmount\":\"80000\",\"Month\":12}]}]|4 1: По данному источнику выплаты облагаемая сумма дохода больше общей суммы дохода по месяцам"
"taxable dividends above the dividends|1|\"Sources13\":[{$salary,\"Incomes\":[{\"IncomeCode\":2000,\"IncomeAmount\":\"10000\",\"Month\":1}]}],\"DividendSources\":[{\"IncomeCode\":1010,\"SourceName\":\"АО\",\"TotalIncome\":\"1000\",\"TaxableIncome\":\"5000\",\"TaxComputed\":\"650\"}]|5 1: Сумма дивидендов меньше облагаемой суммы дивидендов"
"December repeated once too often|1|\"Sources13\":[{$salary,\"TaxableIncome\":\"960000\",\"TaxComputed\":\"124800\",\"TaxWithheld\":\"124800\",\"Incomes\":[${months}{\"IncomeCode\":2000,\"IncomeAmount\":\"80000\",\"Month\":12}]}]|4 1: По данному источнику выплаты доход с одним и тем же кодом указан за один месяц дважды"
"taxable income above the rows less deductions|1|\"Sources13\":[{$salary,\"TaxableIncome\":\"14000\",\"TaxWithheld\":\"1820\",\"Incomes\":[{\"IncomeCode\":2000,\"IncomeAmount\":\"10000\",\"Month\":1},{\"IncomeCode\":2760,\"IncomeAmount\":\"4000\",\"DeductionCode\":503,\"DeductionAmount\":\"4000\",\"Month\":2}]}]|4 1: По данному источнику выплаты облагаемая сумма дохода больше общей суммы дохода за вычетом сумм вычетов по доходам. Сверьте суммы со справкой о доходах"
"tax computed above 13% of the taxable income|1|\"Sources13\":[{$salary,\"TaxableIncome\":\"10000\",\"TaxComputed\":\"1400\",\"TaxWithheld\":\"1400\",\"Incomes\":[{\"IncomeCode\":2000,\"IncomeAmount\":\"10000\",\"Month\":1}]}]|4 1: По данному источнику выплаты исчисленный налог больше 13% от облагаемой суммы дохода"
)

mkdir "$work/xml"
for entry in "${cases[@]}"; do
    IFS='|' read -r name kinds records expected <<< "$entry"
    echo "{$person,\"IncomeKinds\":$kinds,$records}" > "$work/r.json"
    "$cli" check "$work/r.json" > "$work/out" 2> "$work/err"
    status=$?
    [ $status -eq 1 ] || fail "$name: check exits $status $(cat "$work/err")"
    [ "$(cat "$work/out")" = "$expected" ] || fail "$name: $(cat "$work/out")"
    "$cli" export "$work/r.json" "$work/xml" > /dev/null 2>&1 && fail "$name: exported"
    [ -z "$(ls "$work/xml")" ] || fail "$name: export wrote a file"
done

# The same figures made consistent pass.
echo "{$person,\"IncomeKinds\":1,\"Sources13\":[{$salary,\"TaxableIncome\":\"960000\",\"TaxComputed\":\"124800\",\"TaxWithheld\":\"124800\",\"Incomes\":[${months%,}]}]}" > "$work/good.json"
"$cli" check "$work/good.json" > "$work/out" || fail "consistent return: $(cat "$work/out")"

# Even unchecked, the export never writes a date that was never entered (day
# zero, 30.12.1899): it refuses and names the field.
sed 's/,"BirthDate":"15.06.1980"//' "$work/good.json" > "$work/unborn.json"
"$cli" export "$work/unborn.json" "$work/xml" --no-check > /dev/null 2> "$work/err" && fail "no birth date: exported"
grep -q "Не указана дата в поле ДатаРожд" "$work/err" || fail "no birth date: $(cat "$work/err")"
[ -z "$(ls "$work/xml")" ] || fail "no birth date: export wrote a file"

if [ $failures -eq 0 ]; then echo "cli contradictory returns: all passed"; fi
exit $failures
