#pragma once

#include <functional>
#include <string>

#include "core/analysis_result.h"
#include "core/tool_definition.h"
#include "session/app_controller.h"

namespace tessaline::testing_support {

// A small payments file with the four columns the mapping looks for.
inline const std::string kPaymentsCsv =
    "vendor,amount,invoice,date\n"
    "Acme,10.00,I-1,2026-01-01\n"
    "Acme,10.00,I-2,2026-01-03";

// Counts the controller's notifications.
class NotificationCounter {
  public:
    explicit NotificationCounter(AppController& controller) {
        controller.addListener([this] { ++count_; });
    }
    // The notifications that action causes.
    int during(const std::function<void()>& action) {
        const int before = count_;
        action();
        return count_ - before;
    }

  private:
    int count_ = 0;
};

// What scriptedAnalyse raises; nothing means it returns scriptedResult().
inline std::function<void()> scriptedFailure;

// Two findings of high severity around one of low severity, and two tables.
inline AnalysisResult scriptedResult() {
    AnalysisResult result;
    result.findings = {{Severity::high, "first", "", "10.00"},
                       {Severity::low, "second", "", "20.00"},
                       {Severity::high, "third", "", "30.00"}};
    result.tables = {
        {"Pairs",
         {"Vendor", "Amount"},
         {{"Northwind TRADERS Inc", "10.00"}, {"Atlas", "20.00"}},
         {Severity::high, {}}},
        {"Vendors", {"Name"}, {{"MÜLLER GmbH"}, {"atlas"}, {"Müller & Söhne"}}, {{}, {}, {}}},
    };
    return result;
}

inline AnalysisResult scriptedAnalyse(const TableMap&, const OptionValues&) {
    if (scriptedFailure) scriptedFailure();
    return scriptedResult();
}

}  // namespace tessaline::testing_support
