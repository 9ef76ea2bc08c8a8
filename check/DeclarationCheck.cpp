#include "check/DeclarationCheck.h"

#include "check/FormCells.h"
#include "check/Identifiers.h"
#include "check/PersonChecks.h"
#include "check/RecordRules.h"
#include "check/ReturnCodes.h"
#include "check/SourceTotals.h"
#include "compute/ComputeOnCopy.h"
#include "compute/SvodSumPrilZ.h"
#include "platform/CodePage.h"

#include <functional>
#include <optional>

namespace velmar {

namespace {

// A condition that found something: the code (for walks, the 1-based position)
// and the message.
struct Problem {
    uint16_t code;
    std::string message;
    bool question = false; // the user may skip it and go on
};

// Everything the conditions look at: the return and what the computation of a
// copy of it said.
struct CheckContext {
    const mTDeclaration& d;
    bool computedRefundOnly = false; // `Compute`'s result: false demands the taxpayer's OKTMO
    std::vector<bmTList1> paymentLines;
    ComputedCopy computed;
};

// A condition yields every problem it finds, in order; the run shows only the
// first, the full listing all of them.
using Condition = std::function<std::vector<Problem>(CheckContext&)>;

struct Rule {
    std::string title; // empty: the group's title
    Condition condition;
};

struct Group {
    uint16_t page;
    std::string title;
    std::function<bool(const CheckContext&)> applies;
    std::vector<Rule> rules;
    bool runsAfterCancel = false; // page 1: "Отмена" lets the next message show
};

std::vector<Problem> one(bool failed, uint16_t code, const std::string& message) {
    if (!failed)
        return {};
    return {Problem{code, message}};
}

// Walks a list; each failing entry is a problem coded by its 1-based position.
template <class L, class F>
std::vector<Problem> walk(const L& list, const std::string& message, F&& fails, bool question = false) {
    std::vector<Problem> found;
    for (size_t i = 0; i < list.Count(); ++i)
        if (fails(list.Item(i)))
            found.push_back(Problem{static_cast<uint16_t>(i + 1), message, question});
    return found;
}

// Asked, not demanded: the figures may be right after all.
template <class L, class F>
std::vector<Problem> ask(const L& list, const std::string& message, F&& fails) {
    return walk(list, message, std::forward<F>(fails), true);
}

bool blank(const std::string& text) { return IsBlankText(text); }
size_t trimmedLength(const std::string& text) { return utf8Length(TrimText(text)); }
bool isAnnual(const mTDeclaration& d) { return d.ReturnKind != kReturn4NDFL; }
bool has(const mTDeclaration& d, uint8_t kind) { return (d.IncomeKinds & kind) != 0; }

// Months (bits 1..12) in which a source paid something.
uint16_t monthPresence(const mTThirteenPercent& source) {
    uint16_t months = 0;
    for (const auto& income : source.Incomes.items())
        if (income.Month >= 1 && income.Month <= 12)
            months |= static_cast<uint16_t>(1u << income.Month);
    return months;
}

// ---------------------------------------------------------------- groups

std::vector<Rule> initialDataRules() {
    return {
        {"", [](CheckContext& c) {
             if (c.d.InspectionCode.empty())
                 return one(true, 1, kNoInspectionMessage);
             return one(!IsInspectionCode(c.d.InspectionCode), 1, kBadInspectionMessage);
         }},
        {"", [](CheckContext& c) {
             return one(blank(c.d.RepresentativeName) && IsRepresentative(c.d.ConfirmationKind), 3,
                        "Не указаны ФИО подписанта-представителя");
         }},
        {"", [](CheckContext& c) {
             return one(blank(c.d.RepresentativeDocument) && IsRepresentative(c.d.ConfirmationKind), 4,
                        "Не указан документ, подтверждающий полномочия представителя");
         }},
        {"", [](CheckContext& c) {
             return one(blank(c.d.RepresentativeOrganisation) && IsOrganisationRepresentative(c.d.ConfirmationKind), 5,
                        "Не указано наименование Юр.лица-представителя");
         }},
    };
}

// The taxpayer pages' rules live with the pages' own checks.
std::vector<Problem> personProblems(const std::vector<PersonProblem>& problems) {
    std::vector<Problem> found;
    for (const PersonProblem& problem : problems)
        found.push_back(Problem{problem.code, problem.message});
    return found;
}

std::vector<Rule> personNameRules() {
    return {{"", [](CheckContext& c) { return personProblems(PersonNameProblems(c.d)); }}};
}

std::vector<Rule> personAddressRules() {
    return {{"", [](CheckContext& c) { return personProblems(PersonAddressProblems(c.d)); }}};
}

// The totals of a source typed from its certificate against its own rows: a
// taxable income above the rows is a fault; the rest may be right and is asked.
const char* const kTaxableAboveRowsMessage =
    "По данному источнику выплаты облагаемая сумма дохода больше общей суммы дохода по месяцам";
const char* const kTaxableAboveDeductedRowsMessage =
    "По данному источнику выплаты облагаемая сумма дохода больше общей суммы дохода за вычетом сумм вычетов по "
    "доходам. Сверьте суммы со справкой о доходах";
const char* const kRepeatedRowMessage =
    "По данному источнику выплаты доход с одним и тем же кодом указан за один месяц дважды";

std::string taxAboveRateMessage(int percent) {
    return "По данному источнику выплаты исчисленный налог больше " + std::to_string(percent)
           + "% от облагаемой суммы дохода";
}

// The rate the certificate computes the tax at, and whether its rows carry
// months; both depend on the kind of return.
struct SourceKind {
    int (*percent)(const mTDeclaration&);
    bool (*monthsTyped)(const mTDeclaration&);
};

std::vector<Rule> sourceTotalRules(const RecordList<mTThirteenPercent> mTDeclaration::*sources, SourceKind kind) {
    return {
        {"", [sources](CheckContext& c) { return walk(c.d.*sources, kTaxableAboveRowsMessage, TaxableAboveRows); }},
        {"", [sources](CheckContext& c) {
             return ask(c.d.*sources, kTaxableAboveDeductedRowsMessage, TaxableAboveRowsLessDeductions);
         }},
        {"", [sources, kind](CheckContext& c) {
             const int rate = kind.percent(c.d);
             return ask(c.d.*sources, taxAboveRateMessage(rate), [rate](const mTThirteenPercent& s) {
                 return TaxComputedAboveRate(s.TaxComputed, s.TaxableIncome, rate);
             });
         }},
        // Without a month typed every row counts as January, so repeats say nothing.
        {"", [sources, kind](CheckContext& c) {
             if (!kind.monthsTyped(c.d))
                 return std::vector<Problem>{};
             return ask(c.d.*sources, kRepeatedRowMessage, RepeatsMonthAndCode);
         }},
    };
}

// Sources of one income each (dividends, interest at 9%).
std::vector<Rule> singleIncomeRules(const RecordList<mTThirtyPercent> mTDeclaration::*sources, const char* aboveMessage,
                                    int (*percent)(const mTDeclaration&)) {
    return {
        {"", [sources, aboveMessage](CheckContext& c) {
             return walk(c.d.*sources, aboveMessage,
                         [](const mTThirtyPercent& s) { return TaxableAboveIncome(s.TaxableIncome, s.TotalIncome); });
         }},
        {"", [sources, percent](CheckContext& c) {
             const int rate = percent(c.d);
             return ask(c.d.*sources, taxAboveRateMessage(rate), [rate](const mTThirtyPercent& s) {
                 return TaxComputedAboveRate(s.TaxComputed, s.TaxableIncome, rate);
             });
         }},
    };
}

std::vector<Rule> income13Rules() {
    std::vector<Rule> rules = {
        {"", [](CheckContext& c) {
             return walk(c.d.Sources13, "По данному источнику выплаты общая сумма дохода меньше удержанной суммы",
                         [](const mTThirteenPercent& s) { return WithheldOverIncome(s); });
         }},
        {"", [](CheckContext& c) {
             return walk(c.d.Sources13, "По данному источнику не указаны доходы",
                         [](const mTThirteenPercent& s) { return s.Incomes.IncomeCount() == 0; });
         }},
    };
    // A non-resident keeps the income taxed at 30% here, typed without months.
    const SourceKind kind{
        [](const mTDeclaration& d) {
            return percentOf(d.ReturnKind == kReturnNonResident ? TaxRate::Percent30 : TaxRate::Percent13);
        },
        [](const mTDeclaration& d) { return d.ReturnKind != kReturnNonResident; }};
    for (Rule& rule : sourceTotalRules(&mTDeclaration::Sources13, kind))
        rules.push_back(std::move(rule));
    return rules;
}

std::vector<Rule> currencyRules() {
    std::vector<Rule> rules;
    for (const auto& rule : CurrencyIncomeRules())
        rules.push_back({"", [&rule](CheckContext& c) { return walk(c.d.CurrencyIncomes, rule.message, rule.fails); }});
    return rules;
}

// The business walk stops at a record's first problem; every record is one
// entry of the walk.
std::vector<Problem> businessProblems(const mTDeclaration& d) {
    std::vector<Problem> found;
    std::vector<const mTBusinessNew*> records;
    for (size_t i = 0; i < d.Businesses.Count(); ++i)
        records.push_back(&d.Businesses.Item(i));
    const std::vector<bool> mixed = ExpenseChoiceMixed(records);
    for (size_t i = 0; i < records.size(); ++i) {
        const mTBusinessNew& b = *records[i];
        const auto position = static_cast<uint16_t>(i + 1);
        std::optional<std::string> message;
        if (mixed[i]) {
            message = kExpenseMixMessage;
        } else if (b.ActivityKind == "1" && trimmedLength(b.ActivityCode) < 4) {
            message = "Длина кода ОКВЭД должна быть не меньше 4 знаков вклячая точку";
        } else if (auto norm = ExpenseNormProblem(b)) {
            message = norm;
        } else if (b.HasDocumentedExpenses) {
            // Summed wide: thirteen amounts of any size never wrap around.
            __int128 others = 0;
            for (Currency part : b.ExpenseReserve)
                others += part.units();
            if (auto labour = LabourContractsProblem(b))
                message = labour;
            else if (others > b.OtherExpenses.units())
                message = "Сумма прочих расходов (" + AmountInMessage(b.OtherExpenses) + ") меньше суммы ее составляющих ("
                          + AmountInMessage(others) + ")";
            else
                message = TotalExpensesProblem(b);
        }
        if (message)
            found.push_back(Problem{position, *message});
    }
    return found;
}

std::vector<Rule> deductionRules() {
    return {
        {"Социальные вычеты", [](CheckContext& c) {
             const auto& s = *c.d.Social;
             bool nothing = s.Charity.isZero() && s.SelfEducation.isZero() && s.Medical.isZero()
                            && s.ExpensiveMedical.isZero() && s.VoluntaryInsurance.isZero()
                            && s.AdditionalContributions.isZero() && s.SocialAmount64.isZero()
                            && s.ChildEducation.empty() && s.Pensions.empty();
             return one(s.Granted && nothing, 1, "Не введены данные по социальным налоговым вычетам");
         }},
        {"Стандартные вычеты", [](CheckContext& c) {
             const auto& st = *c.d.Standard;
             if (!st.Granted || st.HasMonthly || has(c.d, kIncomeBusiness) || !has(c.d, kIncomeRF))
                 return std::vector<Problem>{};
             uint16_t seen = 0;
             bool overlap = false;
             // Only the sources the deductions are computed on can overlap; a
             // sale or a second job without deductions in the same month is normal.
             for (size_t i = 0; i < c.d.Sources13.Count() && !overlap; ++i) {
                 if (!c.d.Sources13.Item(i).StandardBySource)
                     continue;
                 uint16_t months = monthPresence(c.d.Sources13.Item(i));
                 overlap = (seen & months) != 0;
                 seen |= months;
             }
             return one(overlap, 2, "Вы не могли получать стандартные вычеты работая в нескольких местах ОДНОВРЕМЕННО.");
         }},
    };
}

// The property objects go into the file only for a resident who claims the
// purchase deduction; each problem names the object by its position.
bool propertyObjectsExported(const mTDeclaration& d) {
    return d.IncomeKinds != 0 && d.ReturnKind == kReturnResident && d.Property->Granted && !d.Property->Objects.empty();
}

template <class F>
std::vector<Problem> walkObjects(const mTConstructionDeduct& property, const std::string& message, F&& fails) {
    std::vector<Problem> found;
    for (size_t i = 0; i < property.ObjectCount(); ++i)
        if (fails(property.ObjectItem(i)))
            found.push_back(Problem{static_cast<uint16_t>(i + 1), message});
    return found;
}

// Before 2014 the limit is split by the shares, and the share goes into the
// file: it has to be a proper fraction, not taken as the whole unnoticed.
bool improperShareBefore2014(const mTConstructionDeductObj& o) {
    return ShareSplitsLimit(o) && (o.ShareNumerator <= 0 || o.ShareDenominator <= 0 || o.ShareNumerator > o.ShareDenominator);
}

std::vector<Rule> propertyRules() {
    return {
        {"", [](CheckContext& c) {
             return walkObjects(*c.d.Property, "По данному объекту не указано наименование объекта",
                                [](const mTConstructionDeductObj& o) { return o.ObjectKind == 0; });
         }},
        // An empty date is zero: a new object has none until the user types it.
        {"", [](CheckContext& c) {
             return walkObjects(*c.d.Property, "По данному объекту не указана дата акта о передаче",
                                [](const mTConstructionDeductObj& o) { return HasTransferAct(o) && o.PurchaseDate.days == 0; });
         }},
        {"", [](CheckContext& c) {
             return walkObjects(*c.d.Property, "По данному объекту не указана дата регистрации права собственности на жилье",
                                [](const mTConstructionDeductObj& o) {
                                    return !HasTransferAct(o) && o.OwnershipRegDate.days == 0;
                                });
         }},
        {"", [](CheckContext& c) {
             return walkObjects(*c.d.Property, "По данному объекту не указана дата регистрации права собственности на землю",
                                [](const mTConstructionDeductObj& o) {
                                    return !HasTransferAct(o) && NeedsLandRegDate(o) && o.LandRegDate.days == 0;
                                });
         }},
        {"", [](CheckContext& c) {
             return walkObjects(*c.d.Property, "По данному объекту не указана дата заявления о распределении вычета",
                                [](const mTConstructionDeductObj& o) {
                                    return NeedsApplicationDate(o) && o.ApplicationDate.days == 0;
                                });
         }},
        // The object dialog lets the year be cleared; the file needs it.
        {"", [](CheckContext& c) {
             return walkObjects(*c.d.Property, "По данному объекту не указан год начала использования вычета",
                                [](const mTConstructionDeductObj& o) { return o.PrivilegeStartDate.days == 0; });
         }},
        {"", [](CheckContext& c) {
             return walkObjects(*c.d.Property, "По данному объекту не указан признак налогоплательщика",
                                [](const mTConstructionDeductObj& o) { return o.TaxpayerSign < 1 || o.TaxpayerSign > 5; });
         }},
        {"", [](CheckContext& c) {
             return walkObjects(*c.d.Property,
                                "По данному объекту неверно указана доля в праве собственности (числитель должен быть "
                                "больше 0 и не больше знаменателя)",
                                improperShareBefore2014);
         }},
        {"", [](CheckContext& c) {
             // Interest is deducted on one object only (art. 220 p.8): the
             // second object with interest is the one to correct.
             int withInterest = 0;
             return walkObjects(*c.d.Property,
                                "Проценты по кредитам на приобретение жилья можно заявить к вычету только по одному "
                                "объекту",
                                [&](const mTConstructionDeductObj& o) {
                                    return o.ObjectInterest > Currency() && ++withInterest == 2;
                                });
         }},
    };
}

// Section 1 lines need an OKTMO code each: one without it makes a file the tax
// office refuses, so the missing code is asked for where it is entered.
std::optional<CheckFinding> missingLineOktmo(const CheckContext& c) {
    bool emptyLine = false;
    for (const auto& line : c.paymentLines)
        if (TrimText(line.Oktmo).empty())
            emptyLine = true;
    if (!emptyLine)
        return std::nullopt;
    if (blank(c.d.Person->OKTMO)) {
        const bool short4 = c.d.ReturnKind == kReturn4NDFL;
        return CheckFinding{short4 ? uint16_t(kPagePersonName) : uint16_t(kPagePersonAddress),
                            uint16_t(short4 ? 10 : 4), "Сведения о декларанте",
                            "Не введен код ОКТМО(8 или 11 симв.) по месту жительства"};
    }
    // The taxpayer has a code, so the line belongs to a source that withheld tax.
    std::optional<CheckFinding> found;
    auto firstWithout = [&](const auto& list, uint16_t page, const char* title) {
        for (size_t i = 0; i < list.Count() && !found; ++i) {
            const auto& s = list.Item(i);
            if (blank(s.SourceOKTMO) && s.TaxWithheld > Currency())
                found = CheckFinding{page, static_cast<uint16_t>(i + 1), title,
                                     "По данному источнику выплаты не указан код ОКТМО"};
        }
    };
    if (c.d.ReturnKind == kReturnNonResident) {
        firstWithout(c.d.Sources13NR, kPageIncome13NR, "Доходы нерезидентов");
        firstWithout(c.d.InvestPartnerships, kPageInvestTov, "Инвестиционные товарищества");
        firstWithout(c.d.DividendSources, kPageDividends, "Дивиденды");
        firstWithout(c.d.Sources13, kPageIncome13, "Доходы, облагаемые ставкой 13%");
    } else {
        firstWithout(c.d.Sources13, kPageIncome13, "Доходы, облагаемые ставкой 13%");
        firstWithout(c.d.InvestPartnerships, kPageInvestTov, "Инвестиционные товарищества");
        firstWithout(c.d.DividendSources, kPageDividends, "Дивиденды");
        firstWithout(c.d.Sources9, kPageIncome9, "Доходы, облагаемые ставкой 9%");
        firstWithout(c.d.Sources35, kPageIncome35, "Доходы, облагаемые ставкой 35%");
    }
    return found;
}

std::vector<Group> checkGroups() {
    std::vector<Group> groups;
    groups.push_back({kPageInitialData, "Задание условий", [](const CheckContext&) { return true; },
                      initialDataRules(), true});
    groups.push_back({kPagePersonName, "Сведения о декларанте", [](const CheckContext&) { return true; },
                      personNameRules()});
    groups.push_back({kPagePersonAddress, "Сведения о декларанте",
                      [](const CheckContext& c) { return isAnnual(c.d); }, personAddressRules()});
    groups.push_back({kPageIncome13, "Доходы, облагаемые ставкой 13%",
                      [](const CheckContext& c) { return has(c.d, kIncomeRF); }, income13Rules()});
    groups.push_back({kPageIncome13NR, "Доходы нерезидентов",
                      [](const CheckContext& c) { return has(c.d, kIncomeRF) && c.d.ReturnKind == kReturnNonResident; },
                      sourceTotalRules(&mTDeclaration::Sources13NR,
                                       {[](const mTDeclaration&) { return percentOf(TaxRate::Percent13); },
                                        [](const mTDeclaration&) { return true; }})});
    groups.push_back({kPageDividends, "Дивиденды",
                      [](const CheckContext& c) { return has(c.d, kIncomeRF) && isAnnual(c.d); },
                      singleIncomeRules(&mTDeclaration::DividendSources, kDividendsBelowTaxableMessage,
                                        [](const mTDeclaration& d) { return DividendRatePercent(d.ReturnKind); })});
    groups.push_back({kPageIncome9, "Доходы, облагаемые ставкой 9%",
                      [](const CheckContext& c) { return has(c.d, kIncomeRF) && c.d.ReturnKind == kReturnResident; },
                      singleIncomeRules(&mTDeclaration::Sources9,
                                        "По данному источнику выплаты облагаемая сумма дохода больше суммы дохода",
                                        [](const mTDeclaration&) { return percentOf(TaxRate::Percent9); })});
    groups.push_back({kPageCurrency, "Доходы в валюте",
                      [](const CheckContext& c) { return has(c.d, kIncomeCurrency); }, currencyRules()});
    groups.push_back({kPageBusiness, "Доходы от предпринимательской деятельности",
                      [](const CheckContext& c) { return has(c.d, kIncomeBusiness); },
                      {{"", [](CheckContext& c) { return businessProblems(c.d); }}}});
    groups.push_back({kPageDeductions1, "Вычеты", [](const CheckContext& c) { return c.d.IncomeKinds != 0; },
                      deductionRules()});
    groups.push_back({kPageDeductions2, "Имущественные вычеты",
                      [](const CheckContext& c) { return propertyObjectsExported(c.d); }, propertyRules()});
    groups.push_back({kPagePersonAddress, "Сведения о декларанте",
                      [](const CheckContext& c) { return isAnnual(c.d); },
                      {{"", [](CheckContext& c) {
                            const auto problem = PersonOktmoLengthProblem(c.d);
                            return problem ? personProblems({*problem}) : std::vector<Problem>{};
                        }},
                       {"", [](CheckContext& c) {
                            return one(blank(c.d.Person->OKTMO) && !c.computedRefundOnly, 4,
                                       "Не введен код ОКТМО(8 или 11 симв.) по месту жительства");
                        }}}});
    return groups;
}

CheckContext computeContext(const mTDeclaration& declaration) {
    CheckContext context{declaration, false, {}, ComputeOnCopy(declaration)};
    // A return the computation refuses counts as a failed computation here
    // (no refund, no payment lines); the export reports the refusal itself.
    context.computedRefundOnly = context.computed.result;
    context.paymentLines = context.computed.svod.List6.Lines;
    return context;
}

} // namespace

int32_t RunDeclarationCheck(const mTDeclaration& declaration, CheckQuestions& questions) {
    CheckContext context = computeContext(declaration);
    int32_t problemCode = 0; // -1 after "Отмена"
    int lastAnswer = 0;
    uint16_t page = 0;

    bool skipQuestions = false; // "Пропустить все" answered to a question
    auto show = [&](uint16_t groupPage, const std::string& title, const Problem& problem) {
        CheckFinding finding{groupPage, problem.code, title, problem.message};
        lastAnswer = questions.ask(finding);
        page = groupPage;
        problemCode = lastAnswer == kCheckAnswerFix ? problem.code : -1;
    };
    // A question skipped lets the check go on as if it had not been asked; each
    // entry of its walk is asked in turn. Returns whether the user chose to fix it.
    auto askQuestion = [&](uint16_t groupPage, const std::string& title, const Problem& problem,
                           bool paperOnly = false) {
        if (skipQuestions)
            return false;
        CheckFinding finding{groupPage, problem.code, title, problem.message, true, paperOnly};
        const int answer = questions.ask(finding);
        if (answer == kCheckAnswerFix) {
            lastAnswer = answer;
            page = groupPage;
            problemCode = problem.code;
            return true;
        }
        skipQuestions = answer == kCheckAnswerSkipAll;
        return false;
    };

    for (const Group& group : checkGroups()) {
        if (problemCode != 0 || !group.applies(context))
            continue;
        for (const Rule& rule : group.rules) {
            bool mayRun = group.runsAfterCancel ? (lastAnswer != kCheckAnswerFix && lastAnswer != kCheckAnswerSkipAll)
                                                : lastAnswer == 0;
            if (!mayRun)
                break;
            const std::string& title = rule.title.empty() ? group.title : rule.title;
            for (const Problem& problem : rule.condition(context)) {
                if (!problem.question) {
                    show(group.page, title, problem);
                    break;
                }
                if (askQuestion(group.page, title, problem))
                    break;
            }
        }
    }
    if (problemCode == 0) {
        if (auto missing = missingLineOktmo(context))
            show(missing->page, missing->title, Problem{missing->code, missing->message});
    }
    // Last, once the return is sound: whether its values fit the paper blank.
    if (problemCode == 0)
        for (const CheckFinding& f : FormCellFindings(declaration, context.computed))
            if (askQuestion(f.page, f.title, Problem{f.code, f.message, true}, f.paperOnly))
                break;
    if (problemCode == 0)
        return 0;
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(problemCode)) << 16) | page);
}

std::vector<CheckFinding> FindAllProblems(const mTDeclaration& declaration) {
    CheckContext context = computeContext(declaration);
    std::vector<CheckFinding> findings;
    for (const Group& group : checkGroups()) {
        if (!group.applies(context))
            continue;
        for (const Rule& rule : group.rules)
            for (const Problem& problem : rule.condition(context))
                findings.push_back({group.page, problem.code, rule.title.empty() ? group.title : rule.title,
                                    problem.message, problem.question});
    }
    if (auto missing = missingLineOktmo(context)) {
        bool listed = false;
        for (const auto& f : findings)
            listed = listed || (f.page == missing->page && f.code == missing->code && f.message == missing->message);
        if (!listed)
            findings.push_back(*missing);
    }
    for (CheckFinding& f : FormCellFindings(declaration, context.computed))
        findings.push_back(std::move(f));
    return findings;
}

} // namespace velmar
