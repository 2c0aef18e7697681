#include "ui/preferences/review_store_location.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <string>

#include "review/decision_store.h"
#include "session/make_task_runner.h"

namespace tessaline {
namespace {

// The variable's value as the platform spells file names: bytes on Linux, UTF-16 on Windows,
// so that no name is lost to a locale's conversion.
std::filesystem::path namedPath() {
#ifdef Q_OS_WIN
    return std::filesystem::path(qEnvironmentVariable(kReviewStoreVariable).toStdWString());
#else
    return std::filesystem::path(qgetenv(kReviewStoreVariable).toStdString());
#endif
}

}  // namespace

std::optional<std::filesystem::path> reviewStoreAtStart() {
    if (!qEnvironmentVariableIsEmpty(kReviewStoreVariable)) return namedPath();
    if (qEnvironmentVariableIsSet(std::string(kTestModeVariable).c_str())) return std::nullopt;
    return defaultStorePath();
}

}  // namespace tessaline
