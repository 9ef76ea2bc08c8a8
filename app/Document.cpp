#include "app/Document.h"

#include "check/ReturnCodes.h"
#include "model/DeclClasses.h"

#include <QFile>

#include <sys/stat.h>

namespace velmar {
namespace {

std::string localPath(const QString& fileName) { return QFile::encodeName(fileName).toStdString(); }

TDocument::TDiskStamp stampOf(const QString& fileName) {
    struct stat st {};
    if (fileName.isEmpty() || ::stat(localPath(fileName).c_str(), &st) != 0)
        return {};
    return {true,
            static_cast<unsigned long long>(st.st_dev),
            static_cast<unsigned long long>(st.st_ino),
            static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec),
            static_cast<long long>(st.st_mtim.tv_nsec)};
}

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
    stamp_ = {};
    saved_ = true;
}

bool TDocument::Load(const QString& fileName) {
    QString message;
    try {
        auto loaded = std::make_unique<mTDeclaration>();
        loaded->LoadFromFile(localPath(fileName));
        declaration_ = std::move(loaded);
        fileName_ = fileName;
        stamp_ = stampOf(fileName);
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
    stamp_ = stampOf(fileName);
    saved_ = true;
    return true;
}

bool TDocument::ChangedOnDisk() const {
    if (fileName_.isEmpty() || !stamp_.exists)
        return false;
    const TDiskStamp now = stampOf(fileName_);
    return now.exists && !(now == stamp_);
}

} // namespace velmar
