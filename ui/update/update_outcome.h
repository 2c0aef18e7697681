#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace tessaline {

// The outcome of the run's update check: pending at first, then finished once, with the newer
// version's text or with nothing. Observers connect to finished; one that connects after it
// has been emitted reads isFinished and newerVersion instead.
class UpdateOutcome : public QObject {
    Q_OBJECT

  public:
    explicit UpdateOutcome(QObject* parent = nullptr) : QObject(parent) {}

    bool isFinished() const { return finished_; }
    // The newer version's text (trimmed, as the server wrote it); nothing while pending, after
    // a failed check or when the server offers no newer version.
    const std::optional<QString>& newerVersion() const { return newerVersion_; }

    // Records the outcome and emits finished; later calls are ignored.
    void finish(std::optional<QString> newerVersion);

  signals:
    void finished();

  private:
    bool finished_ = false;
    std::optional<QString> newerVersion_;
};

}  // namespace tessaline
