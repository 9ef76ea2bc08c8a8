#include "pages/FrameDeductSocial.h"

#include "compute/SvodSumPrilE1.h"
#include "compute/SvodSumPrilE2.h"
#include "pages/DeclChanged.h"
#include "pages/DeductWidgets.h"
#include "pages/Formats.h"
#include "pages/InputPens.h"
#include "pages/MaskedEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace velmar {

namespace {

const char* const kLoadedMonthValue = "velmarLoadedMonthValue";

QTableView* listView(QWidget* parent, const char* name, QAbstractItemModel* model, int height) {
    auto* view = Named(new QTableView(parent), name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    view->setMinimumHeight(height);
    return view;
}

QHBoxLayout* listButtons(QWidget* parent, const char* prefix, QObject* page, const std::function<void()>& add,
                         const std::function<void()>& edit, const std::function<void()>& remove) {
    auto* row = new QHBoxLayout;
    const std::pair<const char*, const std::function<void()>*> buttons[] = {
        {"Добавить", &add}, {"Изменить", &edit}, {"Удалить", &remove}};
    const char* const suffixes[] = {"Add", "Edit", "Delete"};
    int i = 0;
    for (const auto& [caption, action] : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(caption), parent);
        button->setObjectName(QStringLiteral("bn%1%2").arg(QString::fromLatin1(suffixes[i++]), QLatin1String(prefix)));
        QObject::connect(button, &QPushButton::clicked, page, *action);
        row->addWidget(button);
    }
    row->addStretch(1);
    return row;
}

// A month's drop-down list of 0, 1, 2, remembering the stored value so that
// an unchanged month is saved back as it was.
QComboBox* monthChoice(QWidget* parent, const QStringList& captions) {
    auto* combo = new QComboBox(parent);
    combo->addItems(captions);
    return combo;
}

std::vector<TRecordColumn<mTPens>> pensColumns() {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    return {
        {QStringLiteral("Вид договора"), [](const mTPens& p) { return CaptionOfCode(PensContractKindChoices(), p.ContractKind); }},
        {QStringLiteral("Организация"), [](const mTPens& p) { return QString::fromStdString(p.OrgName); }},
        {QStringLiteral("Договор"), [](const mTPens& p) {
             return QStringLiteral("%1 от %2").arg(QString::fromStdString(p.ContractNumber), DateToText(p.ContractDate));
         }},
        {QStringLiteral("Взнос"), [](const mTPens& p) { return ShownAmount(p.Contribution); }, right},
        {QStringLiteral("Вычет у агента"), [](const mTPens& p) { return ShownAmount(p.AgentDeduction); }, right},
    };
}

} // namespace

