#pragma once
// "Адрес": the taxpayer's address in Russia, OKTMO, telephone and address abroad.
#include "pages/FieldBinding.h"
#include "pages/ThinkingFrame.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace velmar {

class TMaskedEdit;
class mTPersonInformation;

class TfrPersonAddress : public TThinkingFrame {
    Q_OBJECT
public:
    TfrPersonAddress(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);

    void SaveData() override;
    uint16_t CheckData() override;
    void FocusError(uint16_t code) override;

    void bnRegionClick();

private:
    void buildControls();
    void bindControls();

    uint16_t regionCode_ = 0;
    QString regionName_;

    QRadioButton *rbReg_, *rbPreb_;
    TMaskedEdit *mePostIndex_, *meDistrict_, *meCity_, *meArea_, *meStreet_, *meHouse_, *meBuilding_, *meFlat_;
    TMaskedEdit *meOKATO_, *meHomePhone_, *meAdr_;
    QLabel* pnlRegion_;
    QPushButton* bnRegion_;
    QGroupBox *gbAddress_, *gbPhone_, *gbForeign_;

    TFieldBinding<mTPersonInformation> binding_;
};

} // namespace velmar
