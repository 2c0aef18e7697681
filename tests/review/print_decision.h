// Decisions shown readably in the tests' failure messages.
#pragma once

#include <ostream>

#include "core/review_decisions.h"

namespace tessaline {

inline void PrintTo(const Decision& decision, std::ostream* out) {
    *out << "{" << pairIdText(decision.pair) << " " << reviewStatusName(decision.status)
         << " note \"" << decision.note << "\" cents "
         << (decision.recoveredCents ? std::to_string(*decision.recoveredCents) : "none")
         << " user \"" << decision.user << "\" " << decision.timeUtc << "}";
}

}  // namespace tessaline
