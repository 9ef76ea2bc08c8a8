#include "app/TaxResult.h"

#include "compute/ComputeOnCopy.h"
#include "compute/Rounding.h"
#include "export/XmlForms.h"

namespace velmar {

TTaxComputation ComputeTaxOnCopy(const mTDeclaration& declaration) {
    TTaxComputation result;
    if (declaration.ReturnKind == kReturn4NDFL) {
        result.estimated = true;
        result.estimatedIncome = declaration.EstimatedIncome;
        return result;
    }
    try {
        ComputedCopy computed = ComputeOnCopy(declaration);
        if (computed.refused())
            result.refusal = computed.refusal;
        else
            result.svod = std::make_unique<kTSvodSum>(std::move(computed.svod));
    } catch (const std::exception& e) {
        // A fault of the computation itself must not take the window down.
        result.refusal = e.what();
    }
    return result;
}

TTaxResult TaxResultOf(const TTaxComputation& computation) {
    TTaxResult result;
    if (computation.estimated) {
        result.kind = TTaxResult::Kind::Estimated;
        result.estimatedIncome = computation.estimatedIncome;
        return result;
    }
    if (!computation.svod) {
        result.kind = TTaxResult::Kind::Refused;
        result.refusal = computation.refusal;
        return result;
    }
    for (const TSection1Line& line : Section1Lines(*computation.svod)) {
        result.toPay += line.toPay;
        result.toRefund += line.toRefund;
    }
    return result;
}

QString MoneyText(Currency amount) {
    const bool negative = amount.units() < 0;
    // Kopecks as the file cuts them: the third and fourth decimals go.
    const int64_t kopecks = (negative ? -amount.units() : amount.units()) / Currency::kUnitsPerKopeck;
    QString whole = QString::number(kopecks / 100);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QLatin1Char(' '));
    if (kopecks % 100 != 0)
        whole += QStringLiteral(",%1").arg(kopecks % 100, 2, 10, QLatin1Char('0'));
    return negative && kopecks != 0 ? QLatin1Char('-') + whole : whole;
}

QString TaxResultText(const TTaxResult& result) {
    switch (result.kind) {
    case TTaxResult::Kind::Refused:
        return QStringLiteral("Налог не рассчитан: %1").arg(QString::fromStdString(result.refusal));
    case TTaxResult::Kind::Estimated:
        return QStringLiteral("Предполагаемый доход: %1 ₽").arg(MoneyText(result.estimatedIncome));
    case TTaxResult::Kind::Figures: break;
    }
    const bool pay = result.toPay > Currency();
    const bool refund = result.toRefund > Currency();
    if (pay && refund)
        return QStringLiteral("К уплате: %1 ₽, к возврату: %2 ₽").arg(MoneyText(result.toPay), MoneyText(result.toRefund));
    if (pay)
        return QStringLiteral("К уплате: %1 ₽").arg(MoneyText(result.toPay));
    if (refund)
        return QStringLiteral("К возврату: %1 ₽").arg(MoneyText(result.toRefund));
    return QStringLiteral("Налога к уплате или к возврату нет");
}

std::vector<TSection1Line> Section1Lines(const kTSvodSum& svod) {
    std::vector<TSection1Line> lines;
    for (const bmTList1& line : svod.List6.Lines) {
        TSection1Line shown{QString::fromStdString(line.Kbk), QString::fromStdString(line.Oktmo), {}, {}};
        if (line.Sign == kSignPay)
            shown.toPay = RoundHalfUp(line.Amount);
        else if (line.Sign == kSignRefund)
            shown.toRefund = RoundHalfUp(line.Amount);
        lines.push_back(shown);
    }
    return lines;
}

