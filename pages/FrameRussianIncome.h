#pragma once
// "Доходы, полученные в РФ": the pages of income received in Russia, one per
// kind of income, behind a row of buttons that depends on the return's kind.
#include "pages/ContainerFrame.h"

namespace velmar {

// Inner pages by index; the whole-return check names them through the main
// window (income at 13% 0, dividends 1, 35% 2, non-resident 13% 3, 9% 4).
enum TRussianIncomePage : int {
    kInnerThirteen = 0,
    kInnerDividends = 1,
    kInnerThirtyFive = 2,
    kInnerThirteenNR = 3,
    kInnerNine = 4,
};

// The button of an inner page for a return's kind: caption (the rate it
// shows), hint, and whether the kind has it.
struct TRussianIncomeButton {
    QString caption;
    QString hint;
    bool shown = false;
};
TRussianIncomeButton RussianIncomeButton(int innerPage, uint8_t returnKind);
// The order of the buttons in the row for a return's kind.
std::vector<int> RussianIncomeButtonOrder(uint8_t returnKind);

class TfrRussianIncome : public TContainerFrame {
    Q_OBJECT
public:
    TfrRussianIncome(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services);
};

} // namespace velmar
