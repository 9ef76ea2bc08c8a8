#pragma once
// Every question, message and file dialog of the main window, behind one
// interface: the program uses the real ones, the tests answer in their place.
#include "import/BrokerImport.h"
#include "pages/CheckPrompt.h"
#include "form/FormLayout.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace velmar {

struct Ndfl2ImportPlan;

class TUserDialogs {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~TUserDialogs() = default;
    // Caption "Velmar 2015", question icon.
    virtual Answer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
    virtual bool AskYesNo(QWidget* parent, const QString& text) = 0;
    // Caption "Velmar 2015", error or information icon.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    virtual void ShowInfo(QWidget* parent, const QString& text) = 0;
    // The file chosen, or empty when the dialog was cancelled.
    virtual QString OpenFileName(QWidget* parent) = 0;
    virtual QString SaveFileName(QWidget* parent) = 0;
    virtual QString FolderName(QWidget* parent) = 0;
    // `TfmCheckError` and `TfmCheckAllError`.
    virtual int AskCheck(QWidget* parent, const TCheckRequest& request) = 0;
    virtual int AskCheckAll(QWidget* parent, const TCheckRequest& request) = 0;
    virtual void ShowAbout(QWidget* parent) = 0;
    // Hands the help file to the desktop; false when that failed.
    virtual bool OpenHelp(const QString& path) = 0;
    // The employers' certificate files to import; none when cancelled.
    virtual QStringList OpenNdfl2FileNames(QWidget*) { return {}; }
    // The preview of an import (`TfmNdfl2Import`); true for "Да", with the
    // person data to take from the certificates ticked in `plan`.
    virtual bool ConfirmNdfl2Import(QWidget*, Ndfl2ImportPlan&) { return false; }
    // Brokers' statements to import, several at once; empty when cancelled.
    virtual QStringList StatementFileNames(QWidget* parent) { return {}; }
    // The payments found in the statements, before anything changes; true
    // when the user adds them.
    virtual bool ConfirmBrokerImport(QWidget* parent, const BrokerImportPlan& plan, const BrokerPreview& preview) {
        return false;
    }
    // "Пояснение к расчету" in the print preview, printed or saved from there.
    virtual void PreviewNote(QWidget* parent, const form::FormDocument& pages) {}
};

class TQtDialogs : public TUserDialogs {
public:
    Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
    bool AskYesNo(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
    void ShowInfo(QWidget* parent, const QString& text) override;
    QString OpenFileName(QWidget* parent) override;
    QString SaveFileName(QWidget* parent) override;
    QString FolderName(QWidget* parent) override;
    int AskCheck(QWidget* parent, const TCheckRequest& request) override;
    int AskCheckAll(QWidget* parent, const TCheckRequest& request) override;
    void ShowAbout(QWidget* parent) override;
    bool OpenHelp(const QString& path) override;
    QStringList OpenNdfl2FileNames(QWidget* parent) override;
    bool ConfirmNdfl2Import(QWidget* parent, Ndfl2ImportPlan& plan) override;
    QStringList StatementFileNames(QWidget* parent) override;
    bool ConfirmBrokerImport(QWidget* parent, const BrokerImportPlan& plan, const BrokerPreview& preview) override;
    void PreviewNote(QWidget* parent, const form::FormDocument& pages) override;
};

} // namespace velmar
