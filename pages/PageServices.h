#pragma once
// What a page may ask of the window that shows it. The main window implements
// this; tests give pages a fake.
#include "pages/CheckPrompt.h"

#include <QString>

class QWidget;

#include <memory>
#include <optional>

namespace velmar {

class mTDeclaration;
struct CurrencyRates;

// The main window's slot of the current return. Pages keep a reference to the
// slot, never to the return itself: "New" and "Open" put another return in it.
using DeclarationSlot = std::unique_ptr<mTDeclaration>;

// The main window's page buttons.
enum class TPageId {
    InitialData,    // fbInitialData "Задание условий"
    PersonData,     // fbPrsonInfo "Сведения о декларанте"
    RussianIncome,  // fbRussianIncome "Доходы, полученные в РФ"
    ForeignIncome,  // fbForeignIncome "Доходы за пределами РФ"
    BusinessIncome, // fbBusinessIncome "Предприниматели"
    Deduction,      // fbDeduction "Вычеты"
    InvestTov,      // fbInvestTov "Инвест. товарищества"
};

// What the user picked in a directory: the code the return stores and the
// name that goes with it (the tax office's name, the country's...).
struct TCodeChoice {
    QString code;
    QString name;
    friend bool operator==(const TCodeChoice&, const TCodeChoice&) = default;
};

// A code dictionary the main window loaded at start-up and offers as a pick
// list (tax offices, countries, economic activities, currencies).
class TCodeDirectory {
public:
    virtual ~TCodeDirectory() = default;
    // Shows the pick list with `current` preselected; the chosen code and
    // name, or nullopt when the user cancelled or chose nothing.
    virtual std::optional<TCodeChoice> Choose(QWidget* parent, const QString& current) = 0;
    // The name of the first entry with that code, without showing anything;
    // nothing when no entry has it or the directory cannot look names up.
    virtual std::optional<QString> NameOf(const QString& code) const {
        (void)code;
        return std::nullopt;
    }
};

class TPageServices {
public:
    virtual ~TPageServices() = default;

    // Set while a page is being built, so that filling its controls does not
    // count as a change of the return.
    virtual bool PageLoading() const = 0;
    virtual void SetPageLoading(bool loading) = 0;

    virtual void EnablePageButton(TPageId page, bool enabled) = 0;
    virtual bool PageButtonEnabled(TPageId page) const = 0;

    // nullptr when the dictionary file was missing or unreadable at start-up.
    virtual TCodeDirectory* InspectionDirectory() = 0;
    // Opens the import of the tax-office classifier; a directory it writes is
    // offered by InspectionDirectory() from then on.
    virtual void ImportInspectionClassifier() = 0;
    virtual TCodeDirectory* CountryDirectory() = 0;
    // The economic-activity classifier ("Sp_OKVED2.xml") and the currencies
    // with their rates ("CurrencyRates.xml"); nullptr when missing or
    // unreadable. The pick lists work without them (offering nothing to pick).
    virtual TCodeDirectory* OkvedDirectory() = 0;
    virtual TCodeDirectory* CurrencyDirectory() = 0;
    virtual const CurrencyRates* CurrencyRatesData() const = 0;

    // Shows a problem in `TfmCheckError` and returns the answer.
    virtual int AskCheck(const TCheckRequest& request) = 0;
    // A yes/no question (caption "Velmar 2015"); true for "Да".
    virtual bool Confirm(const QString& question) = 0;
    // A message the user must acknowledge (caption "Velmar 2015").
    virtual void Inform(const QString& message) = 0;
    // Asks the window to import employers' certificates into the return. The
    // window does it once the page's own event is over, since the import
    // rebuilds the page.
    virtual void ImportCertificates() {}

    // "Импорт отчета брокера..." of the foreign-income page: the main window's
    // command of that name. It rebuilds the page, so it runs after the click
    // that asked for it is over. Nothing where no window offers it.
    virtual void ImportBrokerStatement() {}
};

// Keeps `PageLoading` set for a scope and restores what it was, so that a
// container page built while its parent page is loading does not clear the
// flag early.
class TPageLoadingScope {
public:
    explicit TPageLoadingScope(TPageServices& services) : services_(services), was_(services.PageLoading()) {
        services_.SetPageLoading(true);
    }
    ~TPageLoadingScope() { services_.SetPageLoading(was_); }
    TPageLoadingScope(const TPageLoadingScope&) = delete;
    TPageLoadingScope& operator=(const TPageLoadingScope&) = delete;

private:
    TPageServices& services_;
    bool was_;
};

} // namespace velmar