namespace {

std::vector<TTaxFigure> rateFigures(const kTSvodSumRateList& l) {
    return {
        {QStringLiteral("Общая сумма дохода"), QStringLiteral("ДоходОбщ"), l.TotalIncome, false},
        {QStringLiteral("Доход, не подлежащий налогообложению"), QStringLiteral("ДоходОбщНеНал"), l.ExemptIncome, false},
        {QStringLiteral("Доход, подлежащий налогообложению"), QStringLiteral("ДоходОбщНал"), l.TaxableIncome, false},
        {QStringLiteral("Налоговые вычеты"), QStringLiteral("СумНалВыч"), l.Deductions, false},
        {QStringLiteral("Расходы и убытки, уменьшающие доход"), QStringLiteral("СумРасхУм"), l.ExpensesLosses, false},
        {QStringLiteral("Доход в виде дивидендов и прибыли КИК"), QStringLiteral("СумДохДивКИК"), l.DividendIncome, false},
        {QStringLiteral("Налоговая база"), QStringLiteral("НалБаза"), l.TaxBase, false},
        {QStringLiteral("Налог исчисленный"), QStringLiteral("Исчисл"), l.TaxComputed, true},
        {QStringLiteral("Налог удержанный"), QStringLiteral("УдержОбщ"), l.TaxWithheld, true},
        {QStringLiteral("из него с материальной выгоды"), QStringLiteral("УдержОбщМВ"), l.WithheldMatBenefit, true},
        {QStringLiteral("Авансовые платежи уплаченные"), QStringLiteral("УплАвФакт"), l.AdvancesPaid, true},
        {QStringLiteral("Фиксированные авансовые платежи к зачету"), QStringLiteral("ОбщАвУплЗач227.1"),
         l.FixedAdvanceCredit, true},
        {QStringLiteral("Налог, уплаченный за рубежом, к зачету"), QStringLiteral("УплИнПодлЗач"), l.ForeignTaxCredit,
         true},
        {QStringLiteral("Налог, исчисленный к уплате"), QStringLiteral("ИсчислУпл"), l.TaxAssessed, true},
        {QStringLiteral("Стоимость патента к зачету"), QStringLiteral("УплПатентЗач"), l.PatentCredit, true},
        {QStringLiteral("Торговый сбор к зачету"), QStringLiteral("ТСУплПерЗач"), l.TradeLevyCredit, true},
        {QStringLiteral("Налог к уплате"), QStringLiteral("ПодлУпл"), l.ToPay, true},
        {QStringLiteral("Налог к возврату"), QStringLiteral("ПодлВозв"), l.ToRefund, true},
    };
}

// The file writes a rate when one of its own figures is above zero; the tax
// assessed, to pay and to refund follow from the others and do not count.
bool rateWritten(const kTSvodSumRateList& l) {
    __int128 sum = 0;
    for (Currency amount : {l.TotalIncome, l.ExemptIncome, l.Deductions, l.TaxableIncome, l.ExpensesLosses,
                            l.DividendIncome, l.TaxBase, l.TaxComputed, l.TaxWithheld, l.WithheldMatBenefit,
                            l.AdvancesPaid, l.FixedAdvanceCredit, l.ForeignTaxCredit, l.PatentCredit,
                            l.TradeLevyCredit})
        sum += amount.units();
    return sum > 0;
}

} // namespace

std::vector<TSection2Rate> Section2Rates(const kTSvodSum& svod) {
    const std::pair<const char*, const kTSvodSumRateList*> lists[] = {
        {"13", &svod.List1}, {"30", &svod.List2}, {"35", &svod.List3}, {"09", &svod.List4}, {"15", &svod.List5}};
    std::vector<TSection2Rate> rates;
    for (const auto& [rate, list] : lists)
        if (rateWritten(*list))
            rates.push_back({QLatin1String(rate), rateFigures(*list)});
    // Every annual return carries at least the 13% base.
    if (rates.empty())
        rates.push_back({QStringLiteral("13"), rateFigures(svod.List1)});
    return rates;
}

QString FigureText(const TTaxFigure& figure) {
    return MoneyText(figure.wholeRoubles ? RoundHalfUp(figure.value) : figure.value);
}

} // namespace velmar
