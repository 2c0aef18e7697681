// The once-per-run question to the download server: is there a newer version than this one?
// Every failure is silent; the outcome is then simply nothing.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <optional>

#include "ui/update/http_client.h"
#include "ui/update/update_outcome.h"

namespace tessaline {

// The time the check waits for the version file, from sending to the last byte.
inline constexpr std::chrono::seconds kUpdateRequestTimeout{6};

// A version file holds one short line. A longer answer is not one, and reading it whole would
// let a broken server fill memory.
inline constexpr qint64 kMaxVersionFileBytes = 4096;

// Where updates come from.
struct UpdateSource {
    QString baseAddress;  // HTTPS, ending in "/"
    QString toolId;
    // Ending of the installer's file name; none on a platform without an installer, which then
    // makes no check at all.
    std::optional<QString> installerSuffix;
};

// "-setup.exe" on Windows, none elsewhere.
std::optional<QString> platformInstallerSuffix();

// The build's download address, the tool's id and the platform's installer suffix.
UpdateSource defaultUpdateSource();

// base address + "downloads/" + tool id + ".version"
QUrl versionFileUrl(const UpdateSource& source);
// base address + "downloads/" + tool id + installer suffix; none without a suffix.
std::optional<QUrl> installerUrl(const UpdateSource& source);

class UpdateChecker : public QObject {
    Q_OBJECT

  public:
    // http must outlive the checker.
    explicit UpdateChecker(HttpClient& http, UpdateSource source = defaultUpdateSource(),
                           QObject* parent = nullptr);

    // The outcome of the run's one check, started by the first call; every call returns the
    // same outcome, pending or finished, owned by the checker. Without an installer suffix it
    // is finished with nothing at once and nothing is sent.
    UpdateOutcome* check();

    const UpdateSource& source() const { return source_; }

  private:
    HttpClient& http_;
    UpdateSource source_;
    UpdateOutcome* outcome_ = nullptr;  // the cache: one check per run
};

}  // namespace tessaline
