// The current interface language and its translations. Every interface text is written in
// English and passes through translate, which looks it up in the current language's table and
// fills in named placeholders such as "{v}". One instance for the whole program, on the UI
// thread; the views observe currentLanguageChanged and rebuild.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "ui/languages/key_value_store.h"
#include "ui/languages/languages.h"
#include "ui/languages/qt_translations.h"
#include "ui/languages/translation_table.h"

namespace tessaline {

// The key of the remembered language in the key-value store; the value is a language code.
inline constexpr char kLanguageKey[] = "qx.lang.v1";

// Named placeholder values, applied in this order: each "{name}" becomes its value.
using TranslationArguments = QList<std::pair<QString, QString>>;

class LanguageService : public QObject {
    Q_OBJECT

  public:
    // Translation files are read from assetRoot + "assets/l10n/"; ":/" is the application's
    // embedded resources.
    explicit LanguageService(QString assetRoot = QStringLiteral(":/"), QObject* parent = nullptr);

    QString currentLanguage() const { return currentLanguage_; }
    // The current language's entry: its direction and how it writes numbers.
    const Language& currentLanguageEntry() const {
        return findLanguage(currentLanguage_.toStdString());
    }
    // True once start has run; the language menu is shown only then.
    bool menuEnabled() const { return started_; }

    // The translation of text, else text itself, with the arguments filled in. A text not in
    // the table, translated without arguments, is also looked up with its first number
    // (an ASCII digit and any following digits, "," and ".") written as "{n}", and the
    // number is put back into that translation. Before start, only fills in the arguments.
    QString translate(const QString& text, const TranslationArguments& arguments = {}) const;

    // Reads the language's translations (none for English; an unknown code means English)
    // and makes it current, with Qt's own texts in that language where Qt ships them.
    void applyLanguage(const QString& code);
    // applyLanguage, then remembers the current language in the store when there is one. A
    // store that cannot be written is ignored: the choice then holds for this run only.
    void setLanguage(const QString& code);

    // The language start-up, run once before the interface is shown: applies the remembered
    // language, else the first supported one among the system's preferred locales, else
    // English. store may be null (not available); a store that cannot be read counts as
    // holding nothing. The store must outlive the service.
    void start(KeyValueStore* store, const QStringList& preferredLocales);

  signals:
    void currentLanguageChanged(const QString& code);

  private:
    std::optional<QString> countedTranslation(const QString& text) const;
    static QString withArguments(QString text, const TranslationArguments& arguments);
    std::optional<QString> storedLanguage() const;

    QString assetRoot_;
    QString currentLanguage_ = QStringLiteral("en");
    TranslationTable table_;
    bool started_ = false;
    KeyValueStore* store_ = nullptr;
    QtTranslations qtTranslations_;
};

// The operating system's preferred locales, most preferred first ("fr-CA", "en-US", ...).
QStringList systemPreferredLocales();

}  // namespace tessaline
