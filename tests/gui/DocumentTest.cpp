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

// A file that cannot be read leaves a new untitled return after its message;
// the slot pages hold is the same slot.
TEST_F(DocumentFixture, FailedLoadLeavesANewUntitledReturn) {
    QFile damaged(path("bad.vx5"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("DLSG") + QByteArray(100, 'x'));
    damaged.close();
    DeclarationSlot* slot = &document.Slot();
    for (const char* name : {"bad.vx5", "missing.vx5"}) {
        errors.clear();
        document.Declaration().InspectionCode = "7701";
        EXPECT_FALSE(document.Load(path(name))) << name;
        EXPECT_EQ(errors.size(), 1) << name;
        EXPECT_TRUE(document.FileName().isEmpty());
        EXPECT_TRUE(document.Saved());
        EXPECT_TRUE(document.Declaration().InspectionCode.empty());
        EXPECT_EQ(document.Declaration().IncomeKinds, kIncomeRF); // the defaults of "New"
        EXPECT_EQ(&document.Slot(), slot);
    }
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
