// The foreign-income page: a receipt entered from the dialogs with the rates
// of the shipped file, what it stores and what the computation makes of it;
// rates that the file lacks; the deduction rules on the rouble income; the
// page check; a stored return kept byte for byte.
#include "GuiTestSupport.h"
#include "PageTestSupport.h"
#include "compute/SvodJson.h"
#include "compute/SvodSum.h"
#include "dicts/CurrencyRates.h"
#include "model/DeclClasses.h"
#include "model/Json.h"
#include "pages/CurrencyRules.h"
#include "pages/Formats.h"
#include "pages/FrameCurrency.h"
#include "pages/InputCurrencyCode.h"
#include "pages/InputCurrencySourseIncome.h"
#include "pages/InputIncomeCode.h"
#include "pages/MaskedEdit.h"

#include <QCheckBox>
#include "pages/DateEdit.h"
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

using namespace velmar;

namespace {

const CurrencyRates& shippedRates() {
    static const CurrencyRates rates = loadCurrencyRates(std::string(VELMAR_DATA_DIR) + "/CurrencyRates.xml");
    return rates;
}

struct Fixture : test::PageFixture<TfrCurrency> {
    Fixture() {
        slot->SetIncomeKinds(kIncomeCurrency);
        services.rates = &shippedRates();
    }
    QLabel* panel(const char* name) const { return find<QLabel>(name); }
    TDateEdit* date(const char* name) const { return find<TDateEdit>(name); }
    QCheckBox* autoBox() const { return find<QCheckBox>("chbAutoExchange"); }
};

// A receipt as the page would have stored it, with rouble amounts of the exact conversion.
mTCurrencyIncome receipt(const char* source, const char* currency, int64_t rateUnits, int32_t units,
                         int64_t amountKopecks, int32_t incomeCode) {
    mTCurrencyIncome r;
    r.SourceName = source;
    r.CountryCode = "840";
    r.CurrencyCode = currency;
    r.CurrencyName = "Доллар США";
    r.IncomeDate = *encodeDate(2015, 6, 15);
    r.TaxPaymentDate = *encodeDate(2015, 6, 16);
    r.IncomeDateRate = Currency::fromUnits(rateUnits);
    r.IncomeDateUnits = units;
    r.TaxDateRate = Currency::fromUnits(rateUnits);
    r.TaxDateUnits = units;
    r.IncomeCode = incomeCode;
    r.IncomeCodeRate = 13;
    r.IncomeCodeName = "Доход";
    r.SetIncomeInCurrency(Currency::fromKopecks(amountKopecks));
    r.SetTaxInCurrency(Currency::fromKopecks(amountKopecks / 10));
    return r;
}

} // namespace

class CurrencyPageTest : public QObject {
    Q_OBJECT
private slots:
    void init() { SetFormatSettings(TFormatSettings{}); }

