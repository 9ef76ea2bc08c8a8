#pragma once
// The texts of the dictionary dialogs: captions, column titles, buttons and
// messages. They belong to the dialogs; the dictionaries themselves only read
// and hold data.
#include <array>
#include <string_view>

namespace velmar {

// Tax offices.
inline constexpr std::string_view kInspectionDialogCaption = "Справочник инспекций";
inline constexpr std::string_view kInspectionCodeColumn = "Код";
inline constexpr std::string_view kInspectionNameColumn = "Наименование инспекции";
inline constexpr std::string_view kInspectionMissingButton = "Пролистал весь справочник, моя инспекция отсутствует...";

// Countries.
inline constexpr std::string_view kCountryDialogCaption = "Справочник стран";
inline constexpr std::string_view kCountryCodeColumn = "Код";
inline constexpr std::string_view kCountryNameColumn = "Наименование государства";

// Regions.
inline constexpr std::string_view kRegionDialogCaption = "Справочник регионов";
inline constexpr std::string_view kRegionCodeColumn = "Код";
inline constexpr std::string_view kRegionNameColumn = "Наименование региона";

// Currencies.
inline constexpr std::string_view kCurrencyDialogCaption = "Справочник валют";
inline constexpr std::string_view kCurrencyCodeColumn = "Код";
inline constexpr std::string_view kCurrencyNameColumn = "Наименование валюты";

// Economic activities.
inline constexpr std::string_view kOkvedDialogCaption = "Код по ОКВЭД";
inline constexpr std::string_view kOkvedCheckSection = "ОКВЭД";
inline constexpr std::string_view kOkvedShortCodeMessage =
    "Длина кода ОКВЭД должна быть не меньше 4 знаков вклячая точку";

// The tax-office classifier import.
inline constexpr std::string_view kLoadSounCaption = "Загрузка СОУН";
inline constexpr std::string_view kLoadSounHelpLinkLabel = "подробно расписано в Справке";
inline constexpr std::string_view kLoadSounDownloadLabel =
    "- скачать актуальный классификатор СОУН с сайта ГНИВЦ ФНС России";
inline constexpr std::array<std::string_view, 11> kLoadSounLabels = {
    "Инспекция может отсутствовать в справочнике по двум причинам:",
    "- у инспекции изменился код и название, а вы не в курсе",
    "- справочник устарел",
    "Возможно два решения проблемы: простое и более сложное",
    "Простое: отредактировать справочник вручную. Как это сделать,",
    kLoadSounHelpLinkLabel,
    "Сложное:",
    kLoadSounDownloadLabel,
    "- извлечь из скаченного архива SOUN_DBF.ARJ файл soun1.dbf",
    "- указать путь к файлу soun1.dbf и обновить справочник",
    "- перезапустить программу \"Velmar 2015\"",
};
// Download page of the classifier (the tax authority's computing centre).
inline constexpr std::string_view kSounDownloadUrl = "https://www.gnivc.ru/inf_provision/classifiers_reference/soun/";
inline constexpr std::string_view kSounBrowseButton = "...";
inline constexpr std::string_view kSounImportButton = "Импорт СОУН";
inline constexpr std::string_view kSounPathMissingMessage = "Укажите путь к файлу soun1.dbf";
inline constexpr std::string_view kSounImportedMessage =
    "Данные успешно импортированы. Не забудьте перезапустить программу.";
inline constexpr std::string_view kSounImportFailedMessage = "Импортировать данные не удалось";
inline constexpr std::string_view kHelpFileMissingMessage = "Не найден файл справки Velm2015.chm";
inline constexpr std::string_view kBrowserFailedMessage = "Не удалось запустить браузер";

} // namespace velmar
