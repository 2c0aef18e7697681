// The review through the command line: decisions recorded by "review", applied by "scan", moved
// between stores by a CSV file; and scans without a review that read no store.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/cli_harness.h"

namespace tessaline::cli {
namespace {

using testing_support::Outcome;
using testing_support::run;
using testing_support::Workdir;

// The id of the sample's n-th pair (0 the first), as its JSON gives it.
std::string samplePairId(std::size_t n) {
    // Walks the JSON text rather than parsing it. The search starts at the "pairs" key, so an id
    // earlier in the output is not counted, and each turn steps to the next {"id":" marker; n = 1
    // takes two turns. The marker is 7 characters long and the id that follows is 16, hence the
    // substr.
    const std::string json = run({"scan", "--sample", "--json"}).out;
    std::size_t at = json.find("\"pairs\":");
    for (std::size_t i = 0; i <= n; ++i) at = json.find("{\"id\":\"", at + 1);
    return json.substr(at + 7, 16);
}

// Takes the arguments by value, so the caller's list stays as it was and can be run both with and
// without a store.
std::vector<std::string> withStore(std::vector<std::string> args, const std::string& store) {
    args.insert(args.end(), {"--review-store", store});
    return args;
}

// Records one decision of each of two kinds, then checks how the CSV, the JSON, the HTML report
// and the summary each show them. Every call to run must name the same store, as that file is all
// that carries a decision from one command to the next.
TEST(CliReview, DecisionsRecordedAreAppliedToEveryOutputOfAScan) {
    Workdir dir;
    const std::string store = dir.path("decisions.sqlite");
    const std::string first = samplePairId(0), second = samplePairId(1);
    // The amount has a thousands comma and the note begins with an equals sign, so that the
    // outputs below must deal with both.
    EXPECT_EQ(run(withStore({"review", "set", first, "recovered", "--recovered", "4,820.00",
                             "--note", "=credit note 77"},
                            store))
                  .code,
              kExitOk);
    EXPECT_EQ(
        run(withStore({"review", "set", second, "dismissed", "--note", "two bills"}, store)).code,
        kExitOk);

    const Outcome csv = run(withStore({"scan", "--sample", "--csv", "-"}, store));
    EXPECT_NE(csv.out.find("Rows,Vendor,Invoices,Dates,Amount,Why,Status,Note\r\n"),
              std::string::npos);
    // The status cell is quoted because its amount holds a comma. The note gets a leading
    // apostrophe so that a spreadsheet shows it as text and does not evaluate it as a formula.
    EXPECT_NE(csv.out.find(",\"Recovered (4,820.00)\",'=credit note 77\r\n"), std::string::npos);
    EXPECT_NE(csv.out.find(",Not a duplicate,two bills\r\n"), std::string::npos);
    // A pair with no decision reads Open with an empty note, so the sample must hold at least one
    // pair besides the two decided above.
    EXPECT_NE(csv.out.find(",Open,\r\n"), std::string::npos);

    const Outcome json = run(withStore({"scan", "--sample", "--json"}, store));
    // JSON carries the note exactly as it was entered; the apostrophe belongs to the CSV output
    // alone.
    EXPECT_NE(json.out.find(R"("status":"recovered","note":"=credit note 77"})"),
              std::string::npos);
    EXPECT_NE(json.out.find(R"("status":"dismissed","note":"two bills"})"), std::string::npos);

    const Outcome report = run(withStore({"scan", "--sample", "--report", "-"}, store));
    // The heading counts both decided pairs, while the amount is that of the recovered one only.
    EXPECT_NE(report.out.find("<h2>Review (2)</h2><p>1 recovered, 4,820.00 \u00B7 1 dismissed</p>"),
              std::string::npos);

    const Outcome summary = run(withStore({"scan", "--sample"}, store));
    EXPECT_NE(summary.out.find("\nReview: 1 recovered, 4,820.00 \u00B7 1 dismissed\n"),
              std::string::npos);

    // The last decision on a pair is its status; setting it open takes the decision back.
    run(withStore({"review", "set", second, "open"}, store));
    const Outcome list = run(withStore({"review", "list", "--json"}, store));
    // The amount comes back as a plain decimal: "4,820.00" went in and "4820.00" is listed. The
    // match ends where the user's name begins, because the test does not fix that value.
    EXPECT_NE(list.out.find("{\"id\":\"" + first +
                            "\",\"status\":\"recovered\",\"note\":\"=credit "
                            "note 77\",\"recovered\":\"4820.00\",\"user\":\""),
              std::string::npos);
    // A pair set open again stays in the list, and the note "two bills" from its earlier decision
    // is not carried over.
    EXPECT_NE(list.out.find("{\"id\":\"" + second +
                            "\",\"status\":\"open\",\"note\":\"\","
                            "\"recovered\":null,"),
              std::string::npos);
}

// Runs each form of output twice, with no store and with a path where no store exists, and expects
// the same text from both.
TEST(CliReview, WithoutDecisionsEveryOutputIsTheScansOwn) {
    Workdir dir;
    const std::string store = dir.path("empty.sqlite");
    // The last, empty entry is a scan without an output option, which prints the summary.
    for (const std::vector<std::string>& output :
         std::vector<std::vector<std::string>>{{"--csv", "-"}, {"--json"}, {"--report", "-"}, {}}) {
        std::vector<std::string> plain{"scan", "--sample"};
        plain.insert(plain.end(), output.begin(), output.end());
        std::string expected = run(plain).out;
        std::string reviewed = run(withStore(plain, store)).out;
        // The size is tested first because the summary's list is empty and has no element 0 to
        // read.
        if (output.size() == 2 && output[0] == "--report") {
            // Both are stamped with today's date; compare what follows the stamp.
            expected = expected.substr(expected.find(" \u00B7 files analysed"));
            reviewed = reviewed.substr(reviewed.find(" \u00B7 files analysed"));
        }
        EXPECT_EQ(reviewed, expected) << (output.empty() ? "summary" : output[0]);
    }
    // The path was named in four scans by now, so reading a missing store must neither fail nor
    // leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(store)) << "a scan creates no store";
}

TEST(CliReview, DecisionsMoveBetweenStoresThroughACsvFile) {
    Workdir dir;
    const std::string from = dir.path("from.sqlite"), to = dir.path("to.sqlite");
    // The comma and the quotation marks in the note must survive being escaped on export and
    // parsed again on import.
    run(withStore({"review", "set", samplePairId(0), "confirmed", "--note", "a, \"quoted\" note"},
                  from));
    run(withStore({"review", "set", samplePairId(2), "dismissed"}, from));
    // An assertion that stops the test, since the imports below need the file this writes.
    ASSERT_EQ(run(withStore({"review", "export", dir.path("moved.csv")}, from)).code, kExitOk);
    const Outcome imported = run(withStore({"review", "import", dir.path("moved.csv")}, to));
    EXPECT_EQ(imported.code, kExitOk);
    EXPECT_TRUE(imported.out.starts_with("Imported 2 decisions into ")) << imported.out;
    // Comparing the two listings whole covers each field that list prints, and the order of the
    // decisions too.
    EXPECT_EQ(run(withStore({"review", "list", "--json"}, to)).out,
              run(withStore({"review", "list", "--json"}, from)).out);
    // Importing the same file again counts nothing, as the store already holds both decisions.
    EXPECT_TRUE(run(withStore({"review", "import", dir.path("moved.csv")}, to))
                    .out.starts_with("Imported 0 decisions"));
}

TEST(CliAudit, AddsTheRunDetailsAndWritesTheRowsLeftOut) {
    Workdir dir;
    // Five data rows, numbered from 2 because the header is row 1. The two Acme rows are the
    // duplicate pair; rows 4, 5 and 6 are left out for a missing, an unreadable and a zero amount.
    const std::string file =
        dir.file("pay.csv",
                 "vendor,amount,invoice\nAcme,10.00,A1\nAcme,10.00,A1\nBolt,,B\n"
                 "Crane,abc,C\nDove,0,D\n");
    const std::string store = dir.path("decisions.sqlite");
    const Outcome json = run({"scan", file, "--audit", "--json"});
    // The id comes from a scan without the store. The decision is found again below only because a
    // second scan of the same file gives the pair the same id.
    const std::string pairId = json.out.substr(json.out.find("{\"id\":\"") + 7, 16);
    run(withStore({"review", "set", pairId, "confirmed"}, store));

    const Outcome audited = run(withStore({"scan", file, "--audit", "--json"}, store));
    // The size and the hash cover the exact bytes of pay.csv, so any change to its text changes
    // both. The counts add up: 5 rows read less 3 dropped leaves 2 payments, and 10.00 + 10.00
    // makes 20.00.
    EXPECT_NE(audited.out.find(
                  R"("audit":{"file":{"name":"pay.csv","sheet":null,"size":79,"sha256":)"
                  R"("f1db1e7038c2c78a2cbfe1f2a6d64453b4230578ccb4bd6737ae3901f0696b75"},)"
                  R"("rowsRead":5,"paymentsChecked":2,"rowsDropped":3,"amountChecked":"20.00",)"),
              std::string::npos)
        << audited.out;
    EXPECT_NE(audited.out.find(R"("decisionsApplied":1,"droppedRows":[{"row":4,"reason":"No )"
                               R"(amount","code":"no-amount"},{"row":5,)"),
              std::string::npos);
    // The first scan ran before the decision and without the store, so it must not report one as
    // applied.
    EXPECT_EQ(json.out.find("\"decisionsApplied\":1"), std::string::npos);
    EXPECT_EQ(run({"scan", file, "--json"}).out.find("\"audit\""), std::string::npos);

