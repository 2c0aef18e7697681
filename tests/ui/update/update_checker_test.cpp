/*
 * Checks which address an update check asks, which answers count as a newer version, and that one
 * checker sends at most one request however often it is asked. The first tests read the addresses
 * directly or use a client that records requests; the others send real requests to a server on
 * this machine and must run the event loop until the outcome finishes. Throughout, the outcome
 * pointer from the first check() is compared with those from later calls.
 */
#include "ui/update/update_checker.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "local_http_server.h"
#include "qt_printers.h"
#include "ui/update/download_address.h"
#include "ui/update/qt_http_client.h"
#include "wait_for.h"

namespace tessaline {
namespace {

using testing_support::LocalHttpServer;

// Windows' installer suffix, so that the check runs on any platform.
const std::optional<QString> kInstallerSuffix = QString("-setup.exe");

// The tool id gives the path /downloads/tessaline.version, which the request lines seen by the
// server are compared with.
UpdateSource localSource(const LocalHttpServer& server) {
    return {server.baseAddress(), "tessaline", kInstallerSuffix};
}

TEST(UpdateSource, NamesTheVersionFileAndTheInstallerUnderTheBaseAddress) {
    const UpdateSource source{"https://downloads.example/", "tessaline", kInstallerSuffix};
    EXPECT_EQ(versionFileUrl(source).toString(),
              "https://downloads.example/downloads/tessaline.version");
    EXPECT_EQ(installerUrl(source),
              QUrl("https://downloads.example/downloads/tessaline-setup.exe"));
    // Without a suffix there is no installer to name, so the result is empty instead of an address
    // that ends in the bare tool id.
    EXPECT_EQ(installerUrl({source.baseAddress, source.toolId, std::nullopt}), std::nullopt);

    const UpdateSource built = defaultUpdateSource();
    EXPECT_EQ(built.baseAddress, QString(kDownloadBaseAddress));
    // Holds the built-in address to the shape used above: https, with the closing slash that comes
    // before the downloads folder.
    EXPECT_TRUE(built.baseAddress.startsWith("https://") && built.baseAddress.endsWith("/"));
    EXPECT_EQ(built.toolId, "tessaline");
#ifdef Q_OS_WIN
    EXPECT_EQ(built.installerSuffix, QString("-setup.exe"));
#else
    EXPECT_EQ(built.installerSuffix, std::nullopt);
#endif
}

// Records requests and leaves them unanswered.
class RecordingHttpClient final : public HttpClient {
  public:
    // The handler is dropped, not stored, so no answer can reach the checker; a test with this
    // client must not wait for an answer.
    void get(const HttpRequest& request, ResponseHandler) override { requests.push_back(request); }
    std::vector<HttpRequest> requests;
};

TEST(UpdateChecker, WithoutAnInstallerSuffixSendsNothingAndFindsNothing) {
    RecordingHttpClient http;
    UpdateChecker checker(http, {"https://downloads.example/", "tessaline", std::nullopt});
    UpdateOutcome* outcome = checker.check();
    // Finished before any event loop has run, so a caller that waits for the outcome is not left
    // hanging.
    EXPECT_TRUE(outcome->isFinished());
    EXPECT_EQ(outcome->newerVersion(), std::nullopt);
    EXPECT_EQ(checker.check(), outcome);
    EXPECT_TRUE(http.requests.empty());
}

TEST(UpdateChecker, AsksOnceWithTheTimeLimitAndBodyLimit) {
    RecordingHttpClient http;
    UpdateChecker checker(http, {"https://downloads.example/", "tessaline", kInstallerSuffix});
    UpdateOutcome* outcome = checker.check();
    // Six calls while the request is pending: each must hand back the outcome already under way.
    for (int rebuild = 0; rebuild < 5; ++rebuild) EXPECT_EQ(checker.check(), outcome);
    EXPECT_FALSE(outcome->isFinished());
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].url.toString(),
              "https://downloads.example/downloads/tessaline.version");
    EXPECT_EQ(http.requests[0].timeout, std::chrono::seconds(6));
    EXPECT_EQ(http.requests[0].maxBodyBytes, kMaxVersionFileBytes);
}

// The whole check, through Qt Network, against a server on this machine.
TEST(UpdateCheckOverHttp, FindsANewerVersionOnlyInAGoodAnswer) {
    // An empty answer makes the server stay silent; an empty expected means that no newer version
    // may be reported.
    struct Case {
        const char* name;
        std::optional<LocalHttpServer::Answer> answer;
        std::optional<QString> expected;
    };
    // The running version is 1.0.3. The 404 and 500 answers carry 1.0.4 as well, so the status
    // alone must rule them out. The long answer is five bytes past the limit and starts with
    // 1.0.4, so reading just its beginning would wrongly find a version.
    const Case cases[] = {
        {"newer version between blanks and line breaks",
         LocalHttpServer::Answer{200, " \r\n 1.0.4 \n\n"}, "1.0.4"},
        {"newer build number kept as written", LocalHttpServer::Answer{200, "1.1.0+12\n"},
         "1.1.0+12"},
        {"the running version with a build number", LocalHttpServer::Answer{200, "1.0.3+5"},
         std::nullopt},
        {"the running version", LocalHttpServer::Answer{200, "1.0.3"}, std::nullopt},
        {"not found", LocalHttpServer::Answer{404, "1.0.4"}, std::nullopt},
        {"server error", LocalHttpServer::Answer{500, "1.0.4"}, std::nullopt},
        {"not a version", LocalHttpServer::Answer{200, "<html>Sorry</html>"}, std::nullopt},
        {"a version buried in too long an answer",
         LocalHttpServer::Answer{200, "1.0.4" + QByteArray(kMaxVersionFileBytes, ' ')},
         std::nullopt},
        {"a server that never answers (the 6-second limit)", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A checker keeps its outcome, so each case needs a new one. The server is declared first
        // and is therefore destroyed last, after the client that talks to it.
        LocalHttpServer server(c.answer);
        ASSERT_TRUE(server.isListening());
        QtHttpClient http;
        UpdateChecker checker(http, localSource(server));

        UpdateOutcome* outcome = checker.check();
        ASSERT_TRUE(testing_support::runEventsUntil([&] { return outcome->isFinished(); }));

        EXPECT_EQ(outcome->newerVersion(), c.expected);
        EXPECT_EQ(checker.check(), outcome) << "the outcome is kept for the run";
        EXPECT_EQ(server.requestLines(),
                  QList<QByteArray>{"GET /downloads/tessaline.version HTTP/1.1"});
    }
}

TEST(UpdateCheckOverHttp, ManyChecksSendOneRequest) {
    LocalHttpServer server(LocalHttpServer::Answer{200, "1.0.4"});
    QtHttpClient http;
    UpdateChecker checker(http, localSource(server));

    UpdateOutcome* first = checker.check();
    // Ten checks before the answer and ten after it: a pending outcome and a finished one must
    // both be reused.
    for (int rebuild = 0; rebuild < 10; ++rebuild) EXPECT_EQ(checker.check(), first);
    ASSERT_TRUE(testing_support::runEventsUntil([&] { return first->isFinished(); }));
    for (int rebuild = 0; rebuild < 10; ++rebuild) EXPECT_EQ(checker.check(), first);
    // Give a stray second request every chance to arrive before counting.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);

    EXPECT_EQ(first->newerVersion(), QString("1.0.4"));
    EXPECT_EQ(server.requestLines().size(), 1);
}

}  // namespace
}  // namespace tessaline
