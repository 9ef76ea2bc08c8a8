#pragma once
// "Персональные данные": name, INN, birth, identity document and citizenship
// of the taxpayer; for the estimated-income return name, INN, OKTMO and telephone.
#include "pages/FieldBinding.h"
#include "pages/ThinkingFrame.h"

#include <QDate>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace velmar {

class TDateEdit;

class TMaskedDocEdit;
class TMaskedEdit;
class mTPersonInformation;

class TfrPersonNaim : public TThinkingFrame {
    Q_OBJECT
public:
    TfrPersonNaim(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);

    void SaveData() override;
    uint16_t CheckData() override;
    void FocusError(uint16_t code) override;

    void bnDocTypeClick();
    void bnGrazhdClick();

private:
    void buildControls();
    void bindControls();
    void applyView();

    uint16_t docTypeCode_ = 0;
    QString docTypeName_;

    QGroupBox *gbFio_, *gbDocument_, *gbCitizenship_;
    TMaskedEdit *meSurName_, *meName_, *mePatronymic_, *meINN_, *meMesto_, *meOKATO_, *meHomePhone_;
    QLabel *lbBirthDate_, *lbMesto_, *lbOKATO_, *lbHomePhone_, *pnlDocType_;
    TDateEdit *dtBirthDate_, *dtRegDate_;
    QPushButton *bnDocType_, *bnGrazhd_;
    TMaskedDocEdit* meSerial_;
    TMaskedEdit *meKem_, *meKodGrazhd_, *meCitizenship_;
    QRadioButton *rbGr_, *rbBomzh_;

    TFieldBinding<mTPersonInformation> binding_;
};

} // namespace velmar
