// The switching protocol: store, check, replace; a refusal keeps the page and
// its button; container pages switch their inner pages the same way.
#include "GuiTestSupport.h"
#include "model/DeclClasses.h"
#include "pages/ContainerFrame.h"
#include "pages/ListFrame.h"
#include "pages/PageHost.h"
#include "pages/RecordTableModel.h"

#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <functional>

using namespace velmar;

namespace {

// What happened to the pages, in order: "A:save", "B:built loading=1", ...
QStringList gLog;
// What a test looks at while a page's check runs (and may be asking the user).
std::function<void()> gDuringCheck;

class FakePage : public TThinkingFrame {
public:
    FakePage(QWidget* parent, DeclarationSlot& slot, TPageServices& services, QString name, uint16_t refuse = 0)
        : TThinkingFrame(parent, slot, services), name_(std::move(name)), refuse_(refuse) {
        gLog << name_ + QStringLiteral(":built loading=") + QString::number(services.PageLoading());
    }
    ~FakePage() override { gLog << name_ + QStringLiteral(":destroyed"); }
    void SaveData() override { gLog << name_ + QStringLiteral(":save"); }
    uint16_t CheckData() override {
        gLog << name_ + QStringLiteral(":check");
        if (gDuringCheck)
            gDuringCheck();
        return refuse_;
    }
    void FocusError(uint16_t code) override { gLog << name_ + QStringLiteral(":focus ") + QString::number(code); }
    void SelectFirstRecord() override { gLog << name_ + QStringLiteral(":first record"); }

private:
    QString name_;
    uint16_t refuse_;
};

class FakeContainer : public TContainerFrame {
public:
    FakeContainer(QWidget* parent, DeclarationSlot& slot, TPageServices& services) : TContainerFrame(parent, slot, services) {
        AddInnerPage(QStringLiteral("first"), [&slot, &services](QWidget* p) {
            return new FakePage(p, slot, services, QStringLiteral("inner0"), innerRefusal);
        });
        AddInnerPage(QStringLiteral("second"), [&slot, &services](QWidget* p) {
            return new FakePage(p, slot, services, QStringLiteral("inner1"));
        });
        // A list page that only the estimated-income return has.
        AddInnerPage(TInnerPage{QStringLiteral("third"), QStringLiteral("Третья страница"),
                                [&slot, &services](QWidget* p) {
                                    return new FakePage(p, slot, services, QStringLiteral("inner2"));
                                },
                                true, [](uint8_t kind) { return kind == kReturn4NDFL; }});
        ShowFirstInnerPage();
        gLog << QStringLiteral("container:built loading=") + QString::number(services.PageLoading());
    }
    static inline uint16_t innerRefusal = 0;
};

struct Window {
    test::FakeServices services;
    DeclarationSlot slot = std::make_unique<mTDeclaration>();
    QWidget root;
    QWidget* container = new QWidget(&root);
    QPushButton* a = new QPushButton(QStringLiteral("A"), &root);
    QPushButton* b = new QPushButton(QStringLiteral("B"), &root);
    QPushButton* c = new QPushButton(QStringLiteral("C"), &root);
    QPushButton* list = new QPushButton(QStringLiteral("L"), &root);
    TPageHost host{container, services};
    uint16_t aRefuses = 0;

    Window() {
        host.AddPage(1, a, [this](QWidget* p) { return new FakePage(p, slot, services, QStringLiteral("A"), aRefuses); });
        host.AddPage(2, b, [this](QWidget* p) { return new FakePage(p, slot, services, QStringLiteral("B")); });
        host.AddPage(3, c, [this](QWidget* p) { return new FakeContainer(p, slot, services); });
        host.AddPage(4, list, [this](QWidget* p) { return new FakePage(p, slot, services, QStringLiteral("L")); }, true);
        host.ShowPage(1);
        gLog.clear();
    }
};

} // namespace

class PageHostTest : public QObject {
    Q_OBJECT
private slots:
    void init() { gLog.clear(); }
    void clickOnTheShownPageDoesNothing();
    void switchStoresChecksThenReplacesWhileLoading();
    void refusalKeepsPageAndButton();
    void columnShowsThePageOnScreenWhileItsCheckRuns_data();
    void columnShowsThePageOnScreenWhileItsCheckRuns();
    void showPageDoesNotAskTheOldPage();
    void listPagesSelectTheirFirstRecord();
    void containerForwardsAndShowsInnerPages();
    void containerInnerRefusalKeepsTheOuterPage();
    void containerHintsHiddenButtonsAndListPages();
    void listFrameFocusesARecordByPosition();
};

