// The taxpayer pages on screen: what they keep, show, ask and focus, and a
// return filled through them passing the whole-return check's taxpayer groups.
#include "GuiTestSupport.h"

#include "check/DeclarationCheck.h"
#include "check/PersonChecks.h"
#include "dicts/RegionList.h"
#include "model/DeclClasses.h"
#include "model/Json.h"
#include "model/PersonClasses.h"
#include "pages/FrameInitialData.h"
#include "pages/FramePersonAddress.h"
#include "pages/FramePersonData.h"
#include "pages/FramePersonName.h"
#include "pages/InputDocType.h"
#include "pages/InputRegionName.h"
#include "pages/MaskedEdit.h"
#include "pages/PersonDataRules.h"

#include <QApplication>
#include <QCheckBox>
#include "pages/DateEdit.h"
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace velmar;
using namespace velmar::test;

namespace {

class PersonServices : public FakeServices {
public:
    TCodeDirectory* CountryDirectory() override { return countries; }
    TCodeDirectory* countries = nullptr;
};

// A taxpayer with every field set, none to its default.
void fillPerson(mTPersonInformation& p) {
    p.Surname = "Иванов";
    p.FirstName = "Иван";
    p.Patronymic = "Иванович";
    p.INN = "770100000079";
    p.NameExtra = "доп";
    p.NameExtraFlag = "1";
    p.DocTypeCode = 21;
    p.DocTypeName = "Паспорт гражданина РФ";
    p.DocSeriesNumber = "45 09 123456";
    p.DocIssueDate = TDateTime{encodeDateOrThrow(2005, 3, 4).days + 0.25}; // a time of day the picker cannot show
    p.BirthDate = encodeDateOrThrow(1980, 2, 29);
    p.DocIssuedBy = "ОВД Тверской";
    p.BirthPlace = "г. Москва";
    p.CitizenshipKind = "1";
    p.CountryName = "РОССИЯ";
    p.ForeignAddress = "Berlin, Unter den Linden 1";
    p.CountryCode = "643";
    p.StayAddress = 1;
    p.PostIndex = "125009";
    p.RegionCode = 77;
    p.RegionName = "г. Москва";
    p.District = "р-н";
    p.City = "Москва";
    p.Locality = "пос.";
    p.Street = "Тверская";
    p.House = "1";
    p.Building = "2";
    p.Flat = "3";
    p.OKTMO = "45382000";
    p.HomePhoneCode = "495";
    p.Phone = "1234567";
    p.WorkPhoneCode = "499";
    p.WorkPhone = "7654321";
    p.ForeignHomePhoneCode = "49";
    p.ForeignHomePhone = "301234";
    p.ForeignWorkPhoneCode = "49";
    p.ForeignWorkPhone = "304321";
    p.DocFlag = 1;
}

QByteArray containerBytes(mTDeclaration& d) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.vx5"));
    d.SaveToFile(path.toStdString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

using Edit = std::function<void(mTDeclaration&)>;

// Answers every message of the whole-return check with "Исправить".
struct FixEverything : CheckQuestions {
    std::vector<CheckFinding> shown;
    int ask(const CheckFinding& finding) override {
        shown.push_back(finding);
        return kCheckAnswerFix;
    }
};

// Closes the next modal dialog once it is shown, after `act` on it.
void onNextDialog(std::function<void(QDialog*)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        act(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

struct Pages {
    DeclarationSlot slot = std::make_unique<mTDeclaration>();
    PersonServices services;
    std::unique_ptr<TfrPersonData> container;

    void open() {
        TPageLoadingScope loading(services);
        container = std::make_unique<TfrPersonData>(nullptr, slot, services);
        container->resize(760, 560);
        container->show();
    }
    TfrPersonNaim* name() { return qobject_cast<TfrPersonNaim*>(container->InnerPage()); }
    TfrPersonAddress* address() { return qobject_cast<TfrPersonAddress*>(container->InnerPage()); }
    template <class W>
    W* find(const char* objectName) {
        return container->findChild<W*>(QLatin1String(objectName));
    }
};

} // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(TDocumentMaskEnum)

class PersonPagesTest : public QObject {
    Q_OBJECT

private slots:
    void visitingBothPagesKeepsEveryField_data();
    void visitingBothPagesKeepsEveryField();
    void seriesMaskByDocumentKind_data();
    void seriesMaskByDocumentKind();
    void pickingAKindResetsTheDocument();
    void namePageView_data();
    void namePageView();
    void checkMessagesAndCodes_data();
    void checkMessagesAndCodes();
    void focusErrorPutsTheFocusOnTheControl_data();
    void focusErrorPutsTheFocusOnTheControl();
    void countryFromTheList();
    void aReturnFilledThroughThePagesPassesTheTaxpayerGroups();
};

void PersonPagesTest::visitingBothPagesKeepsEveryField_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addRow("full annual return") << Edit([](mTDeclaration&) {});
    for (const CodeName& row : docTypeRows()) {
        const uint16_t code = static_cast<uint16_t>(std::stoi(row.code));
        QTest::addRow("document %s", row.code.c_str()) << Edit([code, row](mTDeclaration& d) {
            d.Person->DocTypeCode = code;
            d.Person->DocTypeName = row.name;
        });
    }
    QTest::addRow("kind of an older classifier") << Edit([](mTDeclaration& d) {
        d.Person->DocTypeCode = 22;
        d.Person->DocTypeName = "Загранпаспорт";
        d.Person->DocSeriesNumber = "51 1234567";
    });
    QTest::addRow("series typed under another mask") << Edit([](mTDeclaration& d) {
        d.Person->DocTypeCode = 3;
        d.Person->DocTypeName = "Свидетельство о рождении";
        d.Person->DocSeriesNumber = "123456789012345678"; // no Roman series: shown and kept as stored
    });
    QTest::addRow("no document") << Edit([](mTDeclaration& d) {
        d.Person->DocTypeCode = 0;
        d.Person->DocTypeName.clear();
    });
    for (const char* kind : {"", "1", "2", "7"})
        QTest::addRow("citizenship kind '%s'", kind) << Edit([kind](mTDeclaration& d) {
            d.Person->CitizenshipKind = kind;
            d.Person->CountryCode = "999";
            d.Person->CountryName = "";
        });
    QTest::addRow("stay address stored as 7") << Edit([](mTDeclaration& d) { d.Person->StayAddress = 7; });
    QTest::addRow("place of residence") << Edit([](mTDeclaration& d) { d.Person->StayAddress = 0; });
    QTest::addRow("texts over their limits and against their masks") << Edit([](mTDeclaration& d) {
        d.Person->Phone = "+7 (495) 123-45-67";
        d.Person->PostIndex = "12500";
        d.Person->Surname = std::string(40, 'x');
        d.Person->OKTMO = "4538200A";
    });
    QTest::addRow("date after today") << Edit([](mTDeclaration& d) { d.Person->BirthDate = encodeDateOrThrow(2090, 1, 1); });
    QTest::addRow("estimated-income return") << Edit([](mTDeclaration& d) {
        d.ReturnKind = kReturn4NDFL;
        d.Person->OKTMO = "45382000123";
        d.Person->Phone = "89161234567";
    });
}

void PersonPagesTest::visitingBothPagesKeepsEveryField() {
    QFETCH(Edit, edit);
    Pages p;
    fillPerson(*p.slot->Person);
    edit(*p.slot);
    const QByteArray before = containerBytes(*p.slot);
    QVERIFY(!before.isEmpty());
    ChangeCounter changes(&p.services);
    p.open();
    QVERIFY(p.name());
    p.container->SaveData();
    p.container->ShowInnerPage(1, 0);
    QVERIFY(p.address());
    p.container->SaveData();
    p.container->ShowInnerPage(0, 0);
    p.container->SaveData();
    QCOMPARE(containerBytes(*p.slot), before);
    QCOMPARE(changes.counted, 0);
}

void PersonPagesTest::seriesMaskByDocumentKind_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<TDocumentMaskEnum>("mask");
    const struct {
        int code;
        TDocumentMaskEnum mask;
    } rows[] = {
        {3, edtR_BB},    {7, edtBB0},     {8, edtNone1},  {10, edtNone1}, {11, edtNone1}, {12, edtNone1},
        {13, edtNone1},  {14, edtNone1},  {15, edtNone1}, {18, edtNone1}, {21, edt99_},   {23, edtNone1},
        {24, edtBB0},    {91, edtNone1},
        // Kinds of older classifiers found in older files.
        {1, edtR_BB},    {2, edt99},      {4, edtBB},     {5, edtNone1},  {6, edtBB},     {9, edt99},
        {22, edt99},     {26, edtBB0},    {27, edtBB0},   {0, edtNone1},  {99, edtNone1},
    };
    for (const auto& r : rows)
        QTest::addRow("%02d", r.code) << r.code << r.mask;
}

// One mapping for a kind picked in the list and a kind read from a return.
void PersonPagesTest::seriesMaskByDocumentKind() {
    QFETCH(int, code);
    QFETCH(TDocumentMaskEnum, mask);
    QCOMPARE(seriesMask(static_cast<uint16_t>(code)), mask);

    Pages p;
    p.slot->Person->DocTypeCode = static_cast<uint16_t>(code);
    p.slot->Person->DocTypeName = "вид";
    p.open();
    QCOMPARE(p.find<TMaskedDocEdit>("meSerial")->EditType(), mask);

    const auto row = preselectDocType(static_cast<uint16_t>(code));
    if (!row || code == 0)
        return; // not in the list: it cannot be picked (none stored: the list offers the passport)
    // Picked in the list (the stored name differs, so the pick counts).
    Pages q;
    q.slot->Person->DocTypeCode = static_cast<uint16_t>(code);
    q.open();
    onNextDialog([&](QDialog* dialog) { static_cast<TfmDocType*>(dialog)->Confirm(); });
    q.name()->bnDocTypeClick();
    QCOMPARE(q.find<TMaskedDocEdit>("meSerial")->EditType(), mask);
}

void PersonPagesTest::pickingAKindResetsTheDocument() {
    Pages p;
    fillPerson(*p.slot->Person);
    p.slot->Person->DocTypeCode = 3;
    p.slot->Person->DocTypeName = "Свидетельство о рождении, оформленное в соответствии с законодательством РФ";
    p.slot->Person->DocSeriesNumber = "IV-АБ 123456";
    ChangeCounter changes(&p.services);
    p.open();
    auto* serial = p.find<TMaskedDocEdit>("meSerial");
    QCOMPARE(serial->text(), QStringLiteral("IV-АБ 123456"));
    QCOMPARE(serial->EditType(), edtR_BB);
    QVERIFY(serial->isEnabled());

    onNextDialog([](QDialog* dialog) {
        auto* list = static_cast<TfmDocType*>(dialog);
        QCOMPARE(list->Code(), QStringLiteral("03")); // the stored kind preselected
        list->SelectRow(preselectDocType(21));
        list->Confirm();
    });
    p.name()->bnDocTypeClick();
    QVERIFY(changes.counted > 0);
    QCOMPARE(serial->EditType(), edt99_);
    QCOMPARE(serial->text(), QString());
    // A new document's issue date is left for the user, not made up.
    QCOMPARE(p.find<TDateEdit>("dtRegDate")->text(), QString());
    QCOMPARE(p.find<TMaskedEdit>("meKem")->text(), QString());
    QCOMPARE(p.find<QLabel>("pnlDocType")->text(), QStringLiteral("Паспорт гражданина РФ"));
    QTest::keyClicks(serial, "4509123456");
    QCOMPARE(serial->text(), QStringLiteral("45 09 123456"));
    p.container->SaveData();
    const mTPersonInformation& saved = *p.slot->Person;
    QCOMPARE(saved.DocTypeCode, uint16_t(21));
    QCOMPARE(QString::fromStdString(saved.DocTypeName), QStringLiteral("Паспорт гражданина РФ"));
    QCOMPARE(saved.DocSeriesNumber, std::string("45 09 123456"));
    QCOMPARE(saved.DocIssueDate.days, 0.0);
    QCOMPARE(saved.DocIssuedBy, std::string());

    // Cancelling the list changes nothing.
    const int counted = changes.counted;
    onNextDialog([](QDialog* dialog) { dialog->reject(); });
    p.name()->bnDocTypeClick();
    QCOMPARE(changes.counted, counted);
    QCOMPARE(serial->text(), QStringLiteral("45 09 123456"));
}

void PersonPagesTest::namePageView_data() {
    QTest::addColumn<int>("returnKind");
    QTest::addColumn<bool>("document");
    QTest::addColumn<bool>("countries");
    QTest::addRow("resident, no document, no country list") << int(kReturnResident) << false << false;
    QTest::addRow("non-resident with a document and the list") << int(kReturnNonResident) << true << true;
    QTest::addRow("estimated income") << int(kReturn4NDFL) << true << true;
}

void PersonPagesTest::namePageView() {
    QFETCH(int, returnKind);
    QFETCH(bool, document);
    QFETCH(bool, countries);
    const bool annual = returnKind != kReturn4NDFL;
    const TPersonNaimView view = personNaimView(static_cast<uint8_t>(returnKind), document, countries);
    QCOMPARE(view, (TPersonNaimView{annual, !annual, annual, annual, document, countries}));

    Pages p;
    FakeDirectory directory(std::nullopt);
    if (countries)
        p.services.countries = &directory;
    p.slot->ReturnKind = static_cast<uint8_t>(returnKind);
    p.slot->Person->DocTypeCode = document ? 21 : 0;
    p.slot->Person->DocTypeName = document ? "Паспорт гражданина РФ" : "";
    p.open();
    QCOMPARE(p.find<QPushButton>("fbPersonNaim")->isVisible(), true);
    QCOMPARE(p.find<QPushButton>("fbPersonAddress")->isVisible(), annual);
    QCOMPARE(p.find<QPushButton>("fbPersonNaim")->toolTip(),
             QStringLiteral("Сведения о ФИО и документе, удостоверяющем личность"));
    QCOMPARE(p.find<QPushButton>("fbPersonAddress")->toolTip(), QStringLiteral("Сведения о месте жительства"));
    QCOMPARE(p.find<TDateEdit>("dtBirthDate")->isVisible(), view.birth);
    QCOMPARE(p.find<TMaskedEdit>("meMesto")->isVisible(), view.birth);
    QCOMPARE(p.find<TMaskedEdit>("meOKATO")->isVisible(), view.oktmoAndPhone);
    QCOMPARE(p.find<TMaskedEdit>("meHomePhone")->isVisible(), view.oktmoAndPhone);
    QCOMPARE(p.find<QGroupBox>("gbDocument")->isVisible(), view.document);
    QCOMPARE(p.find<QGroupBox>("gbCitizenship")->isVisible(), view.citizenship);
    QCOMPARE(p.find<TMaskedDocEdit>("meSerial")->isEnabled(), view.documentFields);
    QCOMPARE(p.find<TDateEdit>("dtRegDate")->isEnabled(), view.documentFields);
    QCOMPARE(p.find<TMaskedEdit>("meKem")->isEnabled(), view.documentFields);
    QCOMPARE(p.find<QPushButton>("bnGrazhd")->isEnabled(), view.countryButton);
    QVERIFY(p.find<TDateEdit>("dtBirthDate")->maximumDate() == QDate::currentDate());
    // Limits of the fields.
    const struct {
        const char* name;
        TEditTypeControlEnum type;
        int length;
    } limits[] = {{"meSurName", edtNone, 33}, {"meName", edtNone, 33},      {"mePatronymic", edtNone, 33},
                  {"meINN", edtDigital, 12},  {"meMesto", edtNone, 128},    {"meOKATO", edtDigital, 11},
                  {"meHomePhone", edtPhone, 20}, {"meKem", edtNone, 128}, {"meKodGrazhd", edtNone, 32},
                  {"meCitizenship", edtNone, 70}};
    for (const auto& limit : limits) {
        auto* edit = p.find<TMaskedEdit>(limit.name);
        QVERIFY2(edit, limit.name);
        QCOMPARE(edit->EditType(), limit.type);
        QCOMPARE(int(edit->WholeLength()), limit.length);
    }
    if (!annual)
        return;
    p.container->ShowInnerPage(1, 0);
    QVERIFY(p.find<QGroupBox>("gbPhone")->isVisible());
    const struct {
        const char* name;
        TEditTypeControlEnum type;
        int length;
    } addressLimits[] = {{"mePostIndex", edtDigital, 6}, {"meDistrict", edtNone, 50}, {"meCity", edtNone, 50},
                         {"meArea", edtNone, 50},        {"meStreet", edtNone, 50},   {"meHouse", edtNone, 20},
                         {"meBuilding", edtNone, 20},    {"meFlat", edtNone, 20},     {"meOKATO", edtDigital, 11},
                         {"meHomePhone", edtPhone, 20}, {"meAdr", edtNone, 140}};
    for (const auto& limit : addressLimits) {
        auto* edit = p.find<TMaskedEdit>(limit.name);
        QVERIFY2(edit, limit.name);
        QCOMPARE(edit->EditType(), limit.type);
        QCOMPARE(int(edit->WholeLength()), limit.length);
    }
}

void PersonPagesTest::checkMessagesAndCodes_data() {
    QTest::addColumn<int>("innerPage");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("code");
    auto name = [](const char* tag, Edit e, const char* message, int code) {
        QTest::addRow("%s", tag) << 0 << e << QString::fromUtf8(message) << code;
    };
    auto address = [](const char* tag, Edit e, const char* message, int code) {
        QTest::addRow("%s", tag) << 1 << e << QString::fromUtf8(message) << code;
    };
    name("surname", [](mTDeclaration& d) { d.Person->Surname.clear(); }, "Не введена фамилия", 1);
    name("first name", [](mTDeclaration& d) { d.Person->FirstName.clear(); }, "Не введено имя", 2);
    name("INN length", [](mTDeclaration& d) { d.Person->INN = "7701000000"; }, "Длинна ИНН должна быть равна 12 цифрам", 4);
    name("INN digits", [](mTDeclaration& d) { d.Person->INN = "770100000078"; }, "Номер ИНН введен неверно", 4);
    name("INN of an entrepreneur", [](mTDeclaration& d) {
        d.Person->INN.clear();
        d.TaxpayerCategory = 0;
    }, "Лицам имеющим доходы от предпринимательской деятельности необходимо ввести ИНН", 4);
    name("INN on the estimated-income return", [](mTDeclaration& d) {
        d.Person->INN.clear();
        d.ReturnKind = kReturn4NDFL;
    }, "Не указан ИНН", 4);
    name("birth place without INN", [](mTDeclaration& d) {
        d.Person->INN.clear();
        d.Person->BirthPlace = "  ";
    }, "Не указано место рождения", 9);
    name("document without INN", [](mTDeclaration& d) {
        d.Person->INN.clear();
        d.Person->DocTypeCode = 0;
        d.Person->DocTypeName.clear();
    }, "Не указан документ, удостоверяющий личность", 5);
    name("series", [](mTDeclaration& d) { d.Person->DocSeriesNumber.clear(); },
         "Не указаны серия и номер документа, удостоверяющего личность", 6);
    name("issued before birth", [](mTDeclaration& d) { d.Person->DocIssueDate = encodeDateOrThrow(1979, 1, 1); },
         "Дата выдачи документа не может быть меньше даты рождения", 7);
    name("passport before the 14th birthday (29 February as 28)", [](mTDeclaration& d) {
        d.Person->DocIssueDate = encodeDateOrThrow(1994, 2, 27);
    }, "Дата выдачи документа должна быть больше даты рождения как минимум на 14 лет", 7);
    name("issued by", [](mTDeclaration& d) { d.Person->DocIssuedBy.clear(); },
         "Не указано, кем выдан документ, удостоверяющий личность", 8);
    name("OKTMO of the estimated-income return", [](mTDeclaration& d) {
        d.ReturnKind = kReturn4NDFL;
        d.Person->OKTMO = "1234567";
    }, "Не введен код ОКТМО(8 или 11 симв.)", 10);
    address("region", [](mTDeclaration& d) { d.Person->RegionCode = 0; },
            "Не указан регион постоянного местожительства", 2);
    address("postal code of 5 digits", [](mTDeclaration& d) { d.Person->PostIndex = "12345"; },
            "Почтовый индекс должен содержать ровно 6 цифр", 6);
    address("locality and street", [](mTDeclaration& d) {
        d.Person->Locality.clear();
        d.Person->Street.clear();
    }, "Не указан населенный пункт (село, поселок) или улица (проспект, переулок)", 5);
    address("OKTMO length", [](mTDeclaration& d) { d.Person->OKTMO = "123"; },
            "Код ОКТМО (по месту жительства) должен содержать 8 или 11 символов", 4);
}

// Each problem with its code, as the page asks it and as the whole-return
// check reports it for the same return.
void PersonPagesTest::checkMessagesAndCodes() {
    QFETCH(int, innerPage);
    QFETCH(Edit, edit);
    QFETCH(QString, message);
    QFETCH(int, code);
    Pages p;
    fillPerson(*p.slot->Person);
    p.slot->InspectionCode = "7701";
    edit(*p.slot);
    p.open();
    p.container->ShowInnerPage(innerPage, 0);
    p.container->SaveData();
    QCOMPARE(int(p.container->CheckData()), code);
    QCOMPARE(p.services.checks.size(), size_t(1));
    QCOMPARE(p.services.checks[0].section, QStringLiteral("Сведения о декларанте"));
    QCOMPARE(p.services.checks[0].message, message);

    // "Пропустить" goes on; "Пропустить все" ends with 0.
    p.services.checks.clear();
    p.services.checkAnswers = {kCheckSkip, kCheckSkip, kCheckSkip, kCheckSkip};
    QCOMPARE(int(p.container->CheckData()), 0);
    QCOMPARE(p.services.checks.size(), size_t(1));
    p.services.checkAnswers = {kCheckSkipAll};
    QCOMPARE(int(p.container->CheckData()), 0);

    FixEverything questions;
    const int32_t result = RunDeclarationCheck(*p.slot, questions);
    QCOMPARE(int(CheckResultPage(result)), innerPage == 0 ? 2 : 3);
    QCOMPARE(int(CheckResultCode(result)), code);
    QCOMPARE(QString::fromStdString(questions.shown.at(0).message), message);
}

void PersonPagesTest::focusErrorPutsTheFocusOnTheControl_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("dialog"); // the list opened as if its button were clicked
    const struct {
        int page, code;
        const char* control;
        const char* dialog;
    } rows[] = {
        {2, 1, "meSurName", ""}, {2, 2, "meName", ""},  {2, 3, "mePatronymic", ""}, {2, 4, "meINN", ""},
        {2, 5, "bnDocType", "TfmDocType"}, {2, 6, "meSerial", ""}, {2, 7, "dtRegDate", ""}, {2, 8, "meKem", ""},
        {2, 9, "meMesto", ""}, {2, 10, "meOKATO", ""}, {2, 11, "dtBirthDate", ""},
        {3, 2, "bnRegion", "TfmRegionName"}, {3, 4, "meOKATO", ""}, {3, 5, "meArea", ""}, {3, 6, "mePostIndex", ""},
    };
    for (const auto& r : rows)
        QTest::addRow("page %d code %d", r.page, r.code) << r.page << r.code << r.control << r.dialog;
}

