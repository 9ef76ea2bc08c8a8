#pragma once
// "Импорт отчета брокера": the payments a statement holds, shown before
// anything changes; "Добавить" adds them to the return, "Отмена" changes nothing.
#include "import/BrokerImport.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace velmar {

class TfmBrokerImport : public QDialog {
    Q_OBJECT
public:
    // Column captions of the list of payments.
    static const QStringList& ColumnCaptions();

    TfmBrokerImport(QWidget* parent, const BrokerImportPlan& plan, const BrokerPreview& preview);

    QTableWidget* Payments() const { return lvPayments_; }
    QLabel* Summary() const { return lbSummary_; }

private:
    QTableWidget* lvPayments_ = nullptr;
    QLabel* lbSummary_ = nullptr;
    QPushButton *bnYes_ = nullptr, *bnCansel_ = nullptr;
};

// The questions of an import, behind functions so that tests answer them.
struct TBrokerImportQuestions {
    std::function<void(const QString&)> showError;
    std::function<void(const QString&)> showInfo;
    // Shows the payments; true when the user adds them. Empty: the dialog above.
    std::function<bool(const BrokerImportPlan&, const BrokerPreview&)> confirm;
};

// Reads `files`, shows what they hold and, on confirmation, adds it to the
// return. A file that cannot be read stops the whole run with its message and
// nothing changes. True when records were added.
bool ImportBrokerStatements(QWidget* parent, mTDeclaration& declaration, const QStringList& files,
                            const CurrencyRates* rates, const TBrokerImportQuestions& questions);

// The open-file question for statements (several may be chosen).
QStringList AskBrokerStatementFiles(QWidget* parent);

} // namespace velmar