void PageHostTest::clickOnTheShownPageDoesNothing() {
    Window w;
    w.a->click();
    QVERIFY(gLog.isEmpty());
    QVERIFY(w.a->isChecked());
    QCOMPARE(w.host.CurrentId(), 1);
}

void PageHostTest::switchStoresChecksThenReplacesWhileLoading() {
    Window w;
    TThinkingFrame* old = w.host.CurrentPage();
    w.b->click();
    QCOMPARE(gLog, (QStringList{"A:save", "A:check", "B:built loading=1", "A:destroyed"}));
    QCOMPARE(w.host.CurrentId(), 2);
    QVERIFY(w.host.CurrentPage() != old);
    QVERIFY(w.b->isChecked());
    QVERIFY(!w.a->isChecked());
    QVERIFY(!w.services.loading);
    QCOMPARE(w.host.CurrentPage()->parentWidget(), w.container);
}

void PageHostTest::refusalKeepsPageAndButton() {
    Window w;
    w.aRefuses = 7;
    w.host.ShowPage(1); // page A again, now one that refuses to be left
    gLog.clear();
    TThinkingFrame* page = w.host.CurrentPage();
    w.b->click();
    QCOMPARE(gLog, (QStringList{"A:save", "A:check", "A:focus 7"}));
    QCOMPARE(w.host.CurrentPage(), page);
    QVERIFY(w.a->isChecked());
    QVERIFY(!w.b->isChecked());
}

void PageHostTest::columnShowsThePageOnScreenWhileItsCheckRuns_data() {
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("downAfter");
    QTest::newRow("page refuses to go") << 7 << "A";
    QTest::newRow("page lets the user go") << 0 << "B";
}

// The check of the page being left may ask the user in a message window;
// meanwhile the column must not claim that the other page is open.
void PageHostTest::columnShowsThePageOnScreenWhileItsCheckRuns() {
    QFETCH(int, refusal);
    QFETCH(QString, downAfter);
    Window w;
    w.aRefuses = static_cast<uint16_t>(refusal);
    w.host.ShowPage(1);
    auto buttonsDown = [&w] {
        QStringList down;
        for (QPushButton* button : {w.a, w.b, w.c, w.list})
            if (button->isChecked())
                down << button->text();
        return down;
    };
    QStringList downDuringCheck;
    gDuringCheck = [&] { downDuringCheck = buttonsDown(); };
    w.b->click();
    gDuringCheck = nullptr;
    QCOMPARE(downDuringCheck, QStringList{QStringLiteral("A")});
    QCOMPARE(buttonsDown(), QStringList{downAfter});
}

void PageHostTest::showPageDoesNotAskTheOldPage() {
    Window w;
    w.host.ShowPage(2);
    QCOMPARE(gLog, (QStringList{"B:built loading=1", "A:destroyed"}));
    QVERIFY(w.b->isChecked());
}

void PageHostTest::listPagesSelectTheirFirstRecord() {
    Window w;
    w.list->click();
    QCOMPARE(gLog.last(), QStringLiteral("L:first record"));
    gLog.clear();
    w.b->click();
    QVERIFY(!gLog.join(' ').contains(QStringLiteral("first record")));
}

void PageHostTest::containerForwardsAndShowsInnerPages() {
    Window w;
    FakeContainer::innerRefusal = 0;
    w.c->click();
    // The container builds its first inner page while the outer page is loading,
    // and the flag is still set when the container's own constructor goes on.
    QCOMPARE(gLog, (QStringList{"A:save", "A:check", "inner0:built loading=1", "container:built loading=1",
                                "A:destroyed"}));
    QVERIFY(!w.services.loading);
    auto* container = qobject_cast<TContainerFrame*>(w.host.CurrentPage());
    QVERIFY(container);
    gLog.clear();
    container->SaveData();
    container->CheckData();
    container->FocusError(3);
    QCOMPARE(gLog, (QStringList{"inner0:save", "inner0:check", "inner0:focus 3"}));

    gLog.clear();
    container->ShowInnerPage(1, 5);
    QCOMPARE(gLog, (QStringList{"inner1:built loading=1", "inner0:destroyed", "inner1:focus 5"}));
    QVERIFY(container->InnerHost().Button(1)->isChecked());
    gLog.clear();
    container->ShowInnerPage(1, 2);
    QCOMPARE(gLog, (QStringList{"inner1:focus 2"}));
}