void PersonPagesTest::focusErrorPutsTheFocusOnTheControl() {
    QFETCH(int, page);
    QFETCH(int, code);
    QFETCH(QString, control);
    QFETCH(QString, dialog);
    Pages p;
    fillPerson(*p.slot->Person);
    if (code == 10) // the name page's OKTMO is on screen for the estimated-income return
        p.slot->ReturnKind = kReturn4NDFL;
    p.open();
    QApplication::setActiveWindow(p.container.get());
    QVERIFY(QTest::qWaitForWindowActive(p.container.get()));
    QString opened;
    if (!dialog.isEmpty())
        onNextDialog([&](QDialog* d) { opened = d->objectName(); });
    // Opened on the other inner page, as the main window does after the check.
    p.container->ShowInnerPage(page == 2 ? 1 : 0, 0);
    p.container->ShowInnerPage(page - 2, static_cast<uint16_t>(code));
    QCOMPARE(opened, dialog);
    QWidget* target = p.container->InnerPage()->findChild<QWidget*>(control);
    QVERIFY(target);
    QVERIFY(target->isVisible());
    // A list opened and closed again gives the focus back to its button.
    QTRY_VERIFY(target->hasFocus() || target->window()->focusWidget() == target);
}

void PersonPagesTest::countryFromTheList() {
    Pages p;
    fillPerson(*p.slot->Person);
    FakeDirectory directory(TCodeChoice{QStringLiteral("276"), QStringLiteral("ГЕРМАНИЯ")});
    p.services.countries = &directory;
    ChangeCounter changes(&p.services);
    p.open();
    p.name()->bnGrazhdClick();
    QCOMPARE(directory.shownWith, QStringList{QStringLiteral("643")});
    const int counted = changes.counted;
    QVERIFY(counted > 0);
    p.container->SaveData();
    QCOMPARE(p.slot->Person->CountryCode, std::string("276"));
    QCOMPARE(QString::fromStdString(p.slot->Person->CountryName), QStringLiteral("ГЕРМАНИЯ"));
    p.name()->bnGrazhdClick(); // the same country again: no change
    QCOMPARE(changes.counted, counted);
}

