#include "app/Dictionaries.h"

#include "dicts/DictError.h"
#include "dicts/InspectionNumbers.h"
#include "dicts/Oksm.h"
#include "dicts/Okved.h"
#include "dicts/CurrencyRates.h"
#include "pages/ImputGrazhd.h"
#include "pages/InputInspectionNumber.h"
#include "platform/qt/ProgramFolder.h"

namespace velmar {

QString InspectionDirectoryProblem(const QString& detail) {
    QString text = QStringLiteral("Поменяйте язык и региональные стандарты ОС на русские. "
                                  "Если это не поможет, напишите в службу поддержки программы: ") +
                   QLatin1String(kSupportEmail) + QLatin1Char('.');
    if (!detail.isEmpty())
        text += QStringLiteral("\n\n") + detail;
    text += QStringLiteral("\n\nПрограмма продолжит работу без справочника инспекций.");
    return text;
}

QString ImportedInspectionDirectoryProblem(const QString& path, const QString& detail) {
    return QStringLiteral("Справочник инспекций \"%1\", загруженный из файла soun1.dbf, поврежден и не прочитан: %2. "
                          "Загрузите справочник заново или удалите этот файл.")
        .arg(path, detail);
}

std::unique_ptr<TCodeDirectory> ImportInspectionDirectory(QWidget* parent, const DictionaryFolders& folders,
                                                          QStringList& problems) {
    {
        TfmLoadSoun import(parent, importedInspectionDirectoryPath(folders), ProgramFolder());
        import.exec();
    }
    const auto path = locateDictionary(folders, kInspectionNumbersFile);
    if (!path)
        return nullptr;
    try {
        return std::make_unique<TInspectionNumberDirectory>(loadInspectionDirectory(*path),
                                                            importedInspectionDirectoryPath(folders), ProgramFolder());
    } catch (const DictError& e) {
        problems << InspectionDirectoryProblem(QString::fromStdString(e.what()));
        return nullptr;
    }
}

TLoadedDictionaries LoadDictionaries(const DictionaryFolders& folders, TFormOKVED::ShortCodeQuestion askShortOkved) {
    TLoadedDictionaries result;
    if (auto path = locateDictionary(folders, kInspectionNumbersFile)) {
        // The classifier import writes to the user's data folder, which
        // start-up searches first. A damaged file there is the import's, not
        // the system's language: it is named as such, and the directory that
        // came with the program is read in its place.
        const std::filesystem::path imported = importedInspectionDirectoryPath(folders);
        if (!folders.userFolder.empty() && *path == imported) {
            try {
                result.inspections = std::make_unique<TInspectionNumberDirectory>(loadInspectionDirectory(*path),
                                                                                  imported, ProgramFolder());
            } catch (const DictError& e) {
                result.problems << ImportedInspectionDirectoryProblem(QString::fromStdString(path->string()),
                                                                      QString::fromStdString(e.what()));
            }
            DictionaryFolders shipped = folders;
            shipped.userFolder.clear();
            path = result.inspections ? std::nullopt : locateDictionary(shipped, kInspectionNumbersFile);
        }
        if (path) {
            try {
                result.inspections = std::make_unique<TInspectionNumberDirectory>(loadInspectionDirectory(*path),
                                                                                  imported, ProgramFolder());
            } catch (const DictError& e) {
                result.problems << InspectionDirectoryProblem(QString::fromStdString(e.what()));
            }
        }
    }
    if (const auto path = locateDictionary(folders, kOksmFile)) {
        try {
            result.countries = std::make_unique<TCountryDirectory>(loadOksm(*path));
        } catch (const DictError& e) {
            result.problems << QString::fromStdString(e.what());
        }
    }
    if (const auto path = locateDictionary(folders, kOkvedFile)) {
        try {
            result.okved = std::make_unique<TOkvedDirectory>(loadOkved(*path), std::move(askShortOkved));
        } catch (const DictError& e) {
            result.problems << QString::fromStdString(e.what());
        }
    }
    if (const auto path = locateDictionary(folders, kCurrencyRatesFile)) {
        try {
            result.currencies = std::make_unique<TCurrencyDirectory>(loadCurrencyRates(*path));
        } catch (const DictError& e) {
            result.problems << QString::fromStdString(e.what());
        }
    }
    return result;
}

} // namespace velmar
