// The result's texts as the panel shows them. A text made from a template is translated
// through the template, with its values filled into the translation, so texts that hold
// several numbers or a vendor name are translated whole; a text without one is looked up as
// it is. The exports never come here: they keep the English texts.
#pragma once

#include <QString>
#include <string_view>

#include "core/analysis_result.h"
#include "ui/languages/language_service.h"

namespace tessaline {

// text in the current language; made is the template text was made from, if any.
QString shownText(const LanguageService& language, std::string_view text, const TextTemplate& made);

// A money text of the analysis ("1,234.50") as the current language writes it.
QString shownFigure(const LanguageService& language, std::string_view figure);

// The summary, then the notice that the search stopped early, each through its template.
QString shownSummary(const LanguageService& language, const AnalysisResult& result);

}  // namespace tessaline
