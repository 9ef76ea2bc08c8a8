#pragma once
// "Импорт справок 2-НДФЛ": what the chosen certificates will do to the return,
// shown before anything changes. "Да" takes the plan with the person data the
// user ticked; "Нет" leaves the return and the plan's choices as they were.
#include "import/Ndfl2Import.h"
#include "pages/InputDialog.h"

class QLabel;
class QTableWidget;

namespace velmar {

class TCodeDirectory;

// The lookups the import needs from the pages' own lists (document kinds) and
// from the country directory, when there is one (the citizenship's name).
Ndfl2ImportOptions PagesNdfl2ImportOptions(const TCodeDirectory* countries = nullptr);

class TfmNdfl2Import : public TInputDialog {
    Q_OBJECT
public:
    TfmNdfl2Import(QWidget* parent, Ndfl2ImportPlan& plan);

    QTableWidget* twCertificates() const { return twCertificates_; }
    // Null when the return and the certificates agree on the taxpayer.
    QTableWidget* twPerson() const { return twPerson_; }
    // Notes, skipped certificates of other people and the annulment warning.
    QLabel* lbNotes() const { return lbNotes_; }

protected:
    bool CanAccept() override;

private:
    Ndfl2ImportPlan& plan_;
    QTableWidget* twCertificates_ = nullptr;
    QTableWidget* twPerson_ = nullptr;
    QLabel* lbNotes_ = nullptr;
};

} // namespace velmar
