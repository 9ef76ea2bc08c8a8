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
class mTSourseIncomeInfo;

// What a source dialog edits of a source.
struct TSourceIdentity {
    std::string SourceName;
    std::string SourceINN;
    std::string SourceKPP;
    std::string SourceOKTMO;
    uint8_t StandardBySource = 0; // the 13% sources only
};

// A stored source's identity, for its dialog (without the 13% flag).
TSourceIdentity IdentityOf(const mTSourseIncomeInfo& source);
// The name, ИНН, КПП and ОКТМО a dialog handed back, written into a source.
void ApplyIdentity(const TSourceIdentity& values, mTSourseIncomeInfo& source);
// A source the dialog handed back without a name is not kept.
bool HasSourceName(const TSourceIdentity& values);

class TSourceIdentityDialog : public TInputDialog {
    Q_OBJECT
public:
    TMaskedEdit* meSourseName() const { return meSourseName_; }
    TMaskedEdit* meINN() const { return meINN_; }
    TMaskedEdit* meKPP() const { return meKPP_; }
    TMaskedEdit* meOKATO() const { return meOKATO_; }

protected:
    // `section` names the page in the check's messages; `nameCaption` labels
    // the name. `legal`: the payer must be an organisation (its own check);
    // `innLength` is what the ИНН field takes.
    TSourceIdentityDialog(QWidget* parent, TCheckAsk ask, QString section, const QString& nameCaption,
                          bool legal = false, uint16_t innLength = 12);

    QFormLayout* Form() const { return form_; }
    const TCheckAsk& Ask() const { return ask_; }
    const QString& Section() const { return section_; }
    void SetIdentity(const TSourceIdentity& values);
    TSourceIdentity Identity() const;
    // The check of the source: the code of the field answered "Исправить"
    // (focused), or 0 when the source may be kept.
    uint16_t CheckSource();
    bool CanAccept() override { return CheckSource() == 0; }

private:
    TCheckAsk ask_;
    QString section_;
    bool legal_;
    QFormLayout* form_;
    TMaskedEdit* meSourseName_;
    TMaskedEdit* meINN_;
    TMaskedEdit* meKPP_;
    TMaskedEdit* meOKATO_;
};

} // namespace velmar
