// Pictures of the main window in a few states, for looking at the layout
// without a desktop: QT_QPA_PLATFORM=offscreen velmar_screens OUTPUT_FOLDER
#include "app/Main.h"
#include "app/Resources.h"
#include "model/Json.h"
#include "pages/CheckError.h"
#include "pages/ContainerFrame.h"
#include "pages/InputConstructionObject.h"
#include "pages/InputPens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleFactory>

#include <cstdio>

namespace {

using namespace velmar;

// Answers every question without a window.
class SilentDialogs : public TUserDialogs {
public:
    Answer AskYesNoCancel(QWidget*, const QString&) override { return Answer::No; }
    bool AskYesNo(QWidget*, const QString&) override { return true; }
    void ShowError(QWidget*, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    void ShowInfo(QWidget*, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    QString OpenFileName(QWidget*) override { return {}; }
    QString SaveFileName(QWidget*) override { return {}; }
    QString FolderName(QWidget*) override { return {}; }
    int AskCheck(QWidget*, const TCheckRequest&) override { return kCheckFix; }
    int AskCheckAll(QWidget*, const TCheckRequest&) override { return kCheckFix; }
    void ShowAbout(QWidget*) override {}
    bool OpenHelp(const QString&) override { return false; }
};

// A return with deductions of every kind, for the deduction pages.
const char* const kDeductionReturn = R"({
  "InspectionCode": "7701", "IncomeKinds": 1, "Person": {"OKTMO": "45382000"},
  "Sources13": [{"SourceName": "ООО Ромашка", "SourceOKTMO": "45382000", "StandardBySource": 1, "TaxWithheld": "65000",
                 "Incomes": [{"IncomeCode": 2000, "IncomeAmount": "500000", "Month": 12}]}],
  "Standard": {"Granted": 1, "PersonalCode": 110, "ParentStatus": 101, "ChildrenConst": 1, "Children": 2,
    "HasCodeByMonth": 1, "CodeByMonth": [2,2,2,0,0,0,1,1,1,1,1,1]},
  "Social": {"Granted": 1, "Medical": "45000", "SelfEducation": "30000", "ChildEducation": ["50000", "42000"],
    "Pensions": [{"ContractKind": 1, "OrgName": "АО НПФ Будущее", "OrgINN": "7707083893", "OrgKPP": "770701001",
                  "ContractNumber": "НПО-12/45", "ContractDate": "15.01.2015", "Contribution": "24000",
                  "ContributionToDeduct": "24000"}]},
  "Property": {"Granted": 1, "CarriedOverMain": "0", "Objects": [
    {"ObjectKind": 2, "OwnershipKind": 1, "TaxpayerSign": 1, "PostIndex": "125009", "RegionCode": "77",
     "City": "Москва", "Street": "Тверская", "House": "12", "Flat": "34", "OwnershipRegDate": "15.04.2015",
     "PrivilegeStartDate": "01.01.2015", "ShareNumerator": 1, "ShareDenominator": 1,
     "ObjectExpenses": "2500000", "ObjectInterest": "300000"}]},
  "Securities": {"LossCB": ["15000","0","0","0","0","0","0","0","0","0"]}
})";

void save(QWidget& widget, const QString& path) {
    QApplication::processEvents();
    if (!widget.grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    InitVelmarResources();
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmar_screens OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]) + QLatin1Char('/');
    SilentDialogs dialogs;
    TFormMain::Options options;
    options.dialogs = &dialogs;
    TFormMain main(options);
    main.show();

    main.resize(1000, 700);
    save(main, out + QStringLiteral("main-default.png"));
    main.resize(TFormMain::kMinimumWidth, TFormMain::kMinimumHeight);
    save(main, out + QStringLiteral("main-minimum.png"));
    main.resize(1280, 860);
    save(main, out + QStringLiteral("main-maximised.png"));

    main.resize(1000, 700);
    main.findChild<QRadioButton*>(QStringLiteral("rb4ndfl"))->click();
    main.findChild<QRadioButton*>(QStringLiteral("rbGiveByMail"))->click();
    save(main, out + QStringLiteral("main-4ndfl.png"));
    main.findChild<QRadioButton*>(QStringLiteral("rbNeRez"))->click();
    save(main, out + QStringLiteral("main-nonresident.png"));
    main.findChild<QRadioButton*>(QStringLiteral("rbSimple"))->click();
    for (const char* box : {"chbIncomeInquiry", "chbIncomeCurrency", "chbInvestTov"})
        main.findChild<QAbstractButton*>(QLatin1String(box))->click();
    main.findChild<QRadioButton*>(QStringLiteral("rbGiveTrustFase"))->click();
    save(main, out + QStringLiteral("main-resident-boxes.png"));

    main.findChild<QLineEdit*>(QStringLiteral("meInspection"))->setText(QStringLiteral("7701"));
    main.findChild<QRadioButton*>(QStringLiteral("rbGiveSelf"))->click();
    main.PageButton(TPageId::PersonData)->click();
    save(main, out + QStringLiteral("main-placeholder.png"));

    // The deduction pages with data, at the minimum size and maximised.
    const QString sample = QDir::temp().filePath(QStringLiteral("velmar-screens-deductions.vx5"));
    DeclarationFromJsonText(kDeductionReturn)->SaveToFile(sample.toStdString());
    TFormMain::Options withReturn = options;
    withReturn.arguments = {sample};
    TFormMain deductions(withReturn);
    deductions.show();
    deductions.PageButton(TPageId::Deduction)->click();
    auto* container = dynamic_cast<TContainerFrame*>(deductions.CurrentPage());
    if (!container)
        std::fprintf(stderr, "the deductions page did not open (income kinds %d, button %d)\n",
                     deductions.Declaration().IncomeKinds, deductions.PageButton(TPageId::Deduction)->isEnabled());
    for (int inner = 0; container && inner < 2; ++inner) {
        container->ShowInnerPage(inner, 0);
        const QString name = QStringLiteral("deduct-%1-").arg(inner);
        deductions.resize(TFormMain::kMinimumWidth, TFormMain::kMinimumHeight);
        save(deductions, out + name + QStringLiteral("minimum.png"));
        deductions.resize(1280, 860);
        save(deductions, out + name + QStringLiteral("maximised.png"));
        // The lower part of the page.
        if (auto* scroll = container->InnerPage()->findChild<QScrollArea*>()) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            save(deductions, out + name + QStringLiteral("maximised-end.png"));
        }
    }
    const mTDeclaration& d = deductions.Declaration();
    TfmConstructionObject object(nullptr, d.Property->ObjectItem(0));
    object.show();
    save(object, out + QStringLiteral("deduct-object-dialog.png"));
    object.resize(object.minimumSizeHint());
    save(object, out + QStringLiteral("deduct-object-dialog-minimum.png"));
    TfmPens pens(nullptr, d.Social->PensionItem(0));
    pens.show();
    save(pens, out + QStringLiteral("deduct-pens-dialog.png"));
    TfmChildEducation education(nullptr, d.Social->ChildEducation.at(0));
    education.show();
    save(education, out + QStringLiteral("deduct-education-dialog.png"));

    TfmCheckError check({QStringLiteral("Задание условий"), QStringLiteral("Не введен номер инспекции"), true, true});
    check.show();
    save(check, out + QStringLiteral("check-error.png"));
    return 0;
}
