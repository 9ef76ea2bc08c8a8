#include "pages/PersonPageParts.h"

#include "check/PersonChecks.h"
#include "model/PersonClasses.h"
#include "pages/PageServices.h"
#include "pages/DateEdit.h"
#include "pages/DeclChanged.h"
#include "pages/MaskedEdit.h"



namespace velmar {

TMaskedEdit* personEdit(QWidget* parent, const char* name, TEditTypeControlEnum type, uint16_t length) {
    auto* edit = named(new TMaskedEdit(parent), name);
    edit->SetEditType(type);
    edit->SetWholeLength(length);
    return edit;
}

TDateEdit* personDatePicker(QWidget* parent, const char* name) {
    auto* picker = named(new TDateEdit(parent), name);
    picker->setDateRange(QDate(1900, 1, 1), QDate::currentDate());
    return picker;
}

void bindStoredText(TFieldBinding<mTPersonInformation>& binding, TMaskedLineEdit* edit,
                    std::string mTPersonInformation::*field) {
    binding.Bind([=](const mTPersonInformation& p) { edit->ShowStoredText(QString::fromStdString(p.*field)); },
                 [=](mTPersonInformation& p) { p.*field = binding::text(edit); });
}

void bindDate(TFieldBinding<mTPersonInformation>& binding, TDateEdit* picker, TDateTime mTPersonInformation::*field) {
    binding.Bind([=](const mTPersonInformation& p) { picker->ShowStoredDate(p.*field); },
                 [=](mTPersonInformation& p) { p.*field = picker->StoredDate(); });
}

uint16_t askPersonProblems(TPageServices& services, const std::vector<PersonProblem>& problems) {
    const QString section = QString::fromUtf8(kPersonSection);
    for (const PersonProblem& problem : problems) {
        const int answer = services.AskCheck({section, QString::fromStdString(problem.message), true, true});
        if (answer == kCheckFix)
            return problem.code;
        if (answer == kCheckSkipAll)
            return 0;
    }
    return 0;
}

} // namespace velmar
