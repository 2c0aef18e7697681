// Opening an address in an external application (the default web browser), behind an
// interface so that tests can see what would be opened.
#pragma once

#include <QUrl>

namespace tessaline {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // Asks the platform to open url; whether it succeeds is not reported.
    virtual void open(const QUrl& url) = 0;
};

// The platform's opener (QDesktopServices).
class DesktopUrlOpener final : public UrlOpener {
  public:
    void open(const QUrl& url) override;
};

}  // namespace tessaline