void PageHostTest::containerInnerRefusalKeepsTheOuterPage() {
    Window w;
    FakeContainer::innerRefusal = 4;
    w.c->click();
    auto* container = qobject_cast<TContainerFrame*>(w.host.CurrentPage());
    QVERIFY(container);
    gLog.clear();
    container->InnerHost().Button(1)->click();
    QCOMPARE(gLog, (QStringList{"inner0:save", "inner0:check", "inner0:focus 4"}));
    QVERIFY(container->InnerHost().Button(0)->isChecked());
    gLog.clear();
    w.a->click();
    QCOMPARE(gLog, (QStringList{"inner0:save", "inner0:check", "inner0:focus 4"}));
    QCOMPARE(w.host.CurrentPage(), container);
    QVERIFY(w.c->isChecked());
    FakeContainer::innerRefusal = 0;
}

// Inner buttons carry their hints and show only for the return kinds that
// have the page; a list page among them selects its first record, also when
// the container itself is opened on it.
void PageHostTest::containerHintsHiddenButtonsAndListPages() {
    for (uint8_t kind : {kReturnResident, kReturn4NDFL}) {
        Window w;
        w.slot->ReturnKind = kind;
        FakeContainer::innerRefusal = 0;
        w.c->click();
        auto* container = qobject_cast<TContainerFrame*>(w.host.CurrentPage());
        QVERIFY(container);
        QAbstractButton* third = container->InnerHost().Button(2);
        QCOMPARE(third->toolTip(), QStringLiteral("Третья страница"));
        QCOMPARE(third->isVisibleTo(container), kind == kReturn4NDFL);
        QCOMPARE(container->InnerPageShown(2), kind == kReturn4NDFL);
        QVERIFY(container->InnerHost().Button(0)->isVisibleTo(container));
        QVERIFY(container->InnerHost().Button(0)->toolTip().isEmpty());

        gLog.clear();
        third->click();
        QCOMPARE(gLog, (QStringList{"inner0:save", "inner0:check", "inner2:built loading=1", "inner0:destroyed",
                                    "inner2:first record"}));
        gLog.clear();
        container->SelectFirstRecord();
        QCOMPARE(gLog, QStringList{"inner2:first record"});
    }
}

namespace {

class FakeListPage : public TListFrame {
public:
    FakeListPage(QWidget* parent, DeclarationSlot& slot, TPageServices& services)
        : TListFrame(parent, slot, services),
          model_([&slot]() -> RecordList<mTBusinessNew>& { return slot->Businesses; },
                 {{QStringLiteral("Вид"), [](const mTBusinessNew& b) { return QString::fromStdString(b.ActivityCode); }}}) {
        view_ = new QTableView(this);
        view_->setModel(&model_);
        SetRecordList(view_);
    }
    void SaveData() override {}
    uint16_t CheckData() override { return 0; }
    QTableView* view_;

private:
    TRecordTableModel<mTBusinessNew> model_;
};

} // namespace

// The whole-return check names a record by its 1-based position in the list.
void PageHostTest::listFrameFocusesARecordByPosition() {
    test::FakeServices services;
    DeclarationSlot slot = std::make_unique<mTDeclaration>();
    slot->SetIncomeKinds(kIncomeBusiness);
    QWidget window;
    FakeListPage page(&window, slot, services);
    page.SelectFirstRecord(); // an empty list: nothing to select, nothing breaks
    QVERIFY(!page.view_->selectionModel()->hasSelection());
    for (const char* code : {"01.11", "02.20", "03.30"}) {
        mTBusinessNew business;
        business.ActivityCode = code;
        slot->Businesses.Append(std::move(business));
    }
    page.view_->reset();

    page.SelectFirstRecord();
    QCOMPARE(page.view_->currentIndex().row(), 0);
    page.FocusError(3);
    QCOMPARE(page.view_->currentIndex().row(), 2);
    QCOMPARE(page.view_->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(page.view_->selectionModel()->selectedRows().first().row(), 2);
    for (int outside : {0, 4})
        QVERIFY(!page.FocusRecord(outside));
    QCOMPARE(page.view_->currentIndex().row(), 2); // the selection stays where it was
}

QTEST_MAIN(PageHostTest)
#include "PageHostTest.moc"
