#include "platform/qt/HelpViewer.h"

#include "platform/qt/ProgramFolder.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace velmar {
namespace {

QPointer<THelpWindow> openWindow;

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString plainText(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

QString HelpTopicPath(const QString& topic, const QStringList& dataFolders) {
    for (QString folder : dataFolders) {
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        QFileInfo info(folder + QLatin1String(kHelpFolderName) + QLatin1Char('/') + topic);
        if (info.isFile())
            return info.absoluteFilePath();
    }
    return {};
}

QString HelpTopicPath(const QString& topic) { return HelpTopicPath(topic, DataFolders()); }

QString HelpFilePath() { return HelpTopicPath(QLatin1String(kHelpStartTopic)); }

bool OpenHelpFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return false;
    const QString folder = info.absolutePath();
    if (!openWindow || openWindow->Folder() != folder) {
        delete openWindow;
        openWindow = new THelpWindow(folder);
        openWindow->setAttribute(Qt::WA_DeleteOnClose);
        openWindow->resize(1000, 700);
        // A top-level window of its own: it goes when the program ends.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, openWindow,
                         [] { delete openWindow; });
    }
    if (!openWindow->ShowPage(info.fileName()))
        return false;
    openWindow->show();
    openWindow->raise();
    openWindow->activateWindow();
    return true;
}

THelpWindow* HelpWindow() { return openWindow; }

THelpWindow::THelpWindow(const QString& folder, QWidget* parent) : QWidget(parent, Qt::Window), folder_(folder) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Справка - Velmar 2015"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* splitter = new QSplitter(this);
    layout->addWidget(splitter);

    auto* side = new QWidget(splitter);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    auto* searchLabel = new QLabel(QStringLiteral("&Поиск:"), side);
    search_ = new QLineEdit(side);
    search_->setObjectName(QStringLiteral("edHelpSearch"));
    search_->setPlaceholderText(QStringLiteral("слово или часть слова"));
    search_->setClearButtonEnabled(true);
    searchLabel->setBuddy(search_);
    auto* contentsLabel = new QLabel(QStringLiteral("&Содержание:"), side);
    contents_ = new QTreeWidget(side);
    contents_->setObjectName(QStringLiteral("tvHelpContents"));
    contents_->setHeaderHidden(true);
    contentsLabel->setBuddy(contents_);
    column->addWidget(searchLabel);
    column->addWidget(search_);
    column->addWidget(contentsLabel);
    column->addWidget(contents_, 1);

    browser_ = new QTextBrowser(splitter);
    browser_->setObjectName(QStringLiteral("tbHelpPage"));
    browser_->setOpenExternalLinks(true);
    browser_->setSearchPaths({folder_});
    splitter->addWidget(side);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 720});

    loadContents();
    connect(contents_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && item->data(0, Qt::UserRole).toString() != CurrentPage())
            ShowPage(item->data(0, Qt::UserRole).toString());
    });
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { selectCurrent(); });
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { Search(text); });
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        const QStringList found = Search(search_->text());
        if (!found.isEmpty()) {
            ShowPage(found.first());
            browser_->find(search_->text().trimmed());
        }
    });
}

void THelpWindow::loadContents() {
    std::vector<QTreeWidgetItem*> parents;
    const QStringList lines = readText(folder_ + QLatin1Char('/') + QLatin1String(kHelpContentsFile))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const int bar = line.indexOf(QLatin1Char('|'));
        if (bar < 0)
            continue;
        const QString file = line.left(bar).trimmed();
        const QString title = line.mid(bar + 1).trimmed();
        qsizetype indent = 0;
        while (indent < line.size() && line[indent] == QLatin1Char(' '))
            ++indent;
        const size_t level = static_cast<size_t>(indent / 2);
        parents.resize(std::min(parents.size(), level));
        auto* item = parents.empty() ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(parents.back());
        item->setText(0, title);
        item->setData(0, Qt::UserRole, file);
        parents.push_back(item);
        pageFiles_ << file;
        pageTexts_ << title + QLatin1Char('\n') + plainText(readText(folder_ + QLatin1Char('/') + file));
    }
    contents_->expandAll();
}

bool THelpWindow::ShowPage(const QString& fileName) {
    const QString path = folder_ + QLatin1Char('/') + fileName;
    if (!QFileInfo(path).isFile())
        return false;
    browser_->setSource(QUrl::fromLocalFile(path));
    selectCurrent();
    return true;
}

QString THelpWindow::CurrentPage() const { return QFileInfo(browser_->source().toLocalFile()).fileName(); }

void THelpWindow::selectCurrent() {
    const QString current = CurrentPage();
    for (QTreeWidgetItemIterator it(contents_); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == current) {
            contents_->setCurrentItem(*it);
            return;
        }
}

QStringList THelpWindow::Search(const QString& text) {
    const QString wanted = text.trimmed();
    QStringList found;
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        const qsizetype index = pageFiles_.indexOf((*it)->data(0, Qt::UserRole).toString());
        const bool match = wanted.isEmpty() || (index >= 0 && pageTexts_[index].contains(wanted, Qt::CaseInsensitive));
        (*it)->setHidden(!match);
        if (match && !wanted.isEmpty())
            found << pageFiles_[index];
    }
    // A parent stays in sight while one of its pages matches.
    for (QTreeWidgetItemIterator it(contents_); *it; ++it)
        for (QTreeWidgetItem* up = (*it)->isHidden() ? nullptr : (*it)->parent(); up; up = up->parent())
            up->setHidden(false);
    return found;
}

} // namespace velmar
