#include "pages/DeductRules.h"

#include "compute/ComputeOnCopy.h"
#include "compute/SvodSum.h"

namespace velmar {

const std::vector<TCodeCaption>& ObjectKindChoices() {
    static const std::vector<TCodeCaption> choices{
        {1, QStringLiteral("Жилой дом")},
        {2, QStringLiteral("Квартира")},
        {3, QStringLiteral("Комната")},
        {4, QStringLiteral("Доля (доли) в жилом доме, квартире, комнате")},
        {5, QStringLiteral("Земельный участок для индивидуального жилищного строительства")},
        {6, QStringLiteral("Земельный участок, на котором расположен приобретенный жилой дом")},
        {7, QStringLiteral("Жилой дом с земельным участком")},
        {8, QStringLiteral("Доля (доли) в жилом доме с земельным участком")},
    };
    return choices;
}

const std::vector<TCodeCaption>& OwnershipKindChoices() {
    static const std::vector<TCodeCaption> choices{
        {1, QStringLiteral("Индивидуальная")},
        {2, QStringLiteral("Общая долевая")},
        {3, QStringLiteral("Общая совместная (с заявлением о распределении вычета)")},
        {4, QStringLiteral("Собственность несовершеннолетнего ребенка")},
        {5, QStringLiteral("Общая совместная (без заявления о распределении)")},
        {6, QStringLiteral("Общая долевая (с заявлением о распределении вычета)")},
    };
    return choices;
}

const std::vector<TCodeCaption>& TaxpayerSignChoices() {
    static const std::vector<TCodeCaption> choices{
        {1, QStringLiteral("01 - собственник объекта")},
        {2, QStringLiteral("02 - супруг(а) собственника объекта")},
        {3, QStringLiteral("03 - родитель несовершеннолетнего собственника")},
        {4, QStringLiteral("13 - собственник и родитель несовершеннолетнего собственника")},
        {5, QStringLiteral("23 - супруг(а) собственника и родитель несовершеннолетнего собственника")},
    };
    return choices;
}

const std::vector<TCodeCaption>& PensContractKindChoices() {
    static const std::vector<TCodeCaption> choices{
        {1, QStringLiteral("Негосударственное пенсионное обеспечение")},
        {2, QStringLiteral("Добровольное пенсионное страхование")},
        {3, QStringLiteral("Добровольное страхование жизни")},
        {4, QStringLiteral("Дополнительные взносы на накопительную пенсию")},
    };
    return choices;
}

QString CaptionOfCode(const std::vector<TCodeCaption>& choices, int32_t code) {
    for (const TCodeCaption& choice : choices)
        if (choice.code == code)
            return choice.caption;
    return code == 0 ? QString() : QStringLiteral("код %1").arg(code);
}

TDateTime PrivilegeStartOfYear(int year) { return encodeDate(year, 1, 1).value_or(TDateTime{}); }

int YearOfDate(TDateTime date) {
    const auto civil = decodeDate(date);
    return civil ? civil->year : 0;
}

int LossIndexOfYear(int year) {
    if (year == 2014)
        return 0;
    if (year >= 2005 && year <= 2013)
        return year - 2004;
    return -1;
}

TObjectDialogView ObjectDialogView(const mTConstructionDeductObj& object) {
    TObjectDialogView view;
    view.actDate = HasTransferAct(object);
    view.registrationDate = !view.actDate;
    view.landDate = NeedsLandRegDate(object);
    view.applicationDate = NeedsApplicationDate(object);
    view.share = ShareSplitsLimit(object);
    return view;
}

int MonthCodeChoice(int32_t stored) {
    if (stored == 1 || stored == 104)
        return 1;
    if (stored == 2 || stored == 105)
        return 2;
    return 0;
}

int MonthStatusChoice(int32_t stored) {
    if (stored == 1 || stored == 101)
        return 1;
    if (stored == 2 || stored == 102)
        return 2;
    return 0;
}

int32_t SavedMonthCode(int choice, int32_t loaded) { return MonthCodeChoice(loaded) == choice ? loaded : choice; }

int32_t SavedMonthStatus(int choice, int32_t loaded) {
    return MonthStatusChoice(loaded) == choice ? loaded : choice;
}

TStandardView StandardView(const mTStandartDeduct& s) {
    TStandardView view;
    view.enabled = s.Granted != 0;
    view.codeByMonth = s.PersonalCode == kPersonalCodeByMonth;
    view.statusByMonth = s.ParentStatus == kParentStatusByMonth;
    view.childrenByMonth = !s.ChildrenConst;
    view.disabledByMonth = !s.DisabledConst;
    view.thirdByMonth = !s.ThirdConst;
    view.monthlyIncome = s.HasMonthly != 0;
    return view;
}

TDeductLiveResult ComputeDeductLiveResult(const mTDeclaration& withPage) {
    TDeductLiveResult result;
    ComputedCopy computed = ComputeOnCopy(withPage);
    if (computed.refused())
        return result;
    const kTSvodSum& svod = computed.svod;
    result.computed = true;
    for (const kTSvodSumRateList* list : {static_cast<const kTSvodSumRateList*>(&svod.List1),
                                          static_cast<const kTSvodSumRateList*>(&svod.List2),
                                          static_cast<const kTSvodSumRateList*>(&svod.List3),
                                          static_cast<const kTSvodSumRateList*>(&svod.List4),
                                          static_cast<const kTSvodSumRateList*>(&svod.List5)}) {
        result.toPay += list->ToPay;
        result.toRefund += list->ToRefund;
    }
    result.purchaseNow = svod.PrilZ.PurchaseNow;
    result.interestNow = svod.PrilZ.InterestNow;
    result.purchaseRest = svod.PrilZ.PurchaseRest;
    result.interestRest = svod.PrilZ.InterestRest;
    result.standardTotal = svod.PrilE1.Total;
    result.socialTotal = svod.PrilE2.Total;
    return result;
}

QString ShownAmount(Currency amount) {
    const bool negative = amount < Currency();
    // Whole kopecks, rounded half up as the return shows them.
    const int64_t units = negative ? -amount.units() : amount.units();
    const int64_t kopecks = (units + Currency::kUnitsPerKopeck / 2) / Currency::kUnitsPerKopeck;
    QString whole = QString::number(kopecks / 100);
    for (int i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QChar(0x00A0));
    return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',') +
           QStringLiteral("%1").arg(kopecks % 100, 2, 10, QLatin1Char('0'));
}

