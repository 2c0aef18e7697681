// The HTTP GET the update check needs, behind an interface so tests can answer it.
#pragma once

#include <QByteArray>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

namespace tessaline {

struct HttpRequest {
    QUrl url;
    std::chrono::milliseconds timeout;  // for the whole exchange, from sending to the last byte
    qint64 maxBodyBytes;                // a longer body makes the request fail
};

struct HttpResponse {
    int status = 0;
    QByteArray body;
};

class HttpClient {
  public:
    // The response, or nothing when none came: no connection, the time limit passed, the
    // body was too long or broke off.
    using ResponseHandler = std::function<void(std::optional<HttpResponse>)>;

    virtual ~HttpClient() = default;
    // Sends a GET and returns at once; done is called later on the calling thread, at most
    // once. Requests still under way when the client is destroyed are dropped unanswered.
    virtual void get(const HttpRequest& request, ResponseHandler done) = 0;
};

}  // namespace tessaline
