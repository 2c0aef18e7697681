// The review as the application drives it: decisions on the rows of a result, pairs marked not
// a duplicate hidden from the rows and the findings, the exports with decisions and run
// details, and a store that cannot be used.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/run_details.h"
#include "platform/hash/sha256.h"
#include "results/review_columns.h"
#include "session/app_controller.h"
#include "session/inline_task_runner.h"
#include "tests/review/store_folder.h"

namespace tessaline {
namespace {

std::string joinedReviewStateOf(const AppController& controller) {
    return joinedReviewState(controller.reviewStateParts());
}

// Each test starts from a finished run over the sample, with four pairs and a new store without
// decisions.
class ReviewInController : public ::testing::Test {
  protected:
    void SetUp() override {
        controller.useReviewStore(folder.path() / "decisions.sqlite");
        controller.loadSample();
        // Empty until the callback runs, which tells a run that never reported from one that
        // failed. The check directly after run() relies on the inline runner having finished the
        // job by then.
        std::optional<bool> succeeded;
        controller.run([&](bool flag) { succeeded = flag; });
        ASSERT_EQ(succeeded, true);
        ASSERT_EQ(controller.result()->pairs.size(), 4u);
    }

    // Members are destroyed in reverse order, so the controller goes before the runner it was
    // given and the folder its store lies in. Keep it last.
    testing_support::StoreFolder folder;
    InlineTaskRunner runner;
    AppController controller{runner};
};

TEST_F(ReviewInController, ADecisionOnARowIsItsPairsUntilTheNextOne) {
    EXPECT_TRUE(controller.hasReviewStore());
    EXPECT_EQ(controller.decisionOfRow(1), nullptr);
    ASSERT_TRUE(controller.decideOnRow(1, ReviewStatus::recovered, "credit 7", 129050));
    ASSERT_TRUE(controller.decideOnRow(2, ReviewStatus::confirmed, "", std::nullopt));
    ASSERT_NE(controller.decisionOfRow(1), nullptr);
    EXPECT_EQ(controller.decisionOfRow(1)->status, ReviewStatus::recovered);
    EXPECT_EQ(controller.decisionOfRow(1)->note, "credit 7");

    // Setting a row back to open is a decision of its own and erases nothing: the row still has a
    // decision, and its history holds both, oldest first. The joined state leaves open pairs out,
    // so only row 2 is counted.
    controller.decideOnRow(1, ReviewStatus::open, "", std::nullopt);
    EXPECT_EQ(controller.decisionOfRow(1)->status, ReviewStatus::open);
    const std::vector<Decision> history = controller.historyOfRow(1);
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].status, ReviewStatus::recovered);
    EXPECT_EQ(joinedReviewStateOf(controller), "1 confirmed");

    // A new run of the same file finds the decisions again: they follow the pairs, not the rows.
    AppController again{runner};
    // The second controller opens the same file while the first still has it open, so what was
    // decided must already be readable there.
    again.useReviewStore(folder.path() / "decisions.sqlite");
    again.loadSample();
    again.run();
    EXPECT_EQ(again.decisionOfRow(2)->status, ReviewStatus::confirmed);
    // Row 99 is past the four pairs; the call answers false instead of failing.
    EXPECT_FALSE(again.decideOnRow(99, ReviewStatus::confirmed, "", std::nullopt));
}

TEST_F(ReviewInController, PairsMarkedNotADuplicateAreHiddenUntilShown) {
    const std::vector<std::size_t> allRows = controller.visibleRowIndices();
    const std::vector<std::size_t> allFindings = controller.visibleFindingIndices();
    // Looked up before the decision, while row 0 is still shown. Afterwards exactly this finding
    // must be missing.
    const std::size_t finding = *controller.findingOfShownRow(0);
    controller.decideOnRow(0, ReviewStatus::dismissed, "two bills", std::nullopt);

    EXPECT_EQ(controller.hiddenDismissedCount(), 1u);
    // Visible rows keep their indices in the result, so hiding row 0 leaves 1, 2, 3 and not 0, 1,
    // 2.
    EXPECT_EQ(controller.visibleRowIndices(), (std::vector<std::size_t>{1, 2, 3}));
    const std::vector<std::size_t> findings = controller.visibleFindingIndices();
    EXPECT_EQ(findings.size(), allFindings.size() - 1);
    EXPECT_EQ(std::count(findings.begin(), findings.end(), finding), 0);

    controller.setShowDismissed(true);
    // Counts what is hidden at the moment, not what was dismissed: it drops to 0 although the
    // decision stands.
    EXPECT_EQ(controller.hiddenDismissedCount(), 0u);
    EXPECT_EQ(controller.visibleRowIndices(), allRows);
    EXPECT_EQ(controller.visibleFindingIndices(), allFindings);
}

TEST_F(ReviewInController, ExportsCarryTheDecisionsAndTheRunDetailsWhenAskedFor) {
    // Exported before any decision exists; the first decision adds both review columns behind Why,
    // at the end of each line.
    const std::string plainCsv = controller.csvExportText(0);
    EXPECT_EQ(plainCsv.find("Status"), std::string::npos) << "no decision, no review columns";
    EXPECT_EQ(controller.reportText().find("Run details"), std::string::npos);

    controller.decideOnRow(0, ReviewStatus::confirmed, "called them", std::nullopt);
    EXPECT_NE(controller.csvExportText(0).find(",Why,Status,Note\r\n"), std::string::npos);
    EXPECT_NE(controller.csvExportText(0).find(",Confirmed duplicate,called them\r\n"),
              std::string::npos);

    // Compares the pointer, so a result that was dropped or computed anew would fail here, even
    // with equal content.
    const auto result = controller.result();
    controller.setOption(std::string(kDetailsOption), "on");
    EXPECT_EQ(controller.result(), result) << "the details are no input of the search";
    const std::string report = controller.reportText();
    EXPECT_NE(report.find("Run details"), std::string::npos);
    // Computed from the sample text itself, so the expected digest follows when the sample is
    // edited.
    const std::string sampleDigest = hexText(sha256(toolDefinition().inputs.front().sampleCsv));
    EXPECT_NE(report.find(sampleDigest), std::string::npos);
    EXPECT_NE(report.find("<h2>Review (1)</h2>"), std::string::npos);
}

TEST(ReviewStoreInController, AFileThatIsNoStoreLeavesTheApplicationWithoutDecisions) {
    testing_support::StoreFolder folder;
    const auto notes = folder.path() / "notes.txt";
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before the controller opens it.
    std::ofstream(notes) << "not decisions\n";
    InlineTaskRunner runner;
    AppController controller{runner};
    controller.useReviewStore(notes);
    EXPECT_FALSE(controller.hasReviewStore());
    ASSERT_TRUE(controller.reviewProblem().has_value());
    EXPECT_NE(controller.reviewProblem()->text.find("is not a store of review decisions"),
              std::string::npos);
    // The search works without a store: all four rows are shown, while a decision is refused with
    // false and none can be read back.
    controller.loadSample();
    controller.run();
    EXPECT_FALSE(controller.decideOnRow(0, ReviewStatus::confirmed, "", std::nullopt));
    EXPECT_EQ(controller.decisionOfRow(0), nullptr);
    EXPECT_EQ(controller.visibleRowIndices().size(), 4u);
}

}  // namespace
}  // namespace tessaline
