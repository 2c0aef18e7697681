#include "ui/results/result_texts.h"

#include <algorithm>

#include "ui/languages/languages.h"
#include "ui/languages/number_style.h"

namespace tessaline {
namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool hasLetters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const QChar::Direction direction = c.direction();
        return direction == QChar::DirL || direction == QChar::DirR || direction == QChar::DirAL;
    });
}

// A value with letters (a vendor's name) is set apart by Unicode isolates, so that its own
// writing direction neither decides the direction of the sentence around it nor reorders it:
// an English vendor name at the start of an Arabic title, or an Arabic one in an English title.
// Figures need no isolate: they read the same in either direction.
QString isolated(const QString& value) {
    if (!hasLetters(value)) return value;
    return QChar(0x2068) + value +
           QChar(0x2069);  // FIRST STRONG ISOLATE ... POP DIRECTIONAL ISOLATE
}

}  // namespace

QString shownText(const LanguageService& language, std::string_view text,
                  const TextTemplate& made) {
    if (made.pattern.empty()) return language.translate(fromUtf8(text));
    TranslationArguments arguments;
    for (const auto& [name, value] : made.argumentsIn(text)) {
        const QString shown = name == "amount" ? shownFigure(language, value) : fromUtf8(value);
        arguments.append({fromUtf8(name), isolated(shown)});
    }
    return language.translate(fromUtf8(made.pattern), arguments);
}

QString shownFigure(const LanguageService& language, std::string_view figure) {
    return fromUtf8(inNumberStyle(figure, language.currentLanguageEntry().numbers));
}

QString shownSummary(const LanguageService& language, const AnalysisResult& result) {
    if (result.summaryTemplate.pattern.empty()) return language.translate(fromUtf8(result.summary));
    // The summary's template covers the text before the notice (its argument positions index
    // the start of summary); the notice has a template of its own.
    QString shown = shownText(language, result.summary, result.summaryTemplate);
    if (result.incompleteNotice.empty()) return shown;
    // Chinese and Japanese sentences follow each other without a space.
    if (!shown.endsWith(u'\u3002') && !shown.endsWith(u'\uFF01') && !shown.endsWith(u'\uFF1F'))
        shown += u' ';
    return shown + shownText(language, result.incompleteNotice, result.incompleteNoticeTemplate);
}

}  // namespace tessaline
