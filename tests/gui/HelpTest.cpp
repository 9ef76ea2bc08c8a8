// The help pages shipped with the program and the help window over them.
#include "pages/LoadSoun.h"
#include "platform/qt/HelpViewer.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>

using namespace velmar;

namespace {

QString readUtf8(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString plain(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().simplified();
}

const QString kHelp = QStringLiteral(VELMAR_HELP_DIR);

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void contentsNamesEveryPageAndEveryLinkLeadsSomewhere();
    void everyCheckMessageIsExplained();
    void windowShowsPagesAndSearches();
    void topicPathSearchesTheDataFoldersInOrder();
    void importDialogLinkOpensItsTopic();
};

void HelpTest::contentsNamesEveryPageAndEveryLinkLeadsSomewhere() {
    const QStringList lines = readUtf8(kHelp + QStringLiteral("/contents.txt")).split(u'\n', Qt::SkipEmptyParts);
    QStringList listed;
    for (const QString& line : lines)
        listed << line.section(u'|', 0, 0).trimmed();
    const QStringList pages = QDir(kHelp).entryList({QStringLiteral("*.html")}, QDir::Files);
    QCOMPARE(QStringList(listed).size(), pages.size());
    for (const QString& page : pages) {
        QVERIFY2(listed.contains(page), qPrintable(page + " is not in the contents"));
        const QString html = readUtf8(kHelp + u'/' + page);
        QVERIFY2(html.contains(QStringLiteral("<title>")), qPrintable(page));
        const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)"));
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            QVERIFY2(QFile::exists(kHelp + u'/' + target), qPrintable(page + " links to a missing " + target));
        }
    }
    QVERIFY(pages.contains(QLatin1String(kHelpStartTopic)));
    QVERIFY(pages.contains(QLatin1String(kHelpTaxOfficesTopic)));
}

// Every message of the whole-return check is on the messages page, so a new
// message without an explanation is noticed.
void HelpTest::everyCheckMessageIsExplained() {
    // Messages live in the check's sources; of its headers only Identifiers.h
    // holds any (the others name codes in comments).
    QString check = readUtf8(QStringLiteral(VELMAR_SOURCE_DIR "/check/Identifiers.h"));
    const QDir checkFolder(QStringLiteral(VELMAR_SOURCE_DIR "/check"));
    for (const QString& name : checkFolder.entryList({QStringLiteral("*.cpp")}, QDir::Files))
        check += readUtf8(checkFolder.filePath(name));
    // A long message is written as adjacent literals.
    check.replace(QRegularExpression(QStringLiteral("\"\\s+\"")), QString());
    QVERIFY(check.contains(QStringLiteral("Не введен номер инспекции")));
    const QString page = plain(readUtf8(kHelp + QStringLiteral("/check-messages.html")));
    // Section titles of the check's message window, not messages.
    const QStringList titles = {"Сведения о декларанте",      "Доходы, облагаемые ставкой 13%",
                                "Доходы, облагаемые ставкой 9%", "Доходы, облагаемые ставкой 35%",
                                "Доходы в валюте",            "Доходы от предпринимательской деятельности",
                                "Доходы нерезидентов",        "Инвестиционные товарищества",
                                "Социальные вычеты",          "Стандартные вычеты",
                                "Имущественные вычеты"};
    const QRegularExpression literal(QStringLiteral("\"([^\"]*[А-Яа-яЁё][^\"]*)\""));
    int messages = 0;
    for (auto it = literal.globalMatch(check); it.hasNext();) {
        const QString text = it.next().captured(1);
        if (text.size() < 15 || titles.contains(text))
            continue;
        ++messages;
        QVERIFY2(page.contains(text.simplified()), qPrintable("not explained: " + text));
    }
    QVERIFY(messages > 30);
}

void HelpTest::windowShowsPagesAndSearches() {
    THelpWindow window(kHelp);
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("tvHelpContents"));
    auto* browser = window.findChild<QTextBrowser*>(QStringLiteral("tbHelpPage"));
    QVERIFY(tree && browser);
    QVERIFY(tree->topLevelItemCount() >= 4);

    QVERIFY(window.ShowPage(QStringLiteral("taxpayer.html")));
    QCOMPARE(window.CurrentPage(), QStringLiteral("taxpayer.html"));
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Сведения о декларанте"));
    QVERIFY(browser->toPlainText().contains(QStringLiteral("ИНН")));
    QVERIFY(!window.ShowPage(QStringLiteral("missing.html")));
    QCOMPARE(window.CurrentPage(), QStringLiteral("taxpayer.html"));

    // Choosing in the contents shows the page.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QStringLiteral("filing.html"))
            tree->setCurrentItem(*it);
    QCOMPARE(window.CurrentPage(), QStringLiteral("filing.html"));

    // The search keeps in sight the pages holding the words, in any case.
    auto* search = window.findChild<QLineEdit*>(QStringLiteral("edHelpSearch"));
    search->setText(QStringLiteral("справка об оплате медицинских"));
    QStringList visible;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (!(*it)->isHidden())
            visible << (*it)->data(0, Qt::UserRole).toString();
    QCOMPARE(window.Search(QStringLiteral("СПРАВКА ОБ ОПЛАТЕ медицинских")), QStringList{"documents.html"});
    QCOMPARE(visible, QStringList{"documents.html"});
    QVERIFY(window.Search(QStringLiteral("нет такого слова нигде")).isEmpty());
    search->clear();
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        QVERIFY(!(*it)->isHidden());
    // A child that matches keeps its parent in sight.
    QVERIFY(window.Search(QStringLiteral("Номер корректировки")).contains(QStringLiteral("conditions.html")));
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QStringLiteral("conditions.html"))
            QVERIFY((*it)->parent() && !(*it)->parent()->isHidden());
}

void HelpTest::topicPathSearchesTheDataFoldersInOrder() {
    QTemporaryDir user, program;
    QDir(program.path()).mkpath(QStringLiteral("help"));
    QFile page(program.path() + QStringLiteral("/help/index.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><title>x</title></html>");
    page.close();
    const QStringList folders{user.path(), program.path()};
    QCOMPARE(HelpTopicPath(QStringLiteral("index.html"), folders), QFileInfo(page).absoluteFilePath());
    QVERIFY(HelpTopicPath(QStringLiteral("taxpayer.html"), folders).isEmpty());
    QVERIFY(HelpTopicPath(QStringLiteral("index.html"), {user.path()}).isEmpty());
    QVERIFY(!OpenHelpFile(QString()));
    QVERIFY(OpenHelpFile(QFileInfo(page).absoluteFilePath()));
    QVERIFY(HelpWindow());
    QCOMPARE(HelpWindow()->CurrentPage(), QStringLiteral("index.html"));
    delete HelpWindow();
}

// The help is copied beside the programs, where an installed program finds it too.
void HelpTest::importDialogLinkOpensItsTopic() {
    const QString path = DesktopLoadSounServices().helpFile();
    QCOMPARE(QFileInfo(path).fileName(), QLatin1String(kHelpTaxOfficesTopic));
    QVERIFY(DesktopLoadSounServices().openHelp(path));
    QVERIFY(HelpWindow());
    QCOMPARE(HelpWindow()->CurrentPage(), QLatin1String(kHelpTaxOfficesTopic));
    QVERIFY(HelpWindow()->findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("InspectionNumbers.xml")));
    delete HelpWindow();
}

QTEST_MAIN(HelpTest)
#include "HelpTest.moc"
