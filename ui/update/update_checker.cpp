/*
 * Fetches a small version text from the download address and reports a newer version, if there is
 * one, through an UpdateOutcome. check() builds the address from the UpdateSource, and
 * newerVersionIn reduces the response to a version or nothing. While outcome_ is set, further
 * calls return that same outcome and send no second request.
 */
#include "ui/update/update_checker.h"

#include <QPointer>
#include <string_view>
#include <utility>

#include "core/text/unicode_text.h"
#include "core/tool_definition.h"
#include "ui/update/download_address.h"
#include "ui/update/version_compare.h"

namespace tessaline {
namespace {

// The newer version the response names, if it names one.
std::optional<QString> newerVersionIn(const std::optional<HttpResponse>& response) {
    constexpr int kHttpOk = 200;
    // No response, another status and a version that is not newer all give nothing, so the outcome
    // cannot tell a failed check from an up-to-date one.
    if (!response || response->status != kHttpOk) return std::nullopt;
    const std::string_view version = trimText(std::string_view(
        response->body.constData(), static_cast<std::size_t>(response->body.size())));
    if (!isNewerVersion(version)) return std::nullopt;
    // Copies the bytes, so the result does not depend on the response's body.
    return QString::fromUtf8(version.data(), static_cast<qsizetype>(version.size()));
}

QUrl downloadUrl(const UpdateSource& source, const QString& ending) {
    // The base address must end in a slash: for a tool "demo" the version file is the base
    // followed by downloads/demo.version.
    return QUrl(source.baseAddress + QStringLiteral("downloads/") + source.toolId + ending);
}

}  // namespace

std::optional<QString> platformInstallerSuffix() {
#ifdef Q_OS_WIN
    return QStringLiteral("-setup.exe");
#else
    return std::nullopt;
#endif
}

UpdateSource defaultUpdateSource() {
    const std::string_view toolId = toolDefinition().id;
    return {QString::fromUtf8(kDownloadBaseAddress),
            QString::fromUtf8(toolId.data(), static_cast<qsizetype>(toolId.size())),
            platformInstallerSuffix()};
}

QUrl versionFileUrl(const UpdateSource& source) {
    return downloadUrl(source, QStringLiteral(".version"));
}

std::optional<QUrl> installerUrl(const UpdateSource& source) {
    if (!source.installerSuffix) return std::nullopt;
    return downloadUrl(source, *source.installerSuffix);
}

UpdateChecker::UpdateChecker(HttpClient& http, UpdateSource source, QObject* parent)
    : QObject(parent), http_(http), source_(std::move(source)) {}

UpdateOutcome* UpdateChecker::check() {
    if (outcome_ != nullptr) return outcome_;
    outcome_ = new UpdateOutcome(this);
    // Without an installer for the platform no request is sent. The outcome is then finished
    // before the caller receives it, whereas a response arrives after check() has returned.
    if (!source_.installerSuffix) {
        outcome_->finish(std::nullopt);
        return outcome_;
    }
    const HttpRequest request{versionFileUrl(source_), kUpdateRequestTimeout, kMaxVersionFileBytes};
    // The outcome is a child of the checker and may be gone when the response comes; the QPointer
    // is then null and the response is dropped.
    http_.get(request,
              [outcome = QPointer<UpdateOutcome>(outcome_)](std::optional<HttpResponse> response) {
                  if (outcome) outcome->finish(newerVersionIn(response));
              });
    return outcome_;
}

}  // namespace tessaline