QString TaxResultText(const TDeductLiveResult& r) {
    if (!r.computed)
        return QStringLiteral("Суммы декларации слишком велики для расчета");
    if (r.toRefund > Currency() && r.toPay > Currency())
        return QStringLiteral("К уплате в бюджет %1 руб., к возврату из бюджета %2 руб.")
            .arg(ShownAmount(r.toPay), ShownAmount(r.toRefund));
    if (r.toRefund > Currency())
        return QStringLiteral("К возврату из бюджета %1 руб.").arg(ShownAmount(r.toRefund));
    if (r.toPay > Currency())
        return QStringLiteral("К уплате в бюджет %1 руб.").arg(ShownAmount(r.toPay));
    return QStringLiteral("Налог к уплате или возврату не исчислен");
}

QString PropertyResultText(const TDeductLiveResult& r) {
    return QStringLiteral("Вычет в этом году: %1 руб. на приобретение, %2 руб. по процентам\n"
                          "Переходит на следующий год: %3 руб. на приобретение, %4 руб. по процентам")
        .arg(ShownAmount(r.purchaseNow), ShownAmount(r.interestNow), ShownAmount(r.purchaseRest),
             ShownAmount(r.interestRest));
}

QString StandardSocialResultText(const TDeductLiveResult& r) {
    return QStringLiteral("Стандартные вычеты: %1 руб.; социальные вычеты: %2 руб.")
        .arg(ShownAmount(r.standardTotal), ShownAmount(r.socialTotal));
}

} // namespace velmar