    const Outcome report = run({"scan", file, "--audit", "--report", "-"});
    EXPECT_NE(report.out.find("Run details"), std::string::npos);
    EXPECT_EQ(run({"scan", file, "--report", "-"}).out.find("Run details"), std::string::npos);

    // The list of dropped rows does not depend on --audit, and its row numbers are those of the
    // file, header included.
    EXPECT_EQ(run({"scan", file, "--dropped", "-"}).out,
              "Row,Reason\r\n4,No amount\r\n5,Amount unreadable\r\n6,Amount is zero\r\n");
}

// One command line with the exit code it must give and a fragment of its message; the fragment may
// stand anywhere in standard error.
struct BadReviewCase {
    const char* name;
    std::vector<std::string> args;
    int code;
    const char* message;  // in standard error
};

TEST(CliReview, RefusesBadUsageAndFilesThatAreNoStore) {
    Workdir dir;
    const std::string notAStore = dir.file("notes.txt", "my own notes, not decisions\n");
    const std::string id = samplePairId(0);
    // Bad arguments end with kExitUsage, a file that is not a store with kExitRefused. The table
    // is built inside the test because some rows need the pair id and the path made above.
    const BadReviewCase cases[] = {
        {"no action", {"review"}, kExitUsage, "Expected set, list, export or import."},
        {"unknown action", {"review", "drop"}, kExitUsage, "Unknown review command drop."},
        {"short id",
         {"review", "set", "12ab", "confirmed"},
         kExitUsage,
         "\"12ab\" is not a pair id of 16 hexadecimal digits."},
        {"unknown status",
         {"review", "set", id, "maybe"},
         kExitUsage,
         "The status is open, confirmed, dismissed or recovered, not \"maybe\"."},
        {"recovered without the amount",
         {"review", "set", id, "recovered"},
         kExitUsage,
         "A recovered pair needs the amount that came back, more than 0."},
        {"an amount for another status",
         {"review", "set", id, "confirmed", "--recovered", "5"},
         kExitUsage,
         "Only a recovered pair takes an amount."},
        {"an amount that is none",
         {"review", "set", id, "recovered", "--recovered", "lots"},
         kExitUsage,
         "--recovered takes an amount, not \"lots\"."},
        {"a note for list",
         {"review", "list", "--note", "x"},
         kExitUsage,
         "--note belongs to review set."},
        {"a file that is no store",
         {"review", "set", id, "confirmed", "--review-store", notAStore},
         kExitRefused,
         "is not a store of review decisions, so Tessaline left it as it is."},
        {"a scan with it",
         {"scan", "--sample", "--review-store", notAStore},
         kExitRefused,
         "is not a store of review decisions"},
    };
    for (const BadReviewCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
    }
    // Both a command that writes and one that only reads were pointed at this file, and neither
    // may alter it.
    EXPECT_EQ(dir.read("notes.txt"), "my own notes, not decisions\n");
}

}  // namespace
}  // namespace tessaline::cli
