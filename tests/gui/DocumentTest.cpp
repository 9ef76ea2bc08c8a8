// The document: the return, its name and saved flag through New, Load and
// Save, and the messages of a failed load or save.
#include "app/Document.h"
#include "model/DeclClasses.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmar {
namespace {

struct DocumentFixture : ::testing::Test {
    QTemporaryDir dir;
    QStringList errors;
    TDocument document{[this](const QString& message) { errors << message; }};
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(DocumentFixture, SaveAndLoadKeepTheNameAndTheReturn) {
    ASSERT_TRUE(document.Saved());
    EXPECT_TRUE(document.FileName().isEmpty());
    EXPECT_EQ(document.Declaration().IncomeKinds, kIncomeRF);
    document.Declaration().InspectionCode = "7701";
    document.SetSaved(false);
    // Save as writes the name as given; the name rule is the window's.
    ASSERT_TRUE(document.SaveAs(path("r.txt")));
    EXPECT_EQ(document.FileName(), path("r.txt"));
    EXPECT_TRUE(document.Saved());

    document.New();
    EXPECT_TRUE(document.FileName().isEmpty());
    EXPECT_TRUE(document.Declaration().InspectionCode.empty());
    ASSERT_TRUE(document.Load(path("r.txt")));
    EXPECT_EQ(document.Declaration().InspectionCode, "7701");
    EXPECT_EQ(document.FileName(), path("r.txt"));
    EXPECT_TRUE(errors.isEmpty());
}

// A file that cannot be read is reported and loses nothing: the return, its
// name and its saved flag stay as they were, in the same slot pages hold.
TEST_F(DocumentFixture, FailedLoadLeavesTheReturnAsItWas) {
    QFile damaged(path("bad.vx5"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("DLSG") + QByteArray(100, 'x'));
    damaged.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.vx5")));
    ASSERT_TRUE(document.SaveAs(path("mine.vx5")));
    DeclarationSlot* slot = &document.Slot();
    mTDeclaration* before = &document.Declaration();
    for (const char* name : {"bad.vx5", "missing.vx5", "folder.vx5"}) {
        errors.clear();
        document.Declaration().InspectionCode = "7701";
        document.SetSaved(false);
        EXPECT_FALSE(document.Load(path(name))) << name;
        EXPECT_EQ(errors.size(), 1) << name;
        EXPECT_EQ(document.FileName(), path("mine.vx5"));
        EXPECT_FALSE(document.Saved());
        EXPECT_EQ(&document.Declaration(), before);
        EXPECT_EQ(document.Declaration().InspectionCode, "7701");
        EXPECT_EQ(&document.Slot(), slot);
    }
}

// A change on disk by someone else is noticed; the document's own saves are not.
TEST_F(DocumentFixture, ChangedOnDiskTellsAnOutsideWriteFromOurOwn) {
    EXPECT_FALSE(document.ChangedOnDisk()); // untitled
    ASSERT_TRUE(document.SaveAs(path("r.vx5")));
    EXPECT_FALSE(document.ChangedOnDisk());
    ASSERT_TRUE(document.SaveAs(path("r.vx5")));
    EXPECT_FALSE(document.ChangedOnDisk());

    mTDeclaration theirs;
    theirs.InspectionCode = "5001";
    theirs.SaveToFile(QFile::encodeName(path("r.vx5")).toStdString());
    EXPECT_TRUE(document.ChangedOnDisk());
    ASSERT_TRUE(document.Load(path("r.vx5")));
    EXPECT_FALSE(document.ChangedOnDisk());

    QFile::remove(path("r.vx5"));
    EXPECT_FALSE(document.ChangedOnDisk()); // nothing there to lose
}

// A failed save shows the error and changes neither the name nor the flag.
TEST_F(DocumentFixture, FailedSaveChangesNothing) {
    ASSERT_TRUE(document.SaveAs(path("r.vx5")));
    document.SetSaved(false);
    EXPECT_FALSE(document.SaveAs(path("no/such/folder/r.vx5")));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(document.FileName(), path("r.vx5"));
    EXPECT_FALSE(document.Saved());
}

} // namespace
} // namespace velmar
