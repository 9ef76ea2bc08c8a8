#include "pages/FramePersonName.h"

#include "pages/DateEdit.h"

#include "check/PersonChecks.h"
#include "model/DeclClasses.h"
#include "pages/DeclChanged.h"
#include "pages/InputDocType.h"
#include "pages/MaskedEdit.h"
#include "pages/PersonDataRules.h"
#include "pages/PersonPageParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmar {
namespace {

const QString kCitizen = QStringLiteral("1");
const QString kStateless = QStringLiteral("2");

QLabel* caption(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
    auto* label = named(new QLabel(text, parent), name);
    label->setBuddy(buddy);
    return label;
}

QPushButton* dotsButton(QWidget* parent, const char* name, const QString& hint) {
    auto* button = named(new QPushButton(QStringLiteral("..."), parent), name);
    button->setFixedWidth(32);
    button->setToolTip(hint);
    return button;
}

// A read-only field that shows what a list dialog chose.
QLabel* choicePanel(QWidget* parent, const char* name) {
    auto* panel = named(new QLabel(parent), name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setWordWrap(true);
    panel->setMinimumHeight(24);
    panel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return panel;
}

} // namespace

TfrPersonNaim::TfrPersonNaim(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TThinkingFrame(parent, declarationRef, services) {
    setObjectName(QStringLiteral("TfrPersonNaim"));
    buildControls();
    bindControls();
    const mTPersonInformation& person = *Declaration().Person;
    docTypeCode_ = person.DocTypeCode;
    docTypeName_ = QString::fromStdString(person.DocTypeName);
    pnlDocType_->setText(docTypeName_);
    // The series is judged by its kind's mask before the stored text is shown.
    meSerial_->SetEditType(seriesMask(docTypeCode_));
    binding_.LoadFrom(person);
    applyView();
}

void TfrPersonNaim::buildControls() {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(12, 10, 12, 10);
    page->setSpacing(8);

    gbFio_ = named(new QGroupBox(QStringLiteral("  Ф.И.О."), this), "gbFio");
    auto* fio = new QGridLayout(gbFio_);
    meSurName_ = personEdit(gbFio_, "meSurName", edtNone, 33);
    meName_ = personEdit(gbFio_, "meName", edtNone, 33);
    mePatronymic_ = personEdit(gbFio_, "mePatronymic", edtNone, 33);
    for (TMaskedEdit* edit : {meSurName_, meName_, mePatronymic_})
        edit->setMinimumWidth(90);
    fio->addWidget(caption(gbFio_, "lbSurName", QStringLiteral("Фамилия"), meSurName_), 0, 0);
    fio->addWidget(caption(gbFio_, "lbName", QStringLiteral("Имя"), meName_), 0, 1);
    fio->addWidget(caption(gbFio_, "lbPatronymic", QStringLiteral("Отчество"), mePatronymic_), 0, 2);
    fio->addWidget(meSurName_, 1, 0);
    fio->addWidget(meName_, 1, 1);
    fio->addWidget(mePatronymic_, 1, 2);
    page->addWidget(gbFio_);

    auto* info = new QGridLayout;
    info->setHorizontalSpacing(10);
    meINN_ = personEdit(this, "meINN", edtDigital, 12);
    meINN_->setMinimumWidth(100);
    meINN_->setMaximumWidth(130);
    dtBirthDate_ = personDatePicker(this, "dtBirthDate");
    meMesto_ = personEdit(this, "meMesto", edtNone, 128);
    meOKATO_ = personEdit(this, "meOKATO", edtDigital, 11);
    meOKATO_->setMinimumWidth(100);
    meOKATO_->setMaximumWidth(130);
    meHomePhone_ = personEdit(this, "meHomePhone", edtPhone, 20);
    meHomePhone_->setMinimumWidth(100);
    meHomePhone_->setMaximumWidth(180);
    lbBirthDate_ = caption(this, "lbBirthDate", QStringLiteral("Дата рождения"), dtBirthDate_);
    lbMesto_ = caption(this, "lbMesto", QStringLiteral("Место рождения"), meMesto_);
    lbOKATO_ = caption(this, "lbOKATO", QStringLiteral("ОКТМО"), meOKATO_);
    lbHomePhone_ = caption(this, "lbHomePhone", QStringLiteral("Телефон"), meHomePhone_);
    info->addWidget(caption(this, "lbINN", QStringLiteral("ИНН"), meINN_), 0, 0);
    info->addWidget(meINN_, 0, 1, Qt::AlignLeft);
    info->addWidget(lbBirthDate_, 0, 2);
    info->addWidget(dtBirthDate_, 0, 3, Qt::AlignLeft);
    info->addWidget(lbOKATO_, 1, 0);
    info->addWidget(meOKATO_, 1, 1, Qt::AlignLeft);
    info->addWidget(lbHomePhone_, 1, 2);
    info->addWidget(meHomePhone_, 1, 3, Qt::AlignLeft);
    info->addWidget(lbMesto_, 2, 0);
    info->addWidget(meMesto_, 2, 1, 1, 4);
    info->setColumnStretch(4, 1);
    page->addLayout(info);

    gbDocument_ = named(new QGroupBox(QStringLiteral("  Сведения о документе, удостоверяющем личность"), this),
                        "gbDocument");
    auto* doc = new QGridLayout(gbDocument_);
    doc->setHorizontalSpacing(10);
    pnlDocType_ = choicePanel(gbDocument_, "pnlDocType");
    bnDocType_ = dotsButton(gbDocument_, "bnDocType", QStringLiteral("Выбрать вид документа из справочника"));
    meSerial_ = named(new TMaskedDocEdit(gbDocument_), "meSerial");
    meSerial_->setMinimumWidth(100);
    meSerial_->setMaximumWidth(180);
    dtRegDate_ = personDatePicker(gbDocument_, "dtRegDate");
    meKem_ = personEdit(gbDocument_, "meKem", edtNone, 128);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(pnlDocType_, 1);
    typeRow->addWidget(bnDocType_, 0, Qt::AlignTop);
    doc->addWidget(caption(gbDocument_, "lbDocType", QStringLiteral("Вид документа"), bnDocType_), 0, 0);
    doc->addLayout(typeRow, 0, 1, 1, 3);
    doc->addWidget(caption(gbDocument_, "lbSerial", QStringLiteral("Серия и номер"), meSerial_), 1, 0);
    doc->addWidget(meSerial_, 1, 1, Qt::AlignLeft);
    doc->addWidget(caption(gbDocument_, "lbRegDate", QStringLiteral("Дата выдачи"), dtRegDate_), 1, 2);
    doc->addWidget(dtRegDate_, 1, 3, Qt::AlignLeft);
    doc->addWidget(caption(gbDocument_, "lbKem", QStringLiteral("Кем выдан"), meKem_), 2, 0);
    doc->addWidget(meKem_, 2, 1, 1, 3);
    doc->setColumnStretch(3, 1);
    page->addWidget(gbDocument_);

    gbCitizenship_ = named(new QGroupBox(QStringLiteral("  Данные о гражданстве"), this), "gbCitizenship");
    auto* citizenship = new QHBoxLayout(gbCitizenship_);
    meKodGrazhd_ = personEdit(gbCitizenship_, "meKodGrazhd", edtNone, 32);
    meKodGrazhd_->setFixedWidth(60);
    meCitizenship_ = personEdit(gbCitizenship_, "meCitizenship", edtNone, 70);
    // Filled only from the country list.
    for (TMaskedEdit* edit : {meKodGrazhd_, meCitizenship_}) {
        edit->setReadOnly(true);
        edit->setEnabled(false);
    }
    bnGrazhd_ = dotsButton(gbCitizenship_, "bnGrazhd", QStringLiteral("Выбрать страну из справочника"));
    rbGr_ = named(new QRadioButton(QStringLiteral("Гражданин"), gbCitizenship_), "rbGr");
    rbBomzh_ = named(new QRadioButton(QStringLiteral("Лицо без гражданства"), gbCitizenship_), "rbBomzh");
    rbGr_->hide();
    rbBomzh_->hide();
    citizenship->addWidget(caption(gbCitizenship_, "lbKodGrazhd", QStringLiteral("Код страны"), bnGrazhd_));
    citizenship->addWidget(meKodGrazhd_);
    citizenship->addWidget(meCitizenship_, 1);
    citizenship->addWidget(bnGrazhd_);
    page->addWidget(gbCitizenship_);
    page->addStretch(1);

    connect(bnDocType_, &QPushButton::clicked, this, &TfrPersonNaim::bnDocTypeClick);
    connect(bnGrazhd_, &QPushButton::clicked, this, &TfrPersonNaim::bnGrazhdClick);
}

void TfrPersonNaim::bindControls() {
    using P = mTPersonInformation;
    bindStoredText(binding_, meSurName_, &P::Surname);
    bindStoredText(binding_, meName_, &P::FirstName);
    bindStoredText(binding_, mePatronymic_, &P::Patronymic);
    bindStoredText(binding_, meINN_, &P::INN);
    bindDate(binding_, dtBirthDate_, &P::BirthDate);
    bindStoredText(binding_, meMesto_, &P::BirthPlace);
    bindStoredText(binding_, meOKATO_, &P::OKTMO);
    bindStoredText(binding_, meHomePhone_, &P::Phone);
    binding_.Bind([](const P&) {},
                  [this](P& p) {
                      p.DocTypeCode = docTypeCode_;
                      p.DocTypeName = docTypeName_.toStdString();
                  });
    bindStoredText(binding_, meSerial_, &P::DocSeriesNumber);
    bindDate(binding_, dtRegDate_, &P::DocIssueDate);
    bindStoredText(binding_, meKem_, &P::DocIssuedBy);
    bindStoredText(binding_, meKodGrazhd_, &P::CountryCode);
    bindStoredText(binding_, meCitizenship_, &P::CountryName);
    // The kind is not on screen: what was stored goes back unless it is
    // "stateless" and the buttons say otherwise.
    binding_.Bind(
        [this](const P& p) { (QString::fromStdString(p.CitizenshipKind) == kStateless ? rbBomzh_ : rbGr_)->setChecked(true); },
        [this](P& p) {
            const bool stored = QString::fromStdString(p.CitizenshipKind) == kStateless;
            if (rbBomzh_->isChecked() != stored)
                p.CitizenshipKind = (rbBomzh_->isChecked() ? kStateless : kCitizen).toStdString();
        });
}

void TfrPersonNaim::applyView() {
    const TPersonNaimView view = personNaimView(Declaration().ReturnKind, !docTypeName_.isEmpty(),
                                                Services().CountryDirectory() != nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{lbBirthDate_, dtBirthDate_, lbMesto_, meMesto_})
        w->setVisible(view.birth);
    for (QWidget* w : std::initializer_list<QWidget*>{lbOKATO_, meOKATO_, lbHomePhone_, meHomePhone_})
        w->setVisible(view.oktmoAndPhone);
    gbDocument_->setVisible(view.document);
    gbCitizenship_->setVisible(view.citizenship);
    for (QWidget* w : std::initializer_list<QWidget*>{meSerial_, dtRegDate_, meKem_})
        w->setEnabled(view.documentFields);
    bnGrazhd_->setEnabled(view.countryButton);
}

void TfrPersonNaim::bnDocTypeClick() {
    const auto choice = ChooseDocType(this, docTypeCode_);
    if (!choice || choice->name == docTypeName_)
        return;
    SendDeclChanged();
    docTypeCode_ = static_cast<uint16_t>(choice->code.toUInt());
    docTypeName_ = choice->name;
    pnlDocType_->setText(docTypeName_);
    meSerial_->SetEditType(seriesMask(docTypeCode_));
    meSerial_->clear();
    // A new document's issue date is the user's to type, not a date that looks given.
    dtRegDate_->clear();
    meKem_->clear();
    applyView();
}

void TfrPersonNaim::bnGrazhdClick() {
    TCodeDirectory* countries = Services().CountryDirectory();
    if (!countries)
        return;
    const auto choice = countries->Choose(this, meKodGrazhd_->text());
    if (!choice || choice->code == meKodGrazhd_->text())
        return;
    meKodGrazhd_->setText(choice->code);
    meCitizenship_->setText(choice->name);
    SendDeclChanged();
}

void TfrPersonNaim::SaveData() { binding_.SaveTo(*Declaration().Person); }

uint16_t TfrPersonNaim::CheckData() {
    return askPersonProblems(Services(), PersonNameProblems(Declaration()));
}

void TfrPersonNaim::FocusError(uint16_t code) {
    QWidget* target = nullptr;
    switch (code) {
    case kPersonSurname: target = meSurName_; break;
    case kPersonFirstName: target = meName_; break;
    case kPersonPatronymic: target = mePatronymic_; break;
    case kPersonInn: target = meINN_; break;
    case kPersonDocType:
        bnDocType_->setFocus();
        bnDocTypeClick();
        return;
    case kPersonDocSeries: target = meSerial_; break;
    case kPersonDocIssueDate: target = dtRegDate_; break;
    case kPersonBirthDate: target = dtBirthDate_; break;
    case kPersonDocIssuedBy: target = meKem_; break;
    case kPersonBirthPlace: target = meMesto_; break;
    case kPersonNameOktmo: target = meOKATO_; break;
    default: return;
    }
    target->setFocus();
}

} // namespace velmar
