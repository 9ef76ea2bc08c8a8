#include "app/Document.h"

#include "check/ReturnCodes.h"
#include "model/DeclClasses.h"

#include <QFile>

namespace velmar {
namespace {

std::string localPath(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }

} // namespace

std::unique_ptr<mTDeclaration> NewDeclaration() {
    auto declaration = std::make_unique<mTDeclaration>();
    declaration->InspectionCode.clear();
    declaration->SigningDate = today();
    declaration->ConfirmationKind = kSignedInPerson;
    declaration->SetIncomeKinds(kIncomeRF);
    declaration->AutoCountSheets = 1;
    return declaration;
}

TDocument::TDocument(ShowError showError) : showError_(std::move(showError)), declaration_(NewDeclaration()) {}

TDocument::~TDocument() = default;

void TDocument::New() {
    declaration_ = NewDeclaration();
    fileName_.clear();
    saved_ = true;
}

void TDocument::Clear() { declaration_ = std::make_unique<mTDeclaration>(); }

bool TDocument::Load(const QString& fileName) {
    QString message;
    try {
        auto loaded = std::make_unique<mTDeclaration>();
        loaded->LoadFromFile(localPath(fileName));
        declaration_ = std::move(loaded);
        fileName_ = fileName;
        saved_ = true;
        return true;
    } catch (const EConvertError&) {
        message = QString::fromUtf8(stgmsg::kBadFormat);
    } catch (const mEPrivBase& e) {
        message = QString::fromStdString(e.what());
    } catch (const std::bad_alloc&) {
        message = QString::fromUtf8(stgmsg::kNoMemory);
    } catch (const std::exception&) {
        message = QString::fromUtf8(stgmsg::kBadFormat);
    }
    showError_(message);
    New();
    return false;
}

bool TDocument::SaveAs(const QString& fileName) {
    try {
        declaration_->SaveToFile(localPath(fileName));
    } catch (const std::exception& e) {
        showError_(QString::fromStdString(e.what()));
        return false;
    }
    fileName_ = fileName;
    saved_ = true;
    return true;
}

} // namespace velmar
