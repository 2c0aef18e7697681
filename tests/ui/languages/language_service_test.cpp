/*
 * Checks how LanguageService picks a language, loads its table from a JSON file under the asset
 * root and translates texts with it. start() comes first and takes the store, which may be null,
 * and the system's locales; before it, applyLanguage brings no translations into use. Afterwards
 * applyLanguage switches the language, and setLanguage also stores the choice. The tests use
 * temporary folders and a store in memory, so no real settings are touched.
 */
#include "ui/languages/language_service.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <stdexcept>

#include "qt_printers.h"

namespace tessaline {
namespace {

// An asset root in a temporary folder, with translation files written by the test.
class Assets {
  public:
    // QFile does not create missing folders, so the path must exist before write() is called.
    Assets() { QDir(dir_.path()).mkpath("assets/l10n"); }
    QString root() const { return dir_.path() + "/"; }
    void write(const QString& code, const QByteArray& content) const {
        QFile file(dir_.filePath("assets/l10n/" + code + ".json"));
        // ASSERT returns from write() only; the calling test is marked as failed but goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed when `file` leaves scope, so a service can read it as
        // soon as write() returns.
        file.write(content);
    }

  private:
    // Deletes the folder when destroyed, so an Assets object has to live as long as a service may
    // still load from it.
    QTemporaryDir dir_;
};

// A store in memory that can be made to fail.
class MemoryStore final : public KeyValueStore {
  public:
    // A missing key gives nullopt, while a failing store throws, so tests can tell apart "nothing
    // stored" and "cannot be read".
    std::optional<QString> read(const QString& key) override {
        if (failReads) throw StoreError("unreadable");
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    void write(const QString& key, const QString& value) override {
        // Throws before the assignment, so a failed write leaves `values` as it was.
        if (failWrites) throw StoreError("read-only");
        values[key] = value;
    }

    std::map<QString, QString> values;
    bool failReads = false;
    bool failWrites = false;
};

// Keys are the English texts, with {n} standing for a number. The last three entries hold a
// number, an empty text and null, none of which may be used as a translation.
const QByteArray kFrench = R"({
    "Language": "Langue",
    "{n} pairs": "{n} paires",
    "{n} pairs in 3 files": "{n} paires dans 3 fichiers",
    "Version {v} is ready; you have {cur}.": "La version {v} est prête ; vous avez {cur}.",
    "{a} then {b}": "{a} puis {b}",
    "Count": 5,
    "Empty": "",
    "Nothing": null
})";

class TranslateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The file has to be there before start(), which loads the table for the language it
        // picks, here "fr" from "fr-FR".
        assets.write("fr", kFrench);
        service.start(nullptr, {"fr-FR"});
        ASSERT_EQ(service.currentLanguage(), "fr");
    }

    // Declared before `service`, whose initializer calls assets.root(); members are initialized in
    // the order of declaration.
    Assets assets;
    LanguageService service{assets.root()};
};