    // 10 USD of dividends on 31.12.2015 with 1 USD withheld abroad: the rates
    // come from the shipped file, the rouble amounts from the exact
    // conversion, and the computation of the saved return agrees with the
    // computation of the same return read back from JSON.
    void foreignDividendAtTheShippedRate() {
        Fixture f;
        f.build();
        test::whenShown<TfmInputCurrencySourseIncome>([](TfmInputCurrencySourseIncome& d) {
            d.meSourceName()->setText(QStringLiteral("Interactive Brokers LLC"));
            d.meCountryCode()->setText(QStringLiteral("840"));
            d.Confirm();
        });
        f.page->AddSource();
        QCOMPARE(f.slot->CurrencyIncomes.Count(), size_t(1));
        QCOMPARE(f.page->ShownRecord(), 0);
        QVERIFY(f.changes.counted > 0);

        test::whenShown<TfmInputIncomeCode>([](TfmInputIncomeCode& d) {
            test::chooseRow(d, QStringLiteral("1010"));
            d.Confirm();
        });
        f.page->ChooseIncomeCode();
        QCOMPARE(f.panel("pnlIncomeCod")->text(), QStringLiteral("1010"));

        f.date("dtIncomeGetDate")->setDate(QDate(2015, 12, 31));
        f.date("dtSubtractDate")->setDate(QDate(2015, 12, 31));
        test::FakeDirectory currencies(TCodeChoice{QStringLiteral("840"), QStringLiteral("Доллар США")});
        f.services.currencies = &currencies;
        f.page->ChooseCurrency();
        QCOMPARE(currencies.shownWith, QStringList{QString()});
        QCOMPARE(f.edit("meCurrencyCode")->text(), QStringLiteral("840"));
        QCOMPARE(f.edit("meCurrencyName")->text(), QStringLiteral("Доллар США"));
        QVERIFY(!f.edit("meCurrencyName")->isEnabled());
        QVERIFY(f.autoBox()->isEnabled() && f.autoBox()->isChecked());
        QCOMPARE(f.edit("meCurrencyExchange")->text(), QStringLiteral("72,8827"));
        QCOMPARE(f.edit("meCurrencyUnits")->text(), QStringLiteral("1"));
        QCOMPARE(f.edit("meCurrencyExchange2")->text(), QStringLiteral("72,8827"));
        QVERIFY(!f.edit("meCurrencyExchange")->isEnabled());

        f.edit("meIncomeCurrencySum")->setText(QStringLiteral("10"));
        f.edit("meTaxCurrencySum")->setText(QStringLiteral("1"));
        QCOMPARE(f.panel("pnlIncomeRublSum")->text(), QStringLiteral("728,83"));
        QCOMPARE(f.panel("pnlTaxRoubleSum")->text(), QStringLiteral("72,88"));

        f.page->SaveData();
        const mTCurrencyIncome& saved = f.slot->CurrencyIncomes.Item(0);
        QCOMPARE(saved.SourceName, std::string("Interactive Brokers LLC"));
        QCOMPARE(saved.IncomeCode, 1010);
        QCOMPARE(saved.IncomeDateRate, Currency::fromUnits(728827));
        QCOMPARE(saved.TaxDateRate, Currency::fromUnits(728827));
        QCOMPARE(saved.IncomeDateUnits, 1);
        QCOMPARE(saved.AutoExchange, uint8_t(1));
        QCOMPARE(saved.IncomeInCurrency, Currency::fromRoubles(10));
        QCOMPARE(saved.IncomeInRoubles, Currency::fromKopecks(72883));
        QCOMPARE(saved.TaxInRoubles, Currency::fromKopecks(7288));
        QCOMPARE(DateToText(saved.IncomeDate), QStringLiteral("31.12.2015"));
        QCOMPARE(DateToText(saved.TaxPaymentDate), QStringLiteral("31.12.2015"));
        QCOMPARE(f.page->CheckData(), uint16_t(0));

        mTDeclaration direct(*f.slot);
        kTSvodSum directSvod;
        const bool directResult = directSvod.Compute(direct);
        const std::unique_ptr<mTDeclaration> fromJson = DeclarationFromJsonText(DeclarationToJson(*f.slot).dump());
        kTSvodSum jsonSvod;
        const bool jsonResult = jsonSvod.Compute(*fromJson);
        QCOMPARE(SvodSumToJson(jsonSvod, jsonResult).dump(), SvodSumToJson(directSvod, directResult).dump());
        std::vector<DohodCur> lines;
        for (const kTSvodSumPrilB* sheet : {&directSvod.PrilB13, &directSvod.PrilB9, &directSvod.PrilB35})
            lines.insert(lines.end(), sheet->Lines.begin(), sheet->Lines.end());
        QCOMPARE(lines.size(), size_t(1));
        QCOMPARE(lines[0].IncomeInRoubles, Currency::fromKopecks(72883));
        QCOMPARE(lines[0].TaxInRoubles, Currency::fromKopecks(7288));
        QCOMPARE(lines[0].IncomeRateText, std::string("72.8827"));

        // Saved as a file, the command line computes what the same return
        // written as JSON gives.
        QTemporaryDir dir;
        const QString savedFile = dir.filePath(QStringLiteral("dividend.vx5"));
        f.slot->SaveToFile(savedFile.toStdString());
        QFile json(dir.filePath(QStringLiteral("dividend.json")));
        QVERIFY(json.open(QIODevice::WriteOnly));
        json.write(QByteArray::fromStdString(DeclarationToJson(*f.slot).dump()));
        json.close();
        const QByteArray fromCli = test::cliCompute(savedFile);
        QVERIFY2(fromCli.contains("728.83"), fromCli.constData());
        QCOMPARE(fromCli, test::cliCompute(json.fileName()));
    }

