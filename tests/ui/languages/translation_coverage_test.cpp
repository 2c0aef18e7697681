// Every text the program passes to translate is in every translation table, with exactly the
// placeholders of the English text: the texts the core produces (the tool's labels, the
// result's labels and templates) and the literal texts the views pass, found by reading the
// sources of ui/ and ui/results/.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/column_mapping.h"
#include "analysis/duplicates/find_duplicates.h"
#include "analysis/duplicates/search_budget.h"
#include "analysis/thorough/find_thorough.h"
#include "core/tool_definition.h"
#include "intake/read_table.h"
#include "qt_printers.h"
#include "results/review_columns.h"
#include "review/review_texts.h"
#include "ui/languages/languages.h"
#include "ui/languages/translation_table.h"

namespace tessaline {
namespace {

const QString kSourceRoot = QStringLiteral(TESSALINE_SOURCE_DIR "/");

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// English text -> where it comes from, for the failure message.
using UsedTexts = std::map<QString, QString>;

void use(UsedTexts& texts, std::string_view text, const QString& origin) {
    if (!text.empty()) texts.emplace(fromUtf8(text), origin);
}

// A result's texts that the results panel translates: the metric labels, the title and the
// columns of the table, the summary and the finding texts through their templates.
void addResultTexts(UsedTexts& texts, const AnalysisResult& result, const QString& origin) {
    for (const Metric& metric : result.metrics) use(texts, metric.label, origin);
    for (const ResultTable& table : result.tables) {
        use(texts, table.title, origin);
        for (const std::string& column : table.columns) use(texts, column, origin);
    }
    use(texts, result.summaryTemplate.pattern, origin);
    use(texts, result.incompleteNoticeTemplate.pattern, origin);
    for (const Finding& finding : result.findings) {
        use(texts, finding.titleTemplate.pattern, origin);
        use(texts, finding.detailTemplate.pattern, origin);
    }
}

struct Run {
    TableMap tables;
    OptionValues values;
};

Run prepare(const std::string& csv) {
    Run run;
    run.tables["pay"] = std::make_shared<const LoadedTable>(readTable(csv, "pay.csv"));
    for (const OptionSpec& option : toolDefinition().options)
        run.values[std::string(option.id)] = std::string(option.defaultValue);
    autoMapColumns(run.values, run.tables);
    return run;
}

AnalysisResult analyse(const std::string& csv, std::uint64_t stepBudget = kSearchStepBudget) {
    const Run run = prepare(csv);
    return findDuplicates(run.tables, run.values, stepBudget);
}

AnalysisResult analyseThoroughly(const std::string& csv,
                                 std::uint64_t stepBudget = kSearchStepBudget) {
    Run run = prepare(csv);
    run.values["checks"] = "thorough";
    return findThoroughDuplicates(run.tables, run.values, stepBudget);
}

// Files that between them make thorough checks write every kind of text they have, each with
// the texts it must produce, so that a change to a rule cannot quietly take a text out of the
// coverage.
struct ThoroughFixture {
    const char* name;
    std::string csv;
    std::uint64_t stepBudget;
    std::vector<const char*> produces;
};

std::vector<ThoroughFixture> thoroughFixtures() {
    // A pair for each reason, each under its own vendor, invoice and amount; a payment
    // reversed and posted again; four lines of one invoice on one day; a monthly series.
    std::string ledger =
        "vendor,invoice,date,amount\n"
        "Acme Ltd,INV-100234,2025-01-02,812.40\nAcme,INV-100234,2025-03-02,812.40\n"
        "Birch Mills,INV-10O5,2025-01-02,713.40\nBirch Mills,INV-1005,2025-04-02,713.40\n"
        "Cobalt Tools,INV-002006,2025-01-02,614.40\nCobalt Tools,INV-2006,2025-04-02,614.40\n"
        "Dune Paper,INV-583920,2025-01-02,515.40\nDune Paper,INV-538920,2025-04-02,515.40\n"
        "BluePeak Logistics,BP-3310,2025-01-02,416.40\n"
        "BluePeak Logistics,BP-3310-A,2025-04-02,416.40\n"
        "Fjord Foods,INV-81234,2025-01-02,512.37\nFjord Foods,INV-90711,2025-01-09,512.37\n"
        "Granite Works,INV-204417,2025-01-02,318.40\n"
        "Zenith Freight,INV-204417,2025-02-02,318.40\n"
        "Harbor Print,INV-304418,2025-01-02,1000.00\nHarbor Print,INV-304418,2025-01-20,1200.00\n"
        "Iris Catering,INV-404419,2025-01-02,900.00\nIris Catering,INV-404419,2025-01-20,899.99\n"
        "Jade Security,INV-55501,2025-01-02,640.00\nJade Security,INV-55501,2025-01-04,-640.00\n"
        "Jade Security,INV-55501,2025-01-06,640.00\n";
    for (int line = 0; line < 4; ++line) ledger += "Kite Co,B-7781,2025-02-02,3.00\n";
    for (int month = 1; month <= 6; ++month)
        ledger += "Lumen Rentals,RENT-412-0" + std::to_string(month) + ",2025-0" +
                  std::to_string(month) + "-05,2400.00\n";
    // 640 payments of one bill, undated so that they are neither invoice lines nor a series:
    // 204,480 pairs, more than twice the bound, so that the keeper drops pairs while it
    // searches as well as at the end.
    std::string bound = "vendor,amount,invoice\n";
    for (int row = 0; row < 640; ++row) bound += "Acme,1.00,X\n";
    return {
        {"a pair of each reason and the notes",
         ledger,
         kSearchStepBudget,
         {"{pairs} pairs look like the same bill paid twice: {extra} extra payments worth "
          "{amount}. Thorough checks also match look-alike invoice numbers, other vendor records "
          "and tax added, and leave out reversals, invoice lines and recurring series. Confirm "
          "each pair, then request refunds or credits.",
          "Extra payments", "Same vendor, amount and invoice number (rows {a} and {b}).",
          "Same vendor and amount; invoice numbers equal when look-alike characters are read "
          "alike ({fold}) (rows {a} and {b}).",
          "Same vendor and amount; invoice numbers equal once leading zeros are dropped (rows {a} "
          "and {b}).",
          "Same vendor and amount; invoice numbers differ only by two swapped characters (rows "
          "{a} and {b}).",
          "Same vendor and amount, invoice numbers nearly identical (rows {a} and {b}).",
          "Same vendor and amount within {days} days (rows {a} and {b}).",
          "Same amount and invoice number paid to another vendor record, \u201C{other}\u201D "
          "(rows {a} and {b}).",
          "Same vendor and invoice number; the second payment is the first plus {rate} % tax "
          "(rows {a} and {b}).",
          "Same vendor and invoice number; the amounts are one cent apart (rows {a} and {b}).",
          "Reversed payments left out",
          "{count} payments were reversed by a later negative payment of the same vendor, "
          "amount and invoice; they and their reversals were not compared.",
          "Invoice lines left out",
          "{lines} payments are lines of {invoices} invoices, each paid in three or more equal "
          "lines on one day; they were not compared.",
          "Recurring payments recognised",
          "{series} series of payments recur at a regular interval ({payments} payments); pairs "
          "in them that match only by near invoice numbers or dates are not listed."}},
        {"no pair",
         "vendor,amount\nAcme,1.00\n",
         kSearchStepBudget,
         {"No duplicate payments found among {payments} payments."}},
        {"cut at the pair bound",
         bound,
         kSearchStepBudget,
         {"The search kept the {limit} most likely pairs; {left} more, of {amount} or less, were "
          "left out."}},
        {"out of work budget",
         ledger,
         1,
         {"The search stopped early: this file has too many payments of equal amount and similar "
          "vendor to compare them all, so this list is incomplete."}},
    };
}

// The review's texts that the panel translates: the statuses, the parts of the review's line
// (made from decisions of each status) and the review store's messages the application can show.
void addReviewTexts(UsedTexts& texts) {
    const QString origin = QStringLiteral("the review");
    for (const ReviewStatus status : {ReviewStatus::open, ReviewStatus::confirmed,
                                      ReviewStatus::dismissed, ReviewStatus::recovered})
        use(texts, reviewStatusLabel(status), origin);
    const auto decision = [](ReviewStatus status, std::optional<std::int64_t> cents) {
        Decision made;
        made.status = status;
        made.recoveredCents = cents;
        return made;
    };
    const Decision confirmed = decision(ReviewStatus::confirmed, std::nullopt);
    const Decision dismissed = decision(ReviewStatus::dismissed, std::nullopt);
    const Decision recovered = decision(ReviewStatus::recovered, 100);
    const Decision* decided[] = {&confirmed, &dismissed, &recovered};
    const auto parts = reviewStateParts(decided);
    EXPECT_EQ(parts.size(), 3u);
    for (const FilledTemplate& part : parts) use(texts, part.textTemplate.pattern, origin);
    for (const std::string_view message :
         {kStoreFolderPattern, kNotAStorePattern, kNewerStorePattern, kReadOnlyStorePattern,
          kBusyStorePattern, kStoreFailedPattern, kNeedsAmountText, kAmountOnlyRecoveredText})
        use(texts, message, origin);
}

// The tool's texts and results that between them hold every kind of text either search
// writes: for the standard search the three reasons (the sample), no pair, the pair bound and
// the work budget reached; for thorough checks the fixtures above.
UsedTexts coreTexts() {
    UsedTexts texts;
    const ToolDefinition& tool = toolDefinition();
    const QString toolOrigin = QStringLiteral("the tool definition");
    for (const std::string_view text : {tool.tagline, tool.description, tool.runLabel})
        use(texts, text, toolOrigin);
    for (const InputSpec& input : tool.inputs) {
        use(texts, input.label, toolOrigin);
        use(texts, input.hint, toolOrigin);
    }
    for (const OptionSpec& option : tool.options) {
        use(texts, option.label, toolOrigin);
        use(texts, option.hint, toolOrigin);
    }
    const std::string sample(tool.inputs.front().sampleCsv);
    addResultTexts(texts, analyse(sample), QStringLiteral("the sample's result"));
    addResultTexts(texts, analyse("vendor,amount\nAcme,1.00\n"),
                   QStringLiteral("a result without pairs"));
    std::string bound = "vendor,amount,invoice\n";
    for (int row = 0; row < 640; ++row) bound += "Same,1.00,X\n";  // 204,480 pairs
    addResultTexts(texts, analyse(bound), QStringLiteral("a result past the pair bound"));
    // 404,550 pairs, more than the search holds at once: it then skips the later, lesser amount.
    std::string skipped = "vendor,amount,invoice\n";
    for (int row = 0; row < 900; ++row) skipped += "Same,9.00,X\n";
    skipped += "Later,1.00,Y\nLater,1.00,Y\n";
    addResultTexts(texts, analyse(skipped), QStringLiteral("a result that skipped an amount"));
    // Pairs of 64 KB vendor names fill the result's text after some thousand pairs.
    std::string longCells = "vendor,amount,invoice\n";
    for (int row = 0; row < 50; ++row) longCells += std::string(64 * 1024, 'V') + ",1.00,X\n";
    addResultTexts(texts, analyse(longCells), QStringLiteral("a result cut at the text bound"));
    addResultTexts(texts, analyse(sample, 1), QStringLiteral("a result out of work budget"));
    for (const ThoroughFixture& fixture : thoroughFixtures())
        addResultTexts(texts, analyseThoroughly(fixture.csv, fixture.stepBudget),
                       QStringLiteral("thorough checks: ") + QString::fromUtf8(fixture.name));
    addReviewTexts(texts);
    return texts;
}

// The text of a run of adjacent C++ string literals ("a" "b" is "ab"), escapes decoded.
QString literalText(const QString& literals) {
    static const QRegularExpression piece(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QString text;
    for (const auto& match : piece.globalMatch(literals)) {
        const QString body = match.captured(1);
        for (qsizetype i = 0; i < body.size(); ++i) {
            if (body[i] != u'\\' || i + 1 == body.size()) {
                text += body[i];
                continue;
            }
            const QChar escaped = body[++i];
            if (escaped == u'n') {
                text += u'\n';
            } else if (escaped == u'u' && i + 4 < body.size()) {
                text += QChar(body.mid(i + 1, 4).toUShort(nullptr, 16));
                i += 4;
            } else {
                text += escaped;  // \" and \\ .
            }
        }
    }
    return text;
}

// The literal first arguments of the calls text("...") and translate("...") in a source,
// also written as QStringLiteral("...") and as several adjacent literals.
QStringList literalKeysIn(const QString& source) {
    static const QRegularExpression call(QStringLiteral(
        R"re(\b(?:text|translate)\(\s*(?:QStringLiteral\(\s*)?((?:"(?:[^"\\]|\\.)*"\s*)+))re"));
    QStringList keys;
    for (const auto& match : call.globalMatch(source)) keys << literalText(match.captured(1));
    return keys;
}

UsedTexts literalTexts() {
    UsedTexts texts;
    for (const char* folder : {"ui", "results/panel"}) {
        QDirIterator files(kSourceRoot + QString::fromLatin1(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QString origin = file.fileName().mid(kSourceRoot.size());
            for (const QString& key : literalKeysIn(QString::fromUtf8(file.readAll())))
                texts.emplace(key, origin);
        }
    }
    return texts;
}

QSet<QString> placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral(R"(\{([A-Za-z_][A-Za-z0-9_]*)\})"));
    QSet<QString> names;
    for (const auto& match : placeholder.globalMatch(text)) names.insert(match.captured(1));
    return names;
}

// One line per text missing from a table or translated with other placeholders.
QStringList problems(const UsedTexts& texts) {
    QStringList found;
    for (const Language& language : supportedLanguages()) {
        const QString code = fromUtf8(language.code);
        if (code == QStringLiteral("en")) continue;
        const TranslationTable table = readTranslationFile(translationFilePath(kSourceRoot, code));
        if (table.isEmpty()) found << code + QStringLiteral(": no table");
        for (const auto& [text, origin] : texts) {
            const auto translation = table.constFind(text);
            if (translation == table.constEnd())
                found << code + QStringLiteral(": missing \"") + text + QStringLiteral("\" (") +
                             origin + u')';
            else if (placeholders(*translation) != placeholders(text))
                found << code + QStringLiteral(": other placeholders in the translation of \"") +
                             text + u'"';
        }
    }
    return found;
}

TEST(TranslationCoverage, FindsTheLiteralKeysOfTranslateCalls) {
    struct Case {
        const char* name;
        QString source;
        QStringList keys;
    };
    const Case cases[] = {
        {"a call on the context", R"(button->setToolTip(context.text("More"));)", {"More"}},
        {"adjacent literals in QStringLiteral over lines, with arguments",
         "language.translate(\n    QStringLiteral(\"Version {v} is \"\n \"ready.\"),\n    {{v, "
         "x}})",
         {"Version {v} is ready."}},
        {"escapes",
         R"(context_.text("Run.\nTry \"Sample\" \u201Cnow\u201D"))",
         {"Run.\nTry \"Sample\" \u201Cnow\u201D"}},
        {"not translate calls, not literals",
         R"(label->setText("x"); plainText("y"); context.text(tool.tagline); subtext("z"))",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(literalKeysIn(c.source), c.keys);
    }
}

TEST(TranslationCoverage, TheThoroughFixturesProduceTheirTexts) {
    for (const ThoroughFixture& fixture : thoroughFixtures()) {
        SCOPED_TRACE(fixture.name);
        UsedTexts texts;
        addResultTexts(texts, analyseThoroughly(fixture.csv, fixture.stepBudget), QString());
        for (const char* text : fixture.produces)
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
}

TEST(TranslationCoverage, EveryTableHoldsTheTextsTheCoreProduces) {
    const UsedTexts texts = coreTexts();
    // The search's every kind of text was produced.
    for (const char* pattern :
         {"{vendor}: possible duplicate",
          "Same vendor and amount within {days} days (rows {a} and {b}).",
          "No duplicate payments found among {payments} payments.",
          "The search stopped at {limit} pairs, so this list is incomplete.",
          "The search kept the {limit} most likely pairs; {left} more, of {amount} or less, were "
          "left out.",
          "The search kept the {limit} most likely pairs and left out the rest, of {amount} or "
          "less.",
          "The search stopped early: this file has too many payments of equal amount and similar "
          "vendor to compare them all, so this list is incomplete."})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(pattern))) << pattern;
    EXPECT_EQ(problems(texts).join(u'\n'), QString());
}

TEST(TranslationCoverage, EveryTableHoldsTheLiteralTextsOfTheViews) {
    const UsedTexts texts = literalTexts();
    // The scan reaches the views and reads keys written over several lines.
    EXPECT_TRUE(texts.contains(QStringLiteral("Update available")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Version {v} is ready; you have {cur}. It downloads and installs over this "
                       "installation and keeps your data.")));
    EXPECT_EQ(problems(texts).join(u'\n'), QString());
}

}  // namespace
}  // namespace tessaline
