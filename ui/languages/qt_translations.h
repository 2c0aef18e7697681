// The toolkit's own texts (standard dialog buttons, the text fields' context menu) in the
// interface language, from the translations Qt ships (qtbase_XX.qm). Qt ships them for some
// of the supported languages only; the others keep Qt's English texts.
#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

namespace tessaline {

class QtTranslations {
  public:
    // Reads from Qt's translations folder; directory overrides it (tests).
    explicit QtTranslations(QString directory = {});
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Replaces the installed translator by the one for the language code, if Qt ships one.
    // Returns whether one is installed now. Does nothing without a QCoreApplication.
    bool install(const QString& languageCode);

  private:
    void removeInstalled();

    QString directory_;
    std::unique_ptr<QTranslator> installed_;
};

}  // namespace tessaline
