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
    // Reads `fileName`, which becomes the document's name; the return counts
    // as saved. On failure the error is shown and the document stays exactly
    // as it was: a failed open loses nothing.
    bool Load(const QString& fileName);
    // Writes the return to `fileName` exactly as given, which becomes the
    // document's name; the return counts as saved. On failure the error is
    // shown and name and saved flag stay as they were.
    bool SaveAs(const QString& fileName);

    // Whether the document's file was changed on disk by someone else (another
    // copy of the program, the command line, a sync tool) since it was opened
    // or last saved. A file that is gone counts as unchanged: writing it
    // again loses nothing.
    bool ChangedOnDisk() const;

    // What identifies one state of a file on disk: a safe save by anyone
    // makes a new inode, a rewrite in place a new time or size.
    struct TDiskStamp {
        bool exists = false;
        unsigned long long device = 0, inode = 0;
        long long size = 0, seconds = 0, nanoseconds = 0;
        friend bool operator==(const TDiskStamp&, const TDiskStamp&) = default;
    };

private:
    ShowError showError_;
    DeclarationSlot declaration_;
    QString fileName_;
    TDiskStamp stamp_;
    bool saved_ = true;
};

} // namespace velmar
