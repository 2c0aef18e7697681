// Figures of the results in the interface language's style. The analysis writes money as
// "-1,234,567.50" (see formatAmount) and counts as plain digits; the exports keep that form,
// and the interface shows money with the language's separators. Qt-free.
#pragma once

#include <string>
#include <string_view>

#include "ui/languages/languages.h"

namespace tessaline {

// The money text in the style: "-1,234,567.50" is "-1.234.567,50" in German and
// "-12,34,567.50" in Hindi. Any other text, plain digits included, is returned unchanged.
std::string inNumberStyle(std::string_view figure, const NumberStyle& style);

// A search query typed in the style, in the analysis's form, so that it finds the money texts
// shown in the style: the style's separators become "," and ".". Nothing when the query is not
// made of digits and separators only (a vendor's name, an invoice number with letters), or
// when the style writes money as the analysis does.
std::string inAnalysisNumbers(std::string_view query, const NumberStyle& style);

}  // namespace tessaline
