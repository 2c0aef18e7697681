// The failure of the review store and of the decisions' CSV that carries a message for the
// user. It is an InputError, so whatever shows InputErrors shows it; it also keeps the pattern
// of review_texts.h it was made from, for the interface to translate.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/analysis_result.h"
#include "core/failures.h"

namespace tessaline {

class ReviewStoreError : public InputError {
  public:
    // pattern: one of review_texts.h, with a value for each of its "{name}" places.
    explicit ReviewStoreError(
        std::string_view pattern,
        std::initializer_list<std::pair<std::string_view, std::string_view>> arguments = {})
        : ReviewStoreError(fillTemplate(pattern, arguments)) {}

    // The pattern and where each value stands in what().
    const TextTemplate& made() const { return made_; }

  private:
    explicit ReviewStoreError(FilledTemplate filled)
        : InputError(filled.text), made_(filled.textTemplate) {}

    TextTemplate made_;
};

}  // namespace tessaline
