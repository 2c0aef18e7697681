/*
 * Checks how files are read, written and chosen: a table file is measured before it is read, a
 * saved file replaces the old one whole, and the open and save dialogs start in folders remembered
 * under separate keys. Real files live in temporary folders, while the remembered folders live in
 * a store in memory that can be told to fail. The dialogs are configured and inspected without
 * being run, so no test waits for a user.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QMap>
#include <QTemporaryDir>

#include "qt_printers.h"
#include "ui/files/file_dialogs.h"
#include "ui/files/save_text_file.h"
#include "ui/files/table_file.h"

namespace tessaline {
namespace {

// 20 * 1024 * 1024 bytes, the 20 MB named in the message below.
constexpr qint64 kLimit = 20971520;

QString fileOfSize(const QTemporaryDir& folder, const QString& name, qint64 size) {
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // Sets the length without building the content in memory. The file is closed when it goes out
    // of scope, before the caller uses the path.
    file.resize(size);
    return path;
}

TEST(TableFile, ChecksTheSizeBeforeReading) {
    QTemporaryDir folder;
    // The limit is inclusive: 20971520 bytes are read whole, 20971521 are refused. The type held
    // by the result tells what happened, so it is asserted before std::get, which throws on any
    // other type.
    const auto atLimit = readTableFile(fileOfSize(folder, "at-limit.csv", kLimit), kLimit);
    ASSERT_TRUE(std::holds_alternative<PickedFile>(atLimit));
    EXPECT_EQ(std::get<PickedFile>(atLimit).name, "at-limit.csv");
    EXPECT_EQ(std::get<PickedFile>(atLimit).bytes.size(), static_cast<std::size_t>(kLimit));

    const auto over = readTableFile(fileOfSize(folder, "over.csv", kLimit + 1), kLimit);
    ASSERT_TRUE(std::holds_alternative<FileTooLarge>(over));
    EXPECT_EQ(std::get<FileTooLarge>(over).message,
              QStringLiteral("The file is larger than 20 MB."));

    const auto missing = readTableFile(folder.filePath(QStringLiteral("missing.csv")), kLimit);
    EXPECT_TRUE(std::holds_alternative<FileUnreadable>(missing));
}

TEST(TableFile, OffersTheTableTypesInAnyCase) {
    struct Case {
        const char* name;
        bool offered;
    };
    // The ending decides, in any case. "csv" has no dot and so no ending, and "old.xls" is refused
    // although "book.Xlsx" is taken, so matching the first letters would not do.
    for (const Case& c : {Case{"a.csv", true}, Case{"A.TSV", true}, Case{"notes.txt", true},
                          Case{"book.Xlsx", true}, Case{"old.xls", false}, Case{"csv", false},
                          Case{"a.pdf", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isTableFileName(QString::fromLatin1(c.name)), c.offered);
    }
}

TEST(FileDialogs, SaveDialogAsksWithTheSuggestedNameAndConfirmsReplacing) {
    QFileDialog dialog;
    configureSaveDialog(dialog, QStringLiteral("tessaline-report.html"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save File"));
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("All Files (*.*)")});
    // Agrees with the suggested name; Qt adds it to a name typed without a suffix.
    EXPECT_EQ(dialog.defaultSuffix(), QStringLiteral("html"));
    // The option is a negative one: false means that the user is asked before a file is replaced.
    EXPECT_FALSE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
}

TEST(FileDialogs, OpenDialogTakesOneExistingTableFile) {
    QFileDialog dialog;
    configureOpenDialog(dialog);
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    // The same four endings that isTableFileName() takes above, so a change to one list needs the
    // other changed too.
    EXPECT_EQ(dialog.nameFilters(),
              QStringList{QStringLiteral("CSV or XLSX (*.csv *.tsv *.txt *.xlsx)")});
}

// Remembers values in memory; or fails every read and write, as a broken store would.
class TestStore final : public KeyValueStore {
  public:
    explicit TestStore(bool broken = false) : broken_(broken) {}
    std::optional<QString> read(const QString& key) override {
        if (broken_) throw StoreError("unreadable");
        return values.contains(key) ? std::optional<QString>(values.value(key)) : std::nullopt;
    }
    void write(const QString& key, const QString& value) override {
        // Thrown before values is touched, so a broken store stays empty.
        if (broken_) throw StoreError("unwritable");
        values.insert(key, value);
    }
    QMap<QString, QString> values;

  private:
    bool broken_;
};

TEST(FileDialogs, EachKindOpensInTheFolderLastChosenWithIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("tables")));
    const QString tables = QDir(folder.path()).absoluteFilePath(QStringLiteral("tables"));
    TestStore store;
    // payments.csv is never created: the folder is taken from the path alone.
    rememberFolderOf(tables + QStringLiteral("/payments.csv"), &store, kOpenFolderKey);
    EXPECT_EQ(store.values.value(QString::fromLatin1(kOpenFolderKey)), tables);

    QFileDialog open;
    startInRememberedFolder(open, &store, kOpenFolderKey);
    EXPECT_EQ(open.directory().absolutePath(), tables);

    QFileDialog save;
    // The folder a dialog has by itself, which it must keep when nothing usable is remembered.
    const QString before = save.directory().absolutePath();
    // The open folder is already in the store, so this also shows that the two keys do not mix.
    startInRememberedFolder(save, &store, kSaveFolderKey);  // nothing saved yet
    configureSaveDialog(save, QStringLiteral("report.html"));
    EXPECT_EQ(save.directory().absolutePath(), before);

    // The folder "gone" was never made, so the dialog must stay where it was.
    rememberFolderOf(tables + QStringLiteral("/gone/report.html"), &store, kSaveFolderKey);
    QFileDialog gone;
    startInRememberedFolder(gone, &store, kSaveFolderKey);  // a folder that does not exist
    EXPECT_EQ(gone.directory().absolutePath(), before);
}

TEST(FileDialogs, ABrokenStoreOnlyLosesTheRememberedFolder) {
    TestStore broken(true);
    QFileDialog dialog;
    const QString before = dialog.directory().absolutePath();
    // Both functions must keep a StoreError to themselves. A null store is allowed too, and
    // likewise leaves the dialog's folder alone.
    EXPECT_NO_THROW(startInRememberedFolder(dialog, &broken, kOpenFolderKey));
    EXPECT_NO_THROW(rememberFolderOf(QStringLiteral("/tmp/a.csv"), &broken, kOpenFolderKey));
    EXPECT_NO_THROW(startInRememberedFolder(dialog, nullptr, kOpenFolderKey));
    EXPECT_EQ(dialog.directory().absolutePath(), before);
}

TEST(SaveTextFile, ReplacesTheFileWhole) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.csv"));
    // An empty result means success; otherwise it holds the reason for the failure.
    ASSERT_EQ(writeFileAtomically(path, "a much longer earlier content\r\n"), std::nullopt);
    // Five bytes over a longer text: writing in place without cutting the file would leave the old
    // tail behind.
    ASSERT_EQ(writeFileAtomically(path, "new\r\n"), std::nullopt);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("new\r\n"));
}

TEST(SaveTextFile, AFailedWriteGivesTheReasonAndLeavesNoFile) {
    QTemporaryDir folder;
    // The parent folders are missing, and the write must report that instead of creating them.
    const QString path = folder.filePath(QStringLiteral("no/such/folder/out.csv"));
    const auto failure = writeFileAtomically(path, "text");
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace tessaline