namespace {

} // namespace

// A person fills the conditions page and both taxpayer pages; with wages from
// one employer the whole-return check then finds nothing.
void PersonPagesTest::aReturnFilledThroughThePagesPassesTheTaxpayerGroups() {
    Pages p;
    // The wages, as the income page would store them.
    p.slot = DeclarationFromJson(nlohmann::json::parse(R"({"IncomeKinds": 1, "Sources13": [
        {"SourceName": "ООО Ромашка", "SourceINN": "7707083893", "SourceKPP": "770701001", "SourceOKTMO": "45382000",
         "TaxWithheld": "1300", "Incomes": [{"IncomeCode": 2000, "IncomeAmount": "10000", "Month": 1}]}]})"));
    {
        TPageLoadingScope loading(p.services);
        TfrInitialData conditions(nullptr, p.slot, p.services);
        conditions.show();
        test::typeInto(conditions.findChild<QWidget*>(QStringLiteral("meInspection")), QStringLiteral("7701"));
        auto* russia = conditions.findChild<QCheckBox*>(QStringLiteral("chbIncomeInquiry"));
        if (!russia->isChecked())
            russia->click();
        conditions.SaveData();
        QCOMPARE(int(conditions.CheckData()), 0);
    }
    QCOMPARE(p.slot->InspectionCode, std::string("7701"));
    QVERIFY(p.slot->IncomeKinds & kIncomeRF);
    p.open();
    test::typeInto(p.find<QWidget>("meSurName"), QStringLiteral("Петров"));
    test::typeInto(p.find<QWidget>("meName"), QStringLiteral("Пётр"));
    test::typeInto(p.find<QWidget>("meINN"), QStringLiteral("770100000079"));
    test::typeInto(p.find<QWidget>("dtBirthDate"), QStringLiteral("02031980"));
    p.find<QPushButton>("fbPersonAddress")->click();
    QVERIFY(p.address());
    onNextDialog([](QDialog* d) {
        auto* list = static_cast<TfmRegionName*>(d);
        list->SelectRow(preselectRegion(77));
        list->Confirm();
    });
    p.find<QPushButton>("bnRegion")->click();
    QCOMPARE(p.find<QLabel>("pnlRegion")->text(), QStringLiteral("г. Москва"));
    test::typeInto(p.find<QWidget>("mePostIndex"), QStringLiteral("125009"));
    test::typeInto(p.find<QWidget>("meStreet"), QStringLiteral("Тверская"));
    test::typeInto(p.find<QWidget>("meOKATO"), QStringLiteral("45382000"));
    p.find<QPushButton>("fbPersonNaim")->click(); // leaving the address page asks its check
    QVERIFY(p.services.checks.empty());
    QVERIFY(p.name());
    p.container->SaveData();
    QCOMPARE(int(p.container->CheckData()), 0);

    FixEverything questions;
    const int32_t result = RunDeclarationCheck(*p.slot, questions);
    QVERIFY2(result == 0, questions.shown.empty() ? "?" : questions.shown[0].message.c_str());
    QCOMPARE(p.slot->Person->RegionCode, uint16_t(77));
    QCOMPARE(p.slot->Person->Street, std::string("Тверская"));
}

QTEST_MAIN(PersonPagesTest)
#include "PersonPagesTest.moc"
