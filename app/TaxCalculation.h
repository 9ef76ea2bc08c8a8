#pragma once
// "Расчет налога": section 1 (each КБК and ОКТМО line) and section 2 (each
// rate) of the open return, read-only, with the figures the XML file carries;
// a return the computation refuses shows why.
#include <QDialog>

class QLabel;
class QGroupBox;
class QTableWidget;

namespace velmar {

struct TTaxComputation;

class TfmTaxCalculation : public QDialog {
    Q_OBJECT
public:
    explicit TfmTaxCalculation(QWidget* parent = nullptr);

    void ShowComputation(const TTaxComputation& computation);

private:
    QLabel* result_ = nullptr;
    QGroupBox* section1Box_ = nullptr;
    QGroupBox* section2Box_ = nullptr;
    QTableWidget* section1_ = nullptr;
    QTableWidget* section2_ = nullptr;
};

} // namespace velmar
