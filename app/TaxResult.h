#pragma once
// What the return gives now: the tax to pay or to refund of section 1, or why
// the computation refused the return; and the figures of the "Расчет налога"
// window, section 1 line by line and section 2 rate by rate, as the XML file
// carries them.
#include "compute/SvodSum.h"
#include "model/DeclClasses.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace velmar {

// The summaries of the return, computed on a copy: the computation writes
// derived values into the return it is given, and the open return must not
// change because the window shows a figure.
struct TTaxComputation {
    std::unique_ptr<kTSvodSum> svod; // null when the computation refused the return
    std::string refusal;             // why it refused
    bool estimated = false;          // 4-НДФЛ: no tax is computed, the estimated income is shown
    Currency estimatedIncome;
};
TTaxComputation ComputeTaxOnCopy(const mTDeclaration& declaration);

struct TTaxResult {
    enum class Kind { Figures, Estimated, Refused };
    Kind kind = Kind::Figures;
    Currency toPay;     // section 1, whole roubles
    Currency toRefund;
    Currency estimatedIncome;
    std::string refusal;
};
TTaxResult TaxResultOf(const TTaxComputation& computation);

// "К уплате: 12 345 ₽", "К возврату: 65 000 ₽", both, nothing to pay, the
// estimated income of a 4-НДФЛ, or why there is no figure.
QString TaxResultText(const TTaxResult& result);

// Russian form of an amount: blanks between thousands, "," before kopecks,
// kopecks only when there are any ("12 345", "1 000,5" is "1 000,50").
QString MoneyText(Currency amount);

struct TSection1Line {
    QString kbk;
    QString oktmo;
    Currency toPay;    // ПодлУпл
    Currency toRefund; // ПодлВозв
};

struct TTaxFigure {
    QString label; // what it is, in words
    QString tag;   // the XML file's attribute
    Currency value;
    bool wholeRoubles; // a tax (whole roubles) or an income or base (kopecks)
};

struct TSection2Rate {
    QString rate; // "13", "30", "35", "09", "15"
    std::vector<TTaxFigure> figures;
};

// Section 1 lines and the section 2 rates the XML file writes, with the values it writes.
std::vector<TSection1Line> Section1Lines(const kTSvodSum& svod);
std::vector<TSection2Rate> Section2Rates(const kTSvodSum& svod);

// An amount as the file carries it, in the Russian form: taxes in whole
// roubles, incomes and bases cut to kopecks.
QString FigureText(const TTaxFigure& figure);

} // namespace velmar