TfrDeductSocial::TfrDeductSocial(QWidget* parent, DeclarationSlot& declarationRef, TPageServices& services)
    : TThinkingFrame(parent, declarationRef, services) {
    setObjectName(QStringLiteral("TfrDeductSocial"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = scroll_ = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(12, 6, 12, 6);
    page->setSpacing(8);
    page->addWidget(buildStandard(content));
    page->addWidget(buildSocial(content));
    page->addStretch(1);
    liveResult_ = new TLiveResultBox(this);
    outer->addWidget(liveResult_);

    bindStandard();
    bindSocial();
    standard_.LoadFrom(*Declaration().Standard);
    social_.LoadFrom(*Declaration().Social);
    built_ = true;
    updateView();
    changed();
}

void TfrDeductSocial::watch(QWidget* control) {
    if (auto* edit = qobject_cast<TMaskedEdit*>(control)) {
        connect(edit, &TMaskedEdit::changed, this, &TfrDeductSocial::changed);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        connect(button, &QAbstractButton::toggled, this, [this] {
            SendDeclChanged();
            changed();
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            SendDeclChanged();
            changed();
        });
    }
}

QWidget* TfrDeductSocial::buildStandard(QWidget* parent) {
    gbStandard_ = Named(new QGroupBox(QStringLiteral("  Стандартные вычеты"), parent), "gbStandard");
    auto* layout = new QVBoxLayout(gbStandard_);
    chbStandardGranted_ =
        Named(new QCheckBox(QStringLiteral("Предоставить стандартные вычеты"), gbStandard_), "chbStandardGranted");
    layout->addWidget(chbStandardGranted_);
    watch(chbStandardGranted_);
    standardBody_ = new QWidget(gbStandard_);
    layout->addWidget(standardBody_);
    auto* body = new QVBoxLayout(standardBody_);
    body->setContentsMargins(0, 0, 0, 0);

    // Вычет на себя
    body->addWidget(new QLabel(QStringLiteral("<b>Вычет на себя</b>"), standardBody_));
    rb103_ = Named(new QRadioButton(QStringLiteral("Нет ни 104, ни 105 вычета"), standardBody_), "rb103");
    rb104_ = Named(new QRadioButton(QStringLiteral("500 руб. в месяц (код 104)"), standardBody_), "rb104");
    rb105_ = Named(new QRadioButton(QStringLiteral("3000 руб. в месяц (код 105)"), standardBody_), "rb105");
    rbCodeByMonth_ = Named(new QRadioButton(QStringLiteral("Менялся в течение года"), standardBody_), "rbCodeByMonth");
    // Exclusive choices, two to a line so that they fit a narrow window, and
    // the month table shown when "by month" is one of them.
    auto addChoiceRow = [&](std::initializer_list<QRadioButton*> buttons) {
        auto* group = new QButtonGroup(this);
        auto* grid = new QGridLayout;
        grid->setVerticalSpacing(2);
        int index = 0;
        for (QRadioButton* rb : buttons) {
            group->addButton(rb);
            grid->addWidget(rb, index / 2, index % 2);
            ++index;
            watch(rb);
        }
        grid->setColumnStretch(2, 1);
        body->addLayout(grid);
    };
    auto addMonthGrid = [&](QStringList choices, const char* name) {
        auto* grid = Named(new TMonthGrid(standardBody_,
                                          [this, choices](QWidget* p, int) {
                                              QComboBox* c = monthChoice(p, choices);
                                              watch(c);
                                              return c;
                                          }),
                           name);
        body->addWidget(grid);
        return grid;
    };
    addChoiceRow({rb103_, rb104_, rb105_, rbCodeByMonth_});
    codeByMonth_ = addMonthGrid({QStringLiteral("нет"), QStringLiteral("500"), QStringLiteral("3000")}, "gdCodeByMonth");

    // Вычеты на детей
    body->addWidget(new QLabel(QStringLiteral("<b>Вычеты на детей</b>"), standardBody_));
    rbParentBoth_ = Named(new QRadioButton(QStringLiteral("Обычный размер"), standardBody_), "rbParentBoth");
    rbParentSingle_ =
        Named(new QRadioButton(QStringLiteral("В двойном размере (единственный родитель)"), standardBody_), "rbParentSingle");
    rbParentByMonth_ = Named(new QRadioButton(QStringLiteral("Менялся в течение года"), standardBody_), "rbParentByMonth");
    addChoiceRow({rbParentBoth_, rbParentSingle_, rbParentByMonth_});
    statusByMonth_ =
        addMonthGrid({QStringLiteral("нет"), QStringLiteral("обычный"), QStringLiteral("двойной")}, "gdStatusByMonth");

    const char* const captions[] = {"Первый и второй ребенок (количество)", "Третий и последующие дети",
                                    "Дети-инвалиды"};
    const char* const names[] = {"Children", "Third", "Disabled"};
    auto* childGrid = new QGridLayout;
    for (size_t g = 0; g < 3; ++g) {
        ChildGroup& group = children_[g];
        group.count = NewNumberEdit(standardBody_, "meChildren", 2, 40);
        group.count->setObjectName(QStringLiteral("me%1").arg(QLatin1String(names[g])));
        group.byMonth = new QCheckBox(QStringLiteral("менялось по месяцам"), standardBody_);
        group.byMonth->setObjectName(QStringLiteral("chb%1ByMonth").arg(QLatin1String(names[g])));
        group.months = new TMonthGrid(standardBody_, [this](QWidget* p, int) {
            TMaskedEdit* e = NewNumberEdit(p, "meChildMonth", 2, 40);
            watch(e);
            return e;
        });
        group.months->setObjectName(QStringLiteral("gd%1ByMonth").arg(QLatin1String(names[g])));
        watch(group.count);
        watch(group.byMonth);
        const int row = static_cast<int>(g) * 2;
        auto* caption = new QLabel(QString::fromUtf8(captions[g]), standardBody_);
        caption->setWordWrap(true);
        childGrid->addWidget(caption, row, 0);
        childGrid->addWidget(group.count, row, 1);
        childGrid->addWidget(group.byMonth, row, 2);
        childGrid->addWidget(group.months, row + 1, 0, 1, 4);
    }
    childGrid->setColumnStretch(0, 1);
    childGrid->setColumnStretch(3, 1);
    body->addLayout(childGrid);
    auto* childNote = Named(
        new QLabel(QStringLiteral("В месяц: %1 руб. на первого и второго ребенка, %2 руб. на третьего и каждого "
                                  "следующего, %3 руб. на ребенка-инвалида; до месяца, в котором доход с начала года "
                                  "превысил %4 руб.")
                       .arg(ShownAmount(kChildDeduction2015), ShownAmount(kThirdChildDeduction2015),
                            ShownAmount(kDisabledChildDeduction2015), ShownAmount(kChildIncomeLimit2015)),
                   standardBody_),
        "lbChildLimits");
    childNote->setWordWrap(true);
    body->addWidget(childNote);

    // Доходы по месяцам
    chbHasMonthly_ = Named(new QCheckBox(QStringLiteral("Доходы и расходы по месяцам\n(индивидуальные "
                                                        "предприниматели, частная практика)"),
                                         standardBody_),
                           "chbHasMonthly");
    watch(chbHasMonthly_);
    body->addWidget(chbHasMonthly_);
    monthlyTable_ = Named(new QWidget(standardBody_), "gdMonthly");
    auto* monthly = new QGridLayout(monthlyTable_);
    monthly->setContentsMargins(0, 0, 0, 0);
    monthly->setVerticalSpacing(2);
    static const char* const kMonthNames[] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                              "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
    // Two half-years side by side.
    for (int half = 0; half < 2; ++half) {
        const int c = half * 5;
        monthly->addWidget(new QLabel(QStringLiteral("Месяц"), monthlyTable_), 0, c);
        monthly->addWidget(new QLabel(QStringLiteral("Доход"), monthlyTable_), 0, c + 1, Qt::AlignCenter);
        monthly->addWidget(new QLabel(QStringLiteral("Расход"), monthlyTable_), 0, c + 2, Qt::AlignCenter);
        monthly->addWidget(new QLabel(QStringLiteral("Учесть"), monthlyTable_), 0, c + 3);
    }
    for (size_t m = 0; m < 12; ++m) {
        const int c = static_cast<int>(m / 6) * 5;
        const int row = static_cast<int>(m % 6) + 1;
        meMonthIncome_[m] = NewAmountEdit(monthlyTable_, "meMonthIncome", 110);
        meMonthIncome_[m]->setObjectName(QStringLiteral("meMonthIncome%1").arg(m + 1));
        meMonthExpense_[m] = NewAmountEdit(monthlyTable_, "meMonthExpense", 110);
        meMonthExpense_[m]->setObjectName(QStringLiteral("meMonthExpense%1").arg(m + 1));
        chbMonthFlag_[m] = new QCheckBox(monthlyTable_);
        chbMonthFlag_[m]->setObjectName(QStringLiteral("chbMonthFlag%1").arg(m + 1));
        monthly->addWidget(new QLabel(QString::fromUtf8(kMonthNames[m]), monthlyTable_), row, c);
        monthly->addWidget(meMonthIncome_[m], row, c + 1);
        monthly->addWidget(meMonthExpense_[m], row, c + 2);
        monthly->addWidget(chbMonthFlag_[m], row, c + 3, Qt::AlignCenter);
        watch(meMonthIncome_[m]);
        watch(meMonthExpense_[m]);
        watch(chbMonthFlag_[m]);
    }
    monthly->setColumnMinimumWidth(4, 16);
    monthly->setColumnStretch(9, 1);
    body->addWidget(monthlyTable_);
    return gbStandard_;
}

QWidget* TfrDeductSocial::buildSocial(QWidget* parent) {
    gbSocial_ = Named(new QGroupBox(QStringLiteral("  Социальные вычеты"), parent), "gbSocial");
    auto* layout = new QVBoxLayout(gbSocial_);
    chbSocialGranted_ =
        Named(new QCheckBox(QStringLiteral("Заявить социальные вычеты"), gbSocial_), "chbSocialGranted");
    watch(chbSocialGranted_);
    layout->addWidget(chbSocialGranted_);
    socialBody_ = new QWidget(gbSocial_);
    layout->addWidget(socialBody_);
    auto* body = new QVBoxLayout(socialBody_);
    body->setContentsMargins(0, 0, 0, 0);
    auto* amounts = new QGridLayout;
    meCharity_ = NewAmountEdit(socialBody_, "meCharity");
    meSelfEducation_ = NewAmountEdit(socialBody_, "meSelfEducation");
    meMedical_ = NewAmountEdit(socialBody_, "meMedical");
    meExpensiveMedical_ = NewAmountEdit(socialBody_, "meExpensiveMedical");
    meInsurance_ = NewAmountEdit(socialBody_, "meVoluntaryInsurance");
    meAdditional_ = NewAmountEdit(socialBody_, "meAdditionalContributions");
    const std::pair<const char*, TMaskedEdit*> rows[] = {
        {"Благотворительность", meCharity_},
        {"Собственное обучение (обучение брата, сестры)", meSelfEducation_},
        {"Лечение и лекарства", meMedical_},
        {"Дорогостоящее лечение", meExpensiveMedical_},
        {"Добровольное личное страхование", meInsurance_},
        {"Дополнительные страховые взносы на накопительную пенсию", meAdditional_},
    };
    int row = 0;
    for (const auto& [caption, edit] : rows) {
        auto* label = new QLabel(QString::fromUtf8(caption), socialBody_);
        label->setWordWrap(true);
        amounts->addWidget(label, row, 0);
        amounts->addWidget(edit, row++, 1);
        watch(edit);
    }
    amounts->setColumnStretch(0, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(amounts, 3);

    auto* educationBox = new QVBoxLayout;
    auto* educationCaption = new QLabel(QStringLiteral("Обучение детей (сумма на каждого ребенка)"), socialBody_);
    educationCaption->setWordWrap(true);
    educationBox->addWidget(educationCaption);
    education_ = new TRecordTableModel<Currency, TValueRecords<Currency>>(
        [this] { return TValueRecords<Currency>(Declaration().Social->ChildEducation); },
        {{QStringLiteral("Сумма"), [](const Currency& c) { return ShownAmount(c); }, Qt::AlignRight | Qt::AlignVCenter}},
        this);
    lvChildEducation_ = listView(socialBody_, "lvChildEducation", education_, 90);
    educationBox->addWidget(lvChildEducation_);
    educationBox->addLayout(listButtons(
        socialBody_, "ChildEducation", this, [this] { AddChildEducation(); }, [this] { EditChildEducation(); },
        [this] { DeleteChildEducation(); }));
    top->addLayout(educationBox, 2);
    body->addLayout(top);
    auto* limits = Named(new QLabel(QStringLiteral("Обучение, лечение, страхование и пенсионные взносы вместе - не более "
                                                   "%1 руб.; обучение ребенка - не более %2 руб. на каждого")
                                        .arg(ShownAmount(kSocialLimit2015), ShownAmount(kChildEducationLimit2015)),
                                    socialBody_),
                         "lbSocialLimits");
    limits->setWordWrap(true);
    body->addWidget(limits);

    auto* pensCaption = new QLabel(QStringLiteral("<b>Договоры негосударственного пенсионного обеспечения и "
                                                  "добровольного страхования</b>"),
                                   socialBody_);
    pensCaption->setWordWrap(true);
    body->addWidget(pensCaption);
    pensions_ = new TRecordTableModel<mTPens, TOwnedRecords<mTPens>>(
        [this] { return TOwnedRecords<mTPens>(Declaration().Social->Pensions); }, pensColumns(), this);
    lvPens_ = listView(socialBody_, "lvPens", pensions_, 90);
    lvPens_->setColumnWidth(0, 220);
    lvPens_->setColumnWidth(1, 160);
    body->addWidget(lvPens_);
    body->addLayout(listButtons(socialBody_, "Pens", this, [this] { AddPens(); }, [this] { EditPens(); },
                                [this] { DeletePens(); }));
    return gbSocial_;
}

void TfrDeductSocial::bindStandard() {
    auto& b = standard_;
    b.Check(chbStandardGranted_, &mTStandartDeduct::Granted);
    b.Choice<int32_t>({{rb103_, 103}, {rb104_, 104}, {rb105_, 105}, {rbCodeByMonth_, kPersonalCodeByMonth}},
                      &mTStandartDeduct::PersonalCode, rb103_, {}, TFieldBinding<mTStandartDeduct>::Unmatched::Keep);
    b.Choice<int32_t>({{rbParentBoth_, 101}, {rbParentSingle_, 102}, {rbParentByMonth_, kParentStatusByMonth}},
                      &mTStandartDeduct::ParentStatus, rbParentBoth_, {},
                      TFieldBinding<mTStandartDeduct>::Unmatched::Keep);
    // The month tables are written when the code or the status changes by
    // month; otherwise they stay as loaded.
    b.Bind([](const mTStandartDeduct&) {},
           [](mTStandartDeduct& s) {
               if (s.PersonalCode == kPersonalCodeByMonth)
                   s.HasCodeByMonth = 1;
               if (s.ParentStatus == kParentStatusByMonth)
                   s.HasStatusByMonth = 1;
           });
    for (int m = 1; m <= 12; ++m) {
        auto* code = static_cast<QComboBox*>(codeByMonth_->Cell(m));
        auto* status = static_cast<QComboBox*>(statusByMonth_->Cell(m));
        // A month's own code is stored as 1 (500) or 2 (3 000), its parent
        // status as 1 (both) or 2 (single); 104/105 and 101/102 read from a
        // file are kept while the month is not changed.
        b.Bind(
            [=](const mTStandartDeduct& s) {
                code->setProperty(kLoadedMonthValue, s.GetCodeByMonth(m));
                code->setCurrentIndex(MonthCodeChoice(s.GetCodeByMonth(m)));
            },
            [=](mTStandartDeduct& s) {
                s.SetCodeByMonth(m, SavedMonthCode(code->currentIndex(), code->property(kLoadedMonthValue).toInt()));
            });
        b.Bind(
            [=](const mTStandartDeduct& s) {
                status->setProperty(kLoadedMonthValue, s.GetStatusByMonth(m));
                status->setCurrentIndex(MonthStatusChoice(s.GetStatusByMonth(m)));
            },
            [=](mTStandartDeduct& s) {
                s.SetStatusByMonth(
                    m, SavedMonthStatus(status->currentIndex(), status->property(kLoadedMonthValue).toInt()));
            });
    }
    struct Fields {
        uint8_t mTStandartDeduct::*isConst;
        int32_t mTStandartDeduct::*count;
        std::array<int32_t, 12> mTStandartDeduct::*byMonth;
    };
    const Fields fields[] = {
        {&mTStandartDeduct::ChildrenConst, &mTStandartDeduct::Children, &mTStandartDeduct::ChildrenByMonth},
        {&mTStandartDeduct::ThirdConst, &mTStandartDeduct::Third, &mTStandartDeduct::ThirdByMonth},
        {&mTStandartDeduct::DisabledConst, &mTStandartDeduct::Disabled, &mTStandartDeduct::DisabledByMonth},
    };
    for (size_t g = 0; g < 3; ++g) {
        const Fields f = fields[g];
        const ChildGroup group = children_[g];
        // The constant flag is 1 when the number did not change during the year.
        b.Bind([=](const mTStandartDeduct& s) { group.byMonth->setChecked(s.*f.isConst == 0); },
               [=](mTStandartDeduct& s) { s.*f.isConst = group.byMonth->isChecked() ? 0 : 1; });
        b.Number(group.count, f.count);
        for (size_t m = 0; m < 12; ++m) {
            auto* edit = static_cast<TMaskedEdit*>(group.months->Cell(static_cast<int>(m) + 1));
            b.Bind([=](const mTStandartDeduct& s) { binding::setNumber(edit, (s.*f.byMonth)[m]); },
                   [=](mTStandartDeduct& s) { (s.*f.byMonth)[m] = binding::number(edit); });
        }
    }
    b.Check(chbHasMonthly_, &mTStandartDeduct::HasMonthly);
    for (size_t m = 0; m < 12; ++m) {
        TMaskedEdit* income = meMonthIncome_[m];
        TMaskedEdit* expense = meMonthExpense_[m];
        QCheckBox* flag = chbMonthFlag_[m];
        b.Bind([=](const mTStandartDeduct& s) { binding::setAmount(income, s.MonthIncome[m]); },
               [=](mTStandartDeduct& s) { binding::amount(income, s.MonthIncome[m]); });
        b.Bind([=](const mTStandartDeduct& s) { binding::setAmount(expense, s.MonthExpense[m]); },
               [=](mTStandartDeduct& s) { binding::amount(expense, s.MonthExpense[m]); });
        // A ticked month counts for the deductions; the flag byte keeps any
        // other non-zero value it was loaded with.
        b.Bind([=](const mTStandartDeduct& s) {
                   flag->setChecked(s.MonthFlags[m] != 0);
                   flag->setProperty(kLoadedMonthValue, s.MonthFlags[m]);
               },
               [=](mTStandartDeduct& s) {
                   const int loaded = flag->property(kLoadedMonthValue).toInt();
                   s.MonthFlags[m] = flag->isChecked() ? static_cast<uint8_t>(loaded != 0 ? loaded : 1) : 0;
               });
    }
}

void TfrDeductSocial::bindSocial() {
    auto& b = social_;
    b.Check(chbSocialGranted_, &mTSocialDeduct::Granted);
    b.Amount(meCharity_, &mTSocialDeduct::Charity);
    b.Amount(meSelfEducation_, &mTSocialDeduct::SelfEducation);
    b.Amount(meMedical_, &mTSocialDeduct::Medical);
    b.Amount(meExpensiveMedical_, &mTSocialDeduct::ExpensiveMedical);
    b.Amount(meInsurance_, &mTSocialDeduct::VoluntaryInsurance);
    b.Amount(meAdditional_, &mTSocialDeduct::AdditionalContributions);
}

void TfrDeductSocial::saveInto(mTDeclaration& d) const {
    standard_.SaveTo(*d.Standard);
    social_.SaveTo(*d.Social);
}

void TfrDeductSocial::SaveData() { saveInto(Declaration()); }

void TfrDeductSocial::updateView() {
    mTStandartDeduct shown(*Declaration().Standard);
    standard_.SaveTo(shown);
    const TStandardView view = StandardView(shown);
    standardBody_->setEnabled(view.enabled);
    codeByMonth_->setVisible(view.codeByMonth);
    statusByMonth_->setVisible(view.statusByMonth);
    children_[0].months->setVisible(view.childrenByMonth);
    children_[0].count->setEnabled(!view.childrenByMonth);
    children_[1].months->setVisible(view.thirdByMonth);
    children_[1].count->setEnabled(!view.thirdByMonth);
    children_[2].months->setVisible(view.disabledByMonth);
    children_[2].count->setEnabled(!view.disabledByMonth);
    monthlyTable_->setVisible(view.monthlyIncome);
    socialBody_->setEnabled(chbSocialGranted_->isChecked());
}

void TfrDeductSocial::changed() {
    if (!built_)
        return;
    updateView();
    mTDeclaration copy(Declaration());
    saveInto(copy);
    const TDeductLiveResult result = ComputeDeductLiveResult(copy);
    liveResult_->Show(TaxResultText(result), StandardSocialResultText(result));
}

void TfrDeductSocial::FocusError(uint16_t code) {
    // 1: the social deductions claimed without data; 2: standard deductions
    // at several employers at once.
    if (code == 1) {
        scroll_->ensureWidgetVisible(gbSocial_);
        chbSocialGranted_->setFocus();
    } else if (code == 2) {
        scroll_->ensureWidgetVisible(gbStandard_);
        chbStandardGranted_->setFocus();
    }
}

void TfrDeductSocial::AddPens() {
    mTPens contract;
    const bool ok = pensEditor_ ? pensEditor_(contract) : [&] {
        TfmPens dialog(this, contract);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        contract = dialog.Contract();
        return true;
    }();
    if (!ok)
        return;
    pensions_->Append(std::move(contract));
    SendDeclChanged();
    changed();
}

void TfrDeductSocial::EditPens() {
    const QModelIndex current = lvPens_->currentIndex();
    if (!current.isValid())
        return;
    mTPens contract(pensions_->Record(current.row()));
    const bool ok = pensEditor_ ? pensEditor_(contract) : [&] {
        TfmPens dialog(this, contract);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        contract = dialog.Contract();
        return true;
    }();
    if (!ok)
        return;
    pensions_->Replace(current.row(), std::move(contract));
    SendDeclChanged();
    changed();
}

void TfrDeductSocial::DeletePens() {
    const QModelIndex current = lvPens_->currentIndex();
    if (!current.isValid() || !Services().Confirm(QStringLiteral("Удалить выбранный договор?")))
        return;
    pensions_->Remove(current.row());
    SendDeclChanged();
    changed();
}

void TfrDeductSocial::AddChildEducation() {
    Currency amount;
    const bool ok = educationEditor_ ? educationEditor_(amount) : [&] {
        TfmChildEducation dialog(this, amount);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        amount = dialog.Amount();
        return true;
    }();
    if (!ok)
        return;
    education_->Append(amount);
    SendDeclChanged();
    changed();
}

void TfrDeductSocial::EditChildEducation() {
    const QModelIndex current = lvChildEducation_->currentIndex();
    if (!current.isValid())
        return;
    Currency amount = education_->Record(current.row());
    const bool ok = educationEditor_ ? educationEditor_(amount) : [&] {
        TfmChildEducation dialog(this, amount);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        amount = dialog.Amount();
        return true;
    }();
    if (!ok)
        return;
    education_->Replace(current.row(), amount);
    SendDeclChanged();
    changed();
}

void TfrDeductSocial::DeleteChildEducation() {
    const QModelIndex current = lvChildEducation_->currentIndex();
    if (!current.isValid() || !Services().Confirm(QStringLiteral("Удалить выбранную сумму?")))
        return;
    education_->Remove(current.row());
    SendDeclChanged();
    changed();
}

} // namespace velmar
