#pragma once
// The identity of a source of income in its own dialog ("Источник выплаты"):
// name, ИНН, КПП and ОКТМО. Stored values are shown as they are, so that an
// untouched dialog hands every value back; "Да" runs the shared check of a
// source, and a problem answered "Исправить" focuses its field and keeps the
// dialog open.
#include "pages/CheckPrompt.h"
#include "pages/InputDialog.h"

#include <QString>

#include <cstdint>
#include <string>

class QFormLayout;

namespace velmar {

class TMaskedEdit;

// What a source dialog edits of a source.
struct TSourceIdentity {
    std::string SourceName;
    std::string SourceINN;
    std::string SourceKPP;
    std::string SourceOKTMO;
    uint8_t StandardBySource = 0; // the 13% sources only
};

class TSourceIdentityDialog : public TInputDialog {
    Q_OBJECT
public:
    TMaskedEdit* meSourseName() const { return meSourseName_; }
    TMaskedEdit* meINN() const { return meINN_; }
    TMaskedEdit* meKPP() const { return meKPP_; }
    TMaskedEdit* meOKATO() const { return meOKATO_; }

protected:
    // `section` names the page in the check's messages; `nameCaption` labels the name.
    TSourceIdentityDialog(QWidget* parent, TCheckAsk ask, QString section, const QString& nameCaption);

    QFormLayout* Form() const { return form_; }
    void SetIdentity(const TSourceIdentity& values);
    TSourceIdentity Identity() const;
    bool CanAccept() override;

private:
    TCheckAsk ask_;
    QString section_;
    QFormLayout* form_;
    TMaskedEdit* meSourseName_;
    TMaskedEdit* meINN_;
    TMaskedEdit* meKPP_;
    TMaskedEdit* meOKATO_;
};

} // namespace velmar
