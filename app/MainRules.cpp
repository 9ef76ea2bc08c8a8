#include "app/MainRules.h"

#include "check/DeclarationCheck.h"
#include "check/ReturnCodes.h"
#include "model/DeclClasses.h"

#include <QDir>
#include <QFileInfo>

namespace velmar {

QString WindowTitle(const QString& documentFileName, bool saved) {
    const QString suffix = (saved ? QString() : QStringLiteral("*")) + QStringLiteral(" - ") +
                           QLatin1String(kProgramTitle);
    if (documentFileName.isEmpty())
        return QStringLiteral("Без имени") + suffix;
    return QFileInfo(documentFileName).fileName() + suffix;
}

QSize StartWindowSize(const QSize& availableScreen, const QSize& minimum) {
    // Fits a 1366 x 768 screen with its task bar; the frame takes about
    // 16 pixels across and 40 down (title bar and borders).
    constexpr int kDesignWidth = 1100;
    constexpr int kDesignHeight = 680;
    constexpr int kFrameWidth = 16;
    constexpr int kFrameHeight = 40;
    const int width = qMin(kDesignWidth, availableScreen.width() - kFrameWidth);
    const int height = qMin(kDesignHeight, availableScreen.height() - kFrameHeight);
    return {qMax(width, minimum.width()), qMax(height, minimum.height())};
}

QStringList RememberRecentFile(QStringList recent, const QString& path) {
    const auto absolute = [](const QString& file) { return QDir::cleanPath(QFileInfo(file).absoluteFilePath()); };
    const QString added = absolute(path);
    recent.removeIf([&](const QString& entry) { return entry.isEmpty() || absolute(entry) == added; });
    recent.prepend(added);
    while (recent.size() > kRecentFiles)
        recent.removeLast();
    return recent;
}

QString RecentFileCaption(int index, const QString& path) {
    // "&" in a file name would be read as a shortcut mark.
    QString name = QFileInfo(path).fileName();
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QLatin1Char('&') + QString::number(index + 1) + QLatin1Char(' ') + name;
}

QString ProposedPdfName(const QString& surname, const QString& documentFileName, bool estimatedIncome) {
    const QString form = estimatedIncome ? QStringLiteral("4-НДФЛ") : QStringLiteral("3-НДФЛ");
    QString base;
    const QString trimmed = surname.trimmed();
    if (!trimmed.isEmpty())
        base = trimmed + QLatin1Char(' ') + form + QStringLiteral(" 2015");
    else if (!documentFileName.isEmpty())
        base = QFileInfo(documentFileName).completeBaseName();
    else
        base = QStringLiteral("Декларация ") + form + QStringLiteral(" 2015");
    // Characters no file system takes.
    for (const QChar bad : QStringLiteral("/\\:*?\"<>|"))
        base.replace(bad, QLatin1Char('_'));
    return base + QStringLiteral(".pdf");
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