// A text without its own key is tried again with its first number as {n}: "12 pairs" finds "{n}
// pairs", whose "{n} paires" becomes "12 paires". Passing arguments turns this second try off.
TEST_F(TranslateTest, LooksUpTextsNumbersAndPlaceholders) {
    struct Case {
        const char* name;
        QString text;
        TranslationArguments arguments;
        QString expected;
    };
    // Arguments are filled in one after another, over text already filled: "{a} puis {b}" becomes
    // "{b} puis {b}" after the first and "x puis x" after the second.
    const Case cases[] = {
        {"a text in the table", "Language", {}, "Langue"},
        {"a text not in the table", "Results", {}, "Results"},
        {"a count through the {n} key", "12 pairs", {}, "12 paires"},
        {"a count with separators is carried whole", "1,234.5 pairs", {}, "1,234.5 paires"},
        {"only the first number becomes {n}", "7 pairs in 3 files", {}, "7 paires dans 3 fichiers"},
        {"no fallback key, no translation", "12 vendors", {}, "12 vendors"},
        {"arguments never use the number fallback", "12 pairs", {{"x", "y"}}, "12 pairs"},
        {"placeholders filled in the translation",
         "Version {v} is ready; you have {cur}.",
         {{"v", "1.0.4"}, {"cur", "1.0.3"}},
         "La version 1.0.4 est prête ; vous avez 1.0.3."},
        {"placeholders not among the arguments stay",
         "Hello {name} {v}",
         {{"v", "2"}},
         "Hello {name} 2"},
        {"arguments apply in their order", "{a} then {b}", {{"a", "{b}"}, {"b", "x"}}, "x puis x"},
        {"non-text and empty values are not translations", "Count", {}, "Count"},
        {"an empty value is not a translation", "Empty", {}, "Empty"},
        {"a null value is not a translation", "Nothing", {}, "Nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(service.translate(c.text, c.arguments), c.expected);
    }
}

TEST_F(TranslateTest, EnglishClearsTheTableWithoutReadingAFile) {
    // A decoy: if this file were read, "Language" would come back as "Tongue".
    assets.write("en", R"({"Language": "Tongue"})");
    service.applyLanguage("en");
    EXPECT_EQ(service.currentLanguage(), "en");
    EXPECT_EQ(service.translate("Language"), "Language");
    EXPECT_EQ(service.translate("12 pairs"), "12 pairs");
}

TEST(LanguageService, BeforeStartOnlyFillsInArguments) {
    Assets assets;
    assets.write("fr", kFrench);
    LanguageService service(assets.root());
    service.applyLanguage("fr");
    EXPECT_FALSE(service.menuEnabled());
    EXPECT_EQ(service.translate("Language"), "Language");
    EXPECT_EQ(service.translate("Version {v}", {{"v", "1.0.4"}}), "Version 1.0.4");
}

TEST(LanguageService, ABrokenTranslationFileGivesEnglishTextsInThatLanguage) {
    struct Case {
        const char* name;
        // nullopt writes no file at all, unlike "", which writes an empty one.
        std::optional<QByteArray> file;
    };
    // A lone E4 byte followed by a letter is not valid UTF-8. The "c" after it is escaped too,
    // since as a hex digit it would otherwise be taken into the E4 escape.
    const Case cases[] = {
        {"no file", std::nullopt},
        {"not JSON", "{\"Language\": \"Sprache\""},
        {"not an object", "[\"Language\", \"Sprache\"]"},
        {"not UTF-8", "{\"Language\": \"Spr\xE4\x63he\"}"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Assets assets;
        if (c.file) assets.write("de", *c.file);
        LanguageService service(assets.root());
        service.start(nullptr, {"de-DE"});
        EXPECT_EQ(service.currentLanguage(), "de");
        EXPECT_EQ(service.translate("Language"), "Language");
    }
}

TEST(LanguageService, NotifiesWhenTheLanguageChangesOnly) {
    Assets assets;
    LanguageService service(assets.root());
    service.start(nullptr, {});
    // Attached after start(), so a change made while starting is not counted.
    QSignalSpy changes(&service, &LanguageService::currentLanguageChanged);
    service.applyLanguage("ja");
    service.applyLanguage("ja");
    service.applyLanguage("xx");  // unknown: English
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes.at(0).at(0).toString(), "ja");
    EXPECT_EQ(changes.at(1).at(0).toString(), "en");
}

// Unsupported and unreadable differ: a stored "xx" settles on English without asking the system,
// while a failed read moves on to the locales and gives "fr".
TEST(LanguageStartUp, TheStoredChoiceElseTheSystemsElseEnglish) {
    struct Case {
        const char* name;
        std::optional<QString> stored;
        QStringList systemLocales;
        bool storeUnreadable;
        QString expected;
    };
    const Case cases[] = {
        {"nothing stored: the first supported system language",
         std::nullopt,
         {"fr-CA", "en-US"},
         false,
         "fr"},
        {"nothing stored: deprecated in is Indonesian", std::nullopt, {"in"}, false, "id"},
        {"nothing stored, nothing supported", std::nullopt, {"nl-BE"}, false, "en"},
        {"a stored choice beats the system", "de", {"fr-CA"}, false, "de"},
        {"a stored unsupported code is English", "xx", {"fr-CA"}, false, "en"},
        {"an unreadable store counts as nothing stored", "de", {"fr-CA"}, true, "fr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the service, which gets its address, so that it is destroyed after it.
        MemoryStore store;
        if (c.stored) store.values[kLanguageKey] = *c.stored;
        store.failReads = c.storeUnreadable;
        Assets assets;
        LanguageService service(assets.root());
        service.start(&store, c.systemLocales);
        EXPECT_TRUE(service.menuEnabled());
        EXPECT_EQ(service.currentLanguage(), c.expected);
    }
}

TEST(LanguageStartUp, ChoicesAreStoredAsSupportedCodes) {
    MemoryStore store;
    store.values[kLanguageKey] = "xx";
    Assets assets;
    LanguageService service(assets.root());
    service.start(&store, {});

    service.setLanguage("es");
    EXPECT_EQ(store.values[kLanguageKey], "es");
    // The code is resolved before it is stored, so the unknown name never reaches the store.
    service.setLanguage("klingon");
    EXPECT_EQ(store.values[kLanguageKey], "en");
}

// The StoreError must not leave setLanguage, and the new language must hold even though nothing
// was saved.
TEST(LanguageStartUp, WithoutAWritableStoreAChoiceHoldsForThisRun) {
    MemoryStore store;
    store.failWrites = true;
    Assets assets;
    LanguageService withFailingStore(assets.root());
    withFailingStore.start(&store, {});
    withFailingStore.setLanguage("ko");
    EXPECT_EQ(withFailingStore.currentLanguage(), "ko");
    EXPECT_TRUE(store.values.empty());

    LanguageService withoutStore(assets.root());
    withoutStore.start(nullptr, {});
    withoutStore.setLanguage("ru");
    EXPECT_EQ(withoutStore.currentLanguage(), "ru");
}

}  // namespace
}  // namespace tessaline
