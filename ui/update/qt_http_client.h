/*
 * Runs GET requests through one network manager owned by the client.
 */
#pragma once

#include <QNetworkAccessManager>

#include "ui/update/http_client.h"

namespace tessaline {

// The HTTP client on Qt Network.
class QtHttpClient final : public HttpClient {
  public:
    QtHttpClient() = default;
    ~QtHttpClient() override;
    QtHttpClient(const QtHttpClient&) = delete;
    QtHttpClient& operator=(const QtHttpClient&) = delete;

    void get(const HttpRequest& request, ResponseHandler done) override;

  private:
    // Parent of the replies; the destructor finds those still under way through it.
    QNetworkAccessManager network_;
};

}  // namespace tessaline
