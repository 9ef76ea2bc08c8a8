#include "pages/PersonPageParts.h"

#include "check/PersonChecks.h"
#include "model/PersonClasses.h"
#include "pages/PageServices.h"
#include "pages/DeclChanged.h"
#include "pages/MaskedEdit.h"

#include <QDateEdit>

#include <memory>

namespace velmar {

TMaskedEdit* personEdit(QWidget* parent, const char* name, TEditTypeControlEnum type, uint16_t length) {
    auto* edit = named(new TMaskedEdit(parent), name);
    edit->SetEditType(type);
    edit->SetWholeLength(length);
    return edit;
}

QDateEdit* personDatePicker(QWidget* parent, const char* name) {
    auto* picker = named(new QDateEdit(parent), name);
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    picker->setCalendarPopup(true);
    picker->setMinimumDate(QDate(1900, 1, 1));
    picker->setMaximumDate(QDate::currentDate());
    picker->setFixedWidth(110);
    QObject::connect(picker, &QDateEdit::dateChanged, picker, [] { SendDeclChanged(); });
    return picker;
}

void bindStoredText(TFieldBinding<mTPersonInformation>& binding, TMaskedLineEdit* edit,
                    std::string mTPersonInformation::*field) {
    binding.Bind([=](const mTPersonInformation& p) { edit->ShowStoredText(QString::fromStdString(p.*field)); },
                 [=](mTPersonInformation& p) { p.*field = binding::text(edit); });
}

void bindDate(TFieldBinding<mTPersonInformation>& binding, QDateEdit* picker, TDateTime mTPersonInformation::*field) {
    auto shownAfterLoad = std::make_shared<QDate>();
    binding.Bind(
        [=](const mTPersonInformation& p) {
            const auto civil = decodeDate(p.*field);
            const QSignalBlocker quiet(picker);
            picker->setDate(civil ? QDate(civil->year, civil->month, civil->day) : picker->minimumDate());
            *shownAfterLoad = picker->date();
        },
        [=](mTPersonInformation& p) {
            const QDate shown = picker->date();
            if (shown == *shownAfterLoad)
                return;
            if (const auto value = encodeDate(shown.year(), shown.month(), shown.day()))
                p.*field = *value;
        });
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
