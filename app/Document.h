#pragma once
// The open return, its file name and whether it has unsaved changes; loading
// and saving with their messages. The main window owns one for the whole run;
// pages reach the return through its slot, which "New" and "Open" refill.
#include "pages/PageServices.h"

#include <QString>

#include <functional>

namespace velmar {

// The defaults a new return gets: no tax office, signed today, signed in
// person, income in Russia, supporting sheets counted automatically.
std::unique_ptr<mTDeclaration> NewDeclaration();

class TDocument {
public:
    // Shows a load or save error to the user.
    using ShowError = std::function<void(const QString&)>;

    explicit TDocument(ShowError showError);
    ~TDocument();
    TDocument(const TDocument&) = delete;
    TDocument& operator=(const TDocument&) = delete;

    DeclarationSlot& Slot() { return declaration_; }
    mTDeclaration& Declaration() { return *declaration_; }
    const QString& FileName() const { return fileName_; }
    bool Saved() const { return saved_; }
    void SetSaved(bool saved) { saved_ = saved; }

    // A new untitled return with the defaults of "New", counted as saved.
    void New();
    // An empty return, before the open dialog is shown: whatever happens
    // next, the previous return is gone.
    void Clear();
    // Reads `fileName`. On failure the error is shown and the document is a
    // new untitled return. Either way the return counts as saved.
    bool Load(const QString& fileName);
    // Writes the return to `fileName` exactly as given, which becomes the
    // document's name; the return counts as saved. On failure the error is
    // shown and name and saved flag stay as they were.
    bool SaveAs(const QString& fileName);

private:
    ShowError showError_;
    DeclarationSlot declaration_;
    QString fileName_;
    bool saved_ = true;
};

} // namespace velmar