    // A currency the file does not list: its name and its rates are typed.
    // A rate typed or taken for one date never stays silently after the date
    // or the currency changes.
    void ratesTheFileLacksAreTyped() {
        Fixture f;
        const CurrencyRates gapped = parseCurrencyRates(
            "<r><c Code=\"156\" Name=\"Китайский юань\"><x Date=\"10.01.2015\" Rate=\"90,6167\" Quantity=\"10\"/>"
            "<x Date=\"13.01.2015\"/></c></r>",
            "test");
        f.services.rates = &gapped;
        f.slot->CurrencyIncomes.Append(mTCurrencyIncome());
        f.build();
        f.page->SelectFirstRecord();
        f.date("dtIncomeGetDate")->setDate(QDate(2015, 1, 12));
        f.edit("meCurrencyCode")->setText(QStringLiteral("156"));
        QVERIFY(!f.autoBox()->isChecked()); // a new record's box is off until the user checks it
        QVERIFY(f.autoBox()->isEnabled());
        QCOMPARE(f.edit("meCurrencyExchange")->text(), QString());
        f.autoBox()->click();
        QCOMPARE(f.edit("meCurrencyExchange")->text(), QStringLiteral("90,6167"));
        QCOMPARE(f.edit("meCurrencyUnits")->text(), QStringLiteral("10"));

        // The file has no rate from 13.01.2015: the box goes off and the old rate goes.
        f.date("dtIncomeGetDate")->setDate(QDate(2015, 1, 14));
        QVERIFY(!f.autoBox()->isEnabled());
        QVERIFY(!f.autoBox()->isChecked());
        QCOMPARE(f.edit("meCurrencyExchange")->text(), QString());
        QCOMPARE(f.edit("meCurrencyUnits")->text(), QString());
        QVERIFY(f.edit("meCurrencyExchange")->isEnabled());
        // Four decimals can be typed.
        QTest::keyClicks(f.edit("meCurrencyExchange"), QStringLiteral("91,12345"));
        QCOMPARE(f.edit("meCurrencyExchange")->text(), QStringLiteral("91,1234"));
        f.edit("meCurrencyUnits")->setText(QStringLiteral("10"));
        f.edit("meIncomeCurrencySum")->setEnabled(true);
        f.edit("meIncomeCurrencySum")->setText(QStringLiteral("1000"));
        QCOMPARE(f.panel("pnlIncomeRublSum")->text(), QStringLiteral("9112,34"));
        f.page->SaveData();
        // Roubles beyond what an amount holds are shown as refused; the record
        // keeps the amounts it had, which agree with each other.
        f.edit("meCurrencyExchange")->setText(QStringLiteral("9999,9999"));
        f.edit("meCurrencyUnits")->setText(QStringLiteral("1"));
        f.edit("meIncomeCurrencySum")->setText(QStringLiteral("999999999999"));
        QCOMPARE(f.panel("pnlIncomeRublSum")->text(), QString::fromUtf8(kRoublesTooLarge));
        QCOMPARE(f.panel("pnlIncomeRublSum")->toolTip(), QString::fromUtf8(kRoublesTooLargeTip));
        f.page->SaveData();
        QCOMPARE(f.slot->CurrencyIncomes.Item(0).IncomeInCurrency, Currency::fromRoubles(1000));
        QCOMPARE(f.slot->CurrencyIncomes.Item(0).IncomeInRoubles, Currency::fromKopecks(911234));
        f.edit("meCurrencyExchange")->setText(QStringLiteral("91,1234"));
        f.edit("meCurrencyUnits")->setText(QStringLiteral("10"));
        f.edit("meIncomeCurrencySum")->setText(QStringLiteral("1000"));
        QCOMPARE(f.panel("pnlIncomeRublSum")->toolTip(), QString());

        // Another day or another currency: the typed rate is no longer the day's rate.
        f.date("dtIncomeGetDate")->setDate(QDate(2015, 1, 15));
        QCOMPARE(f.edit("meCurrencyExchange")->text(), QString());
        QCOMPARE(f.panel("pnlIncomeRublSum")->text(), QStringLiteral("0"));
        f.edit("meCurrencyExchange")->setText(QStringLiteral("91"));
        f.edit("meCurrencyUnits")->setText(QStringLiteral("10"));
        f.edit("meCurrencyCode")->setText(QStringLiteral("999"));
        QCOMPARE(f.edit("meCurrencyName")->text(), QString());
        QVERIFY(f.edit("meCurrencyName")->isEnabled());
        QCOMPARE(f.edit("meCurrencyExchange")->text(), QString());
        f.page->SaveData();
        QCOMPARE(f.slot->CurrencyIncomes.Item(0).IncomeDateRate, Currency());
        f.slot->CurrencyIncomes.Item(0).IncomeCode = 1010;
        f.services.checkAnswers = {kCheckFix};
        QCOMPARE(f.page->CheckData(), uint16_t(1));
        QCOMPARE(f.services.checks.back().message, QStringLiteral("По данному источнику выплаты не указан курс валюты"));
    }

