#pragma once
// The conditions page's own checks and its mapping of controls to codes, as
// functions over the return.
#include <QChar>
#include <QString>

#include <cstdint>
#include <vector>

namespace velmar {

class mTDeclaration;

// Problem codes of `TfrInitialData` (also its FocusError codes).
enum TInitialDataCode : uint16_t {
    kInitialInspection = 1,
    kInitialEstimatedIncome = 2,
    kInitialRepresentativeName = 3,
    kInitialRepresentativeDocument = 4,
    kInitialRepresentativeOrganisation = 5,
};

struct TPageProblem {
    QString message;
    uint16_t code = 0;
};

// Every problem of the stored conditions, in the order they are shown.
std::vector<TPageProblem> InitialDataProblems(const mTDeclaration& declaration);

// The income-kind bits the page's four boxes give, keeping the bit of the
// fifth list, which no page shows.
uint8_t IncomeKindsFromBoxes(uint8_t previous, bool inquiry, bool currency, bool business, bool investTov);

// True when switching the Russian-income kind off would throw data away.
bool HasRussianIncomeData(const mTDeclaration& declaration);
// The same for any income kind (a bit of `IncomeKinds`).
bool HasIncomeKindData(const mTDeclaration& declaration, uint8_t kind);
// The question asked before the records of an income kind go.
QString DiscardQuestion(uint8_t kind);

// The estimated income is typed in whole roubles; a decimal separator is
// refused with this message instead of being dropped (which turned
// "150000,50" into 15000050).
bool IsDecimalSeparatorKey(QChar ch);
QString WholeRoublesMessage();

// The main window's page buttons that the conditions decide.
struct TPageButtonStates {
    bool russianIncome = false;
    bool foreignIncome = false;
    bool businessIncome = false;
    bool investTov = false;
    bool deduction = false;
    friend bool operator==(const TPageButtonStates&, const TPageButtonStates&) = default;
};

// What the conditions page enables and shows for a return kind, the income
// kinds its boxes give (`IncomeKindsFromBoxes`) and the signer, and which
// page buttons of the main window it enables. Every rule of the page and the
// main window's button states come from here.
struct TInitialViewState {
    bool inquiryEnabled = true;
    bool currencyEnabled = true;
    bool businessEnabled = true;
    bool investTovEnabled = true;
    bool commentEnabled = true;         // the comment line and "Автоматический подсчет"
    bool otherCategoriesEnabled = true; // "Иное физическое лицо", "Арбитражный управляющий"
    bool estimatedIncomeShown = false;  // "Предполагаемый доход"
    bool estimatedIncomeEnabled = false;
    bool organisationSignerShown = false; // "Представителем - ЮЛ", "Организация - представитель"
    bool representativeEnabled = false;   // "ФИО", "Документ"
    bool organisationEnabled = false;     // "Организация - представитель"
    TPageButtonStates buttons;
    friend bool operator==(const TInitialViewState&, const TInitialViewState&) = default;
};
TInitialViewState InitialViewState(uint8_t returnKind, uint8_t incomeKinds, uint8_t confirmationKind);

} // namespace velmar
