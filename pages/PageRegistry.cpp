#include "pages/PageRegistry.h"

#include "pages/FrameBusinessNew.h"
#include "pages/FrameCurrency.h"
#include "pages/FrameDeductData.h"
#include "pages/FrameInitialData.h"
#include "pages/FrameInvestTov.h"
#include "pages/FramePersonData.h"
#include "pages/FrameRussianIncome.h"
#include "pages/PlaceholderPage.h"

namespace velmar {

QString PageCaption(TPageId page) {
    switch (page) {
    case TPageId::InitialData: return QStringLiteral("Задание условий");
    case TPageId::PersonData: return QStringLiteral("Сведения о декларанте");
    case TPageId::RussianIncome: return QStringLiteral("Доходы, полученные в РФ");
    case TPageId::ForeignIncome: return QStringLiteral("Доходы за пределами РФ");
    case TPageId::BusinessIncome: return QStringLiteral("Предприниматели");
    case TPageId::Deduction: return QStringLiteral("Вычеты");
    case TPageId::InvestTov: return QStringLiteral("Инвест. товарищества");
    }
    return {};
}

bool IsListPage(TPageId page) {
    return page == TPageId::RussianIncome || page == TPageId::ForeignIncome || page == TPageId::BusinessIncome ||
           page == TPageId::InvestTov;
}

TThinkingFrame* CreatePage(TPageId page, QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services) {
    switch (page) {
    case TPageId::InitialData: return new TfrInitialData(parent, declarationRef, services);
    case TPageId::Deduction: return new TfrFrameDeductData(parent, declarationRef, services);
    case TPageId::PersonData: return new TfrPersonData(parent, declarationRef, services);
    case TPageId::RussianIncome: return new TfrRussianIncome(parent, declarationRef, services);
    case TPageId::ForeignIncome: return new TfrCurrency(parent, declarationRef, services);
    case TPageId::BusinessIncome: return new TfrBusinessNew(parent, declarationRef, services);
    case TPageId::InvestTov: return new TfrInvestTov(parent, declarationRef, services);
    }
    return new TfrPlaceholder(parent, declarationRef, services, PageCaption(page));
}

} // namespace velmar