    // Without the rates file nothing is looked up: every rate is typed.
    void withoutTheRatesFile() {
        Fixture f;
        f.services.rates = nullptr;
        f.slot->CurrencyIncomes.Append(mTCurrencyIncome());
        f.build();
        f.page->SelectFirstRecord();
        f.edit("meCurrencyCode")->setText(QStringLiteral("840"));
        QVERIFY(!f.autoBox()->isEnabled());
        QVERIFY(f.edit("meCurrencyName")->isEnabled());
        QVERIFY(f.edit("meCurrencyExchange")->isEnabled());
    }

    // A gift (2720) carries deduction 501: the amount is the rouble income,
    // capped at 4000, and follows the income as it changes.
    void deductionFollowsTheRoubleIncome() {
        Fixture f;
        mTCurrencyIncome gift = receipt("Friend", "840", 600000, 1, 0, 2720);
        gift.DeductionCode = 501;
        f.slot->CurrencyIncomes.Append(gift);
        f.build();
        f.page->SelectFirstRecord();
        QVERIFY(f.find<QPushButton>("bnSubtractCode")->isEnabled());
        QVERIFY(f.edit("meSubtractSum")->isVisibleTo(f.page.get()));
        f.edit("meIncomeCurrencySum")->setText(QStringLiteral("10"));
        QCOMPARE(f.panel("pnlIncomeRublSum")->text(), QStringLiteral("600"));
        QCOMPARE(f.edit("meSubtractSum")->text(), QStringLiteral("600"));
        f.edit("meIncomeCurrencySum")->setText(QStringLiteral("100"));
        QCOMPARE(f.edit("meSubtractSum")->text(), QStringLiteral("4000"));
        f.edit("meSubtractSum")->setText(QStringLiteral("5000"));
        QCOMPARE(f.edit("meSubtractSum")->text(), QStringLiteral("4000"));

        // Choosing another income code clears the deduction.
        test::whenShown<TfmInputIncomeCode>([](TfmInputIncomeCode& d) {
            test::chooseRow(d, QStringLiteral("1010"));
            d.Confirm();
        });
        f.page->ChooseIncomeCode();
        QCOMPARE(f.panel("pnlSubtractCod")->text(), QString());
        QVERIFY(!f.find<QPushButton>("bnSubtractCode")->isEnabled());
        f.page->SaveData();
        QCOMPARE(f.slot->CurrencyIncomes.Item(0).DeductionCode, 0);
        QCOMPARE(f.slot->CurrencyIncomes.Item(0).DeductionAmount, Currency());
        QCOMPARE(f.slot->CurrencyIncomes.Item(0).IncomeCodeRate, 14);
    }

    void checkDataNamesTheRecord_data() {
        QTest::addColumn<int>("broken");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("result");
        QTest::newRow("currency, fix") << 0 << int(kCheckFix) << "По данному источнику выплаты не указан код валюты" << 2;
        QTest::newRow("rate, skip") << 1 << int(kCheckSkip) << "По данному источнику выплаты не указан курс валюты" << 0;
        QTest::newRow("income code, fix") << 2 << int(kCheckFix) << "По данному источнику выплаты не указан код дохода" << 2;
        QTest::newRow("deduction, skip all") << 3 << int(kCheckSkipAll)
                                             << "По данному источнику выплаты не указана сумма вычета" << 0;
    }
    void checkDataNamesTheRecord() {
        QFETCH(int, broken);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(int, result);
        Fixture f;
        f.slot->CurrencyIncomes.Append(receipt("A", "840", 600000, 1, 1000, 1010));
        mTCurrencyIncome bad = receipt("B", "840", 600000, 1, 1000, 2010);
        switch (broken) {
        case 0: bad.CurrencyCode.clear(); break;
        case 1: bad.IncomeDateUnits = 0; break;
        case 2: bad.IncomeCode = 0; break;
        default: bad.DeductionCode = 403; break;
        }
        f.slot->CurrencyIncomes.Append(bad);
        f.slot->CurrencyIncomes.Append(receipt("C", "", 0, 0, 0, 0)); // never reached
        f.build();
        f.services.checkAnswers = {answer};
        QCOMPARE(int(f.page->CheckData()), result);
        QCOMPARE(f.services.checks.size(), size_t(1));
        QCOMPARE(f.services.checks[0].section, QStringLiteral("Доходы в валюте"));
        QCOMPARE(f.services.checks[0].message, message);
    }

