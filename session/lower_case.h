#pragma once

#include <string>
#include <string_view>

namespace tessaline {

// The text lower-cased with Unicode's full mapping (U+0130 becomes "i" and U+0307), except
// that final sigma is folded to plain sigma: which of the two a capital sigma lower-cases to
// depends on its neighbours, so a search compares both as one. Ill-formed bytes become U+FFFD.
std::string lowerCaseForSearch(std::string_view text);

}  // namespace tessaline
