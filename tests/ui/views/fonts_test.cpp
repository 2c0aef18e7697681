// Every translated text can be drawn: each character has a glyph in the interface's fonts or
// the system's fallbacks (no empty boxes), and each word of Arabic script is drawn in one font,
// so its letters join. Needs the fonts scripts/setup installs (fonts-noto-core, fonts-noto-cjk).
#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "qt_printers.h"
#include "ui/languages/languages.h"
#include "ui/languages/translation_table.h"
#include "ui/theme/text_styles.h"

namespace tessaline {
namespace {

// Lays out text on one line in the font; the glyph runs of [from, from + length).
class OneLine {
  public:
    OneLine(const QString& text, const QFont& font) : layout_(text, font) {
        layout_.beginLayout();
        layout_.createLine();
        layout_.endLayout();
    }
    QList<QGlyphRun> runs(int from = -1, int length = -1) const {
        return layout_.glyphRuns(from, length);
    }

  private:
    QTextLayout layout_;
};

// Whether a character has no glyph: .notdef (glyph 0) in the run that draws it.
bool hasMissingGlyphs(const OneLine& line) {
    for (const QGlyphRun& run : line.runs())
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0) return true;
    return false;
}

// The words of Arabic script in text, as (start, length).
QList<std::pair<int, int>> arabicWords(const QString& text) {
    QList<std::pair<int, int>> words;
    int start = -1;
    for (int i = 0; i <= text.size(); ++i) {
        const bool arabic = i < text.size() && text[i].script() == QChar::Script_Arabic;
        if (arabic && start < 0) start = i;
        if (!arabic && start >= 0) {
            words.append({start, i - start});
            start = -1;
        }
    }
    return words;
}

class Fonts : public ::testing::Test {
  protected:
    void TearDown() override { useFontsForLanguage("en"); }
};

TEST_F(Fonts, EveryTranslatedTextIsDrawnWithoutEmptyBoxesAndWithJoinedWords) {
    for (const Language& language : supportedLanguages()) {
        const QString code =
            QString::fromLatin1(language.code.data(), static_cast<qsizetype>(language.code.size()));
        if (code == "en") continue;
        SCOPED_TRACE(code.toStdString());
        useFontsForLanguage(language.code);
        const TranslationTable table = readTranslationFile(translationFilePath(":/", code));
        ASSERT_FALSE(table.isEmpty());
        ASSERT_EQ(interfaceFontFamilies().constFirst(), "Public Sans");
        for (const int weight : {400, 700}) {
            const QFont font = textFont(TextStyle::body, weight);
            for (const QString& text : table) {
                const OneLine line(text, font);
                EXPECT_FALSE(hasMissingGlyphs(line)) << text.toStdString();
                for (const auto& [start, length] : arabicWords(text)) {
                    QStringList fonts;
                    for (const QGlyphRun& run : line.runs(start, length))
                        if (!fonts.contains(run.rawFont().familyName()))
                            fonts << run.rawFont().familyName();
                    EXPECT_EQ(fonts.size(), 1) << text.mid(start, length).toStdString() << " in "
                                               << fonts.join(", ").toStdString();
                }
            }
        }
    }
}

}  // namespace
}  // namespace tessaline