    // Visiting every record and saving changes no byte of the stored return.
    void visitKeepsEveryByte() {
        Fixture f;
        f.slot->CurrencyIncomes.Append(receipt("Broker", "840", 560000, 1, 123456, 1010));
        mTCurrencyIncome gift = receipt("Уважаемый даритель", "978", 906167, 10, 99999, 2720);
        gift.DeductionCode = 501;
        gift.DeductionPercent = 0;
        gift.DeductionAmount = Currency::fromRoubles(4000);
        gift.AutoExchange = 1;
        gift.TaxPaymentDate = *encodeDate(2017, 3, 1);
        f.slot->CurrencyIncomes.Append(gift);
        mTCurrencyIncome odd = receipt("Old", "999", 12345, 100, 5000, 1530);
        odd.IncomeDate = *encodeDate(2013, 5, 5); // outside the picker's range: kept as stored
        odd.DeductionCode = 201;
        odd.CurrencyName = "Старая валюта";
        f.slot->CurrencyIncomes.Append(odd);
        const QByteArray before = test::savedBytes(*f.slot);
        f.build();
        for (int position : {1, 2, 3, 1})
            QVERIFY(f.page->FocusRecord(position));
        f.page->SaveData();
        QCOMPARE(test::savedBytes(*f.slot), before);
        QCOMPARE(f.changes.counted, 0);
    }

    // The whole-return check names a record by its position.
    void focusErrorSelectsTheRecord() {
        Fixture f;
        for (const char* name : {"A", "B", "C"})
            f.slot->CurrencyIncomes.Append(receipt(name, "840", 600000, 1, 1000, 1010));
        f.build();
        f.window.show();
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        f.page->FocusError(3);
        QCOMPARE(f.page->RecordView()->currentIndex().row(), 2);
        QCOMPARE(f.page->ShownRecord(), 2);
        QVERIFY(f.page->RecordView()->hasFocus());
    }

    // The whole-return check's empty date is focused in its field on its record.
    void focusErrorGoesToAMissingDate() {
        Fixture f;
        f.slot->CurrencyIncomes.Append(receipt("A", "840", 600000, 1, 1000, 1010));
        mTCurrencyIncome noPaymentDate = receipt("B", "840", 600000, 1, 1000, 1010);
        noPaymentDate.TaxPaymentDate = TDateTime{};
        f.slot->CurrencyIncomes.Append(noPaymentDate);
        mTCurrencyIncome noIncomeDate = receipt("C", "840", 600000, 1, 1000, 1010);
        noIncomeDate.IncomeDate = TDateTime{};
        f.slot->CurrencyIncomes.Append(noIncomeDate);
        f.build();
        f.window.show();
        f.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        const struct {
            int position;
            const char* field;
        } table[] = {{3, "dtIncomeGetDate"}, {2, "dtSubtractDate"}};
        for (const auto& row : table) {
            f.page->FocusError(static_cast<uint16_t>(row.position));
            QCOMPARE(f.page->ShownRecord(), row.position - 1);
            QVERIFY2(f.date(row.field)->hasFocus(), row.field);
            QCOMPARE(f.date(row.field)->text(), QString());
        }
        f.page->FocusError(1); // nothing missing: the list
        QVERIFY(f.page->RecordView()->hasFocus());
    }

