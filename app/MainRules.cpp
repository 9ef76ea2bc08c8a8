#include "app/MainRules.h"

#include "check/DeclarationCheck.h"
#include "check/ReturnCodes.h"
#include "model/DeclClasses.h"

#include <QDir>
#include <QFileInfo>

namespace velmar {

QString WindowTitle(const QString& documentFileName) {
    const QString suffix = QStringLiteral(" - ") + QLatin1String(kProgramTitle);
    if (documentFileName.isEmpty())
        return QStringLiteral("Без имени") + suffix;
    return QFileInfo(documentFileName).fileName() + suffix;
}

QString CommandLineFile(const QStringList& arguments) {
    if (arguments.isEmpty() || arguments.size() > 2)
        return {};
    if (arguments[0].compare(QLatin1String("-p"), Qt::CaseInsensitive) == 0)
        return arguments.size() == 2 ? arguments[1] : QString();
    return arguments[0];
}

QString FiveRuleName(const QString& fileName) {
    const qsizetype nameStart = fileName.lastIndexOf(QLatin1Char('/')) + 1;
    if (nameStart == fileName.size())
        return fileName; // no name at all: nothing to save under
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A leading dot starts a hidden name, not an extension.
    if (dot <= nameStart)
        return fileName + QStringLiteral(".vx5");
    static const QStringList kEarlierYears = {
        QStringLiteral("vx4"), QStringLiteral("vx3"), QStringLiteral("vx2"), QStringLiteral("vx1"),
        QStringLiteral("vx0"), QStringLiteral("vx9"), QStringLiteral("vx8"), QStringLiteral("vx7"),
        QStringLiteral("vx6"), QStringLiteral("vxl"),
    };
    if (kEarlierYears.contains(fileName.mid(dot + 1), Qt::CaseInsensitive))
        return fileName.left(dot) + QStringLiteral(".vx5");
    return fileName;
}

QString ExternalChangeQuestion(const QString& fileName) {
    return QStringLiteral("Файл %1 изменен другой программой после того, как декларация была открыта или сохранена. "
                          "Заменить его этой декларацией? Чтобы сохранить обе, ответьте «Нет» и выберите "
                          "«Сохранить как...».")
        .arg(fileName);
}

TPageButtonStates PageButtonStates(uint8_t incomeKinds, uint8_t returnKind) {
    return InitialViewState(returnKind, incomeKinds, kSignedInPerson).buttons;
}

namespace {

// Every page the check can name, and where the window shows it. The inner
// index is the container's own order of inner pages: the non-resident's 13%
// and the 9% pages follow the three income pages of "Доходы, полученные в РФ".
struct CheckPageTarget {
    CheckPage checkPage;
    TCheckTarget target;
};
constexpr CheckPageTarget kCheckPageTargets[] = {
    {kPageInitialData, {TPageId::InitialData}},
    {kPagePersonName, {TPageId::PersonData, 0}},
    {kPagePersonAddress, {TPageId::PersonData, 1}},
    {kPageIncome13, {TPageId::RussianIncome, 0}},
    {kPageDividends, {TPageId::RussianIncome, 1}},
    {kPageIncome35, {TPageId::RussianIncome, 2}},
    {kPageIncome13NR, {TPageId::RussianIncome, 3}},
    {kPageIncome9, {TPageId::RussianIncome, 4}},
    {kPageCurrency, {TPageId::ForeignIncome}},
    {kPageBusiness, {TPageId::BusinessIncome}},
    {kPageDeductions1, {TPageId::Deduction, 0}},
    {kPageDeductions2, {TPageId::Deduction, 1}},
    {kPageInvestTov, {TPageId::InvestTov}},
};

} // namespace

std::optional<TCheckTarget> CheckTarget(uint16_t pageNumber) {
    for (const CheckPageTarget& entry : kCheckPageTargets)
        if (entry.checkPage == pageNumber)
            return entry.target;
    return std::nullopt;
}

QString FolderWithSeparator(const QString& folder) {
    if (folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

QString ExportMessage(const QString& folder, const TExportOutcome& outcome, bool fileExists) {
    switch (outcome.kind) {
    case TExportOutcome::Kind::Failed: return QStringLiteral("Файл не сформирован, свяжитесь с разработчиками.");
    case TExportOutcome::Kind::FileNotSaved:
        // A full or read-only folder is no matter for the developers.
        return QStringLiteral("Файл не сформирован. ") + outcome.reason + QStringLiteral(". Выберите другой каталог.");
    case TExportOutcome::Kind::Written: break;
    }
    if (fileExists)
        return QStringLiteral("Сформирован файл ") + folder + QLatin1Char(' ') + outcome.fileName;
    return QStringLiteral("Не удалось сохранить файл в указанный каталог. Выберите другой каталог или запускайте "
                          "программу с правами администратора.");
}

QString OpenFileFilter() {
    QStringList filters;
    filters << QStringLiteral("Velmar 2015 (*.vx5)");
    for (int year = 2014; year >= 2005; --year)
        filters << QStringLiteral("Velmar %1 (*.vx%2)").arg(year).arg(year % 10);
    filters << QStringLiteral("Velmar 200* (*.vxl)");
    return filters.join(QStringLiteral(";;"));
}

QString SaveFileFilter() { return QStringLiteral("Velmar 2015 (*.vx5)"); }

} // namespace velmar
