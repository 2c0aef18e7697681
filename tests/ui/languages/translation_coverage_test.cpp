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

#include "analysis/column_mapping.h"
#include "analysis/duplicates/find_duplicates.h"
#include "analysis/duplicates/search_budget.h"
#include "core/tool_definition.h"
#include "intake/read_table.h"
#include "qt_printers.h"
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

AnalysisResult analyse(const std::string& csv, std::uint64_t stepBudget = kSearchStepBudget) {
    TableMap tables{{"pay", std::make_shared<const LoadedTable>(readTable(csv, "pay.csv"))}};
    OptionValues values;
    for (const OptionSpec& option : toolDefinition().options)
        values[std::string(option.id)] = std::string(option.defaultValue);
    autoMapColumns(values, tables);
    return findDuplicates(tables, values, stepBudget);
}

// The tool's texts and results that between them hold every kind of text
// the search writes: the three reasons (the sample), no pair, the pair bound and the work
// budget reached.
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
    for (int row = 0; row < 448; ++row) bound += "Same,1.00,X\n";  // 100,128 pairs
    addResultTexts(texts, analyse(bound), QStringLiteral("a result cut at the pair bound"));
    addResultTexts(texts, analyse(sample, 1), QStringLiteral("a result out of work budget"));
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

TEST(TranslationCoverage, EveryTableHoldsTheTextsTheCoreProduces) {
    const UsedTexts texts = coreTexts();
    // The search's every kind of text was produced.
    for (const char* pattern :
         {"{vendor}: possible duplicate",
          "Same vendor and amount within {days} days (rows {a} and {b}).",
          "No duplicate payments found among {payments} payments.",
          "The search stopped at {limit} pairs, so this list is incomplete.",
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