    // Each payment is a row of its own with its date, currency and amount;
    // "Повторить" starts the next payment of the same payer, and its tax
    // payment date goes along with its income date until given its own.
    void paymentsListedAndRepeated() {
        Fixture f;
        f.slot->CurrencyIncomes.Append(receipt("Broker", "840", 600000, 1, 1000, 1010));
        f.build();
        f.page->FocusRecord(1);
        QAbstractItemModel* rows = f.page->RecordView()->model();
        const auto row = [rows](int r) {
            QStringList texts;
            for (int column = 0; column < rows->columnCount(); ++column)
                texts << rows->index(r, column).data().toString();
            return texts;
        };
        QCOMPARE(rows->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Дата"));
        QCOMPARE(row(0), (QStringList{"Broker", "15.06.2015", "840", "10"}));

        f.page->RepeatSource();
        QVERIFY(f.changes.counted > 0);
        QCOMPARE(f.slot->CurrencyIncomes.Count(), size_t(2));
        QCOMPARE(f.page->ShownRecord(), 1);
        QCOMPARE(row(1), (QStringList{"Broker", "", "840", "0"}));
        QCOMPARE(f.date("dtIncomeGetDate")->text(), QString());
        QCOMPARE(f.date("dtSubtractDate")->text(), QString());
        QCOMPARE(f.panel("pnlIncomeCod")->text(), QStringLiteral("1010"));

        f.date("dtIncomeGetDate")->setDate(QDate(2015, 7, 1));
        QCOMPARE(f.date("dtSubtractDate")->date(), QDate(2015, 7, 1));
        QCOMPARE(row(1).at(1), QStringLiteral("01.07.2015"));
        f.date("dtSubtractDate")->setDate(QDate(2015, 7, 3));
        f.date("dtIncomeGetDate")->setDate(QDate(2015, 7, 2));
        QCOMPARE(f.date("dtSubtractDate")->date(), QDate(2015, 7, 3));
        f.edit("meIncomeCurrencySum")->setText(QStringLiteral("12,5"));
        QCOMPARE(row(1).at(3), QStringLiteral("12,5"));

        f.page->SaveData();
        const mTCurrencyIncome& first = f.slot->CurrencyIncomes.Item(0);
        const mTCurrencyIncome& next = f.slot->CurrencyIncomes.Item(1);
        QCOMPARE(next.SourceName, first.SourceName);
        QCOMPARE(next.CountryCode, first.CountryCode);
        QCOMPARE(next.IncomeCode, first.IncomeCode);
        QCOMPARE(next.CurrencyCode, first.CurrencyCode);
        QCOMPARE(next.IncomeDate, *encodeDate(2015, 7, 2));
        QCOMPARE(next.TaxPaymentDate, *encodeDate(2015, 7, 3));
        QCOMPARE(next.IncomeInCurrency, Currency::fromKopecks(1250));
        QCOMPARE(first.IncomeDate, *encodeDate(2015, 6, 15)); // the repeated payment is untouched
    }

    // A payer needs a country; adding, editing and deleting each mark the return changed.
    void listCommands() {
        Fixture f;
        f.build();
        test::whenShown<TfmInputCurrencySourseIncome>([&f](TfmInputCurrencySourseIncome& d) {
            d.meSourceName()->setText(QStringLiteral("Payer"));
            d.Confirm();
            QVERIFY(d.isVisible()); // refused: no country
            d.meCountryCode()->setText(QStringLiteral("276"));
            d.Confirm();
        });
        f.page->AddSource();
        QCOMPARE(f.services.checks.size(), size_t(1));
        QCOMPARE(f.services.checks[0].section, QStringLiteral("Источник дохода"));
        QCOMPARE(f.services.checks[0].message, QStringLiteral("Не выбран код страны"));
        QVERIFY(!f.services.checks[0].skipEnabled && !f.services.checks[0].skipAllEnabled);
        QCOMPARE(f.slot->CurrencyIncomes.Item(0).CountryCode, std::string("276"));
        int counted = f.changes.counted;

        test::whenShown<TfmInputCurrencySourseIncome>([](TfmInputCurrencySourseIncome& d) {
            QCOMPARE(d.SourceName(), QStringLiteral("Payer"));
            d.meSourceName()->setText(QStringLiteral("Payer GmbH"));
            d.Confirm();
        });
        f.page->EditSource();
        QVERIFY(f.changes.counted > counted);
        QCOMPARE(f.slot->CurrencyIncomes.Item(0).SourceName, std::string("Payer GmbH"));
        QCOMPARE(f.page->RecordView()->model()->index(0, 0).data().toString(), QStringLiteral("Payer GmbH"));

        // A cancelled dialog changes nothing.
        counted = f.changes.counted;
        test::whenShown<TfmInputCurrencySourseIncome>([](TfmInputCurrencySourseIncome& d) { d.reject(); });
        f.page->AddSource();
        QCOMPARE(f.changes.counted, counted);
        QCOMPARE(f.slot->CurrencyIncomes.Count(), size_t(1));

        f.page->DeleteSource();
        QVERIFY(f.changes.counted > counted);
        QCOMPARE(f.slot->CurrencyIncomes.Count(), size_t(0));
        QCOMPARE(f.page->ShownRecord(), -1);
        QVERIFY(!f.find<QWidget>("pnlDetails")->isEnabled());
    }
};

QTEST_MAIN(CurrencyPageTest)
#include "CurrencyPageTest.moc"
