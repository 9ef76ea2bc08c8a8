// Importing an employer's file of 3,000 income certificates (twelve months of
// salary each) and picking the taxpayer's one out of it: read, check against
// the schema's limits, and carry into the return. Goal: under 0.5 s.
#include "dicts/IncomeDict.h"
#include "import/Ndfl2Import.h"
#include "platform/CodePage.h"

#include <benchmark/benchmark.h>

using namespace velmar;

namespace {

// The file as an accountant's program writes it, in Windows-1251.
std::string makeFile(int certificates, int taxpayerAt) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                      "<Файл ИдФайл=\"NO_NDFL2_7701_7701_7701234567770101001_20160215_bench\" ВерсПрог=\"1.0\" "
                      "ВерсФорм=\"5.04\"><СвРекв ОКТМО=\"45379000\" ОтчетГод=\"2015\" ПризнакФ=\"1\">"
                      "<СвЮЛ ИННЮЛ=\"7701234567\" КПП=\"770101001\"/></СвРекв>\r\n";
    for (int n = 0; n < certificates; ++n) {
        const bool taxpayer = n == taxpayerAt;
        const std::string inn = taxpayer ? "771234567859" : std::to_string(500000000000LL + n);
        xml += "<Документ КНД=\"1151078\" ДатаДок=\"15.02.2016\" НомСпр=\"" + std::to_string(n + 1)
               + "\" ОтчетГод=\"2015\" Признак=\"1\" НомКорр=\"00\" КодНО=\"7701\">"
                 "<Подписант ПрПодп=\"1\"><ФИО Фамилия=\"Сидорова\" Имя=\"Анна\"/></Подписант>"
                 "<СвНА ОКТМО=\"45379000\"><СвНАЮЛ НаимОрг=\"ООО &quot;Ромашка&quot;\" ИННЮЛ=\"7701234567\" "
                 "КПП=\"770101001\"/></СвНА>"
                 "<ПолучДох ИННФЛ=\"" + inn + "\" Статус=\"1\" ДатаРожд=\"12.04.1980\" Гражд=\"643\">"
                 "<ФИО Фамилия=\"" + std::string(taxpayer ? "Иванов" : "Петров") + "\" Имя=\"Иван\" Отчество=\"Иванович\"/>"
                 "<УдЛичнФЛ КодУдЛичн=\"21\" СерНомДок=\"45 08 123456\"/>"
                 "<АдрМЖРФ Индекс=\"117342\" КодРегион=\"77\" Улица=\"Бутлерова\" Дом=\"17\" Кварт=\"5\"/></ПолучДох>"
                 "<СведДох Ставка=\"13\"><ДохВыч>";
        for (int m = 1; m <= 12; ++m)
            xml += std::string("<СвСумДох Месяц=\"") + (m < 10 ? "0" : "") + std::to_string(m)
                   + "\" КодДоход=\"2000\" СумДоход=\"50000.00\"/>";
        xml += "</ДохВыч><НалВычССИ><ПредВычССИ КодВычет=\"114\" СумВычет=\"7000.00\"/></НалВычССИ>"
               "<СумИтНалПер СумДохОбщ=\"600000.00\" НалБаза=\"593000.00\" НалИсчисл=\"77090\" АвансПлатФикс=\"0\" "
               "НалУдерж=\"77090\" НалПеречисл=\"77090\" НалУдержЛиш=\"0\" НалНеУдерж=\"0\"/></СведДох></Документ>\r\n";
    }
    return *utf8ToCp1251(xml + "</Файл>\r\n");
}

void BM_Ndfl2ImportPickTaxpayer(benchmark::State& state) {
    const int certificates = static_cast<int>(state.range(0));
    const std::string file = makeFile(certificates, certificates / 2);
    const IncomeDict dict = IncomeDict::loadBuiltIn();
    mTDeclaration into;
    into.Person->Surname = "Иванов";
    into.Person->INN = "771234567859";
    for (auto _ : state) {
        const Ndfl2File read = readNdfl2(file, "NO_NDFL2_bench.xml");
        const auto plan = planNdfl2Import({read}, &into, dict);
        benchmark::DoNotOptimize(plan.finish()->Sources13.Count());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}

} // namespace

BENCHMARK(BM_Ndfl2ImportPickTaxpayer)->Arg(3000)->Unit(benchmark::kMillisecond);
