#include "ui/update/qt_http_client.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QVariant>
#include <memory>

namespace tessaline {
namespace {

// The answer carried by a finished reply. A reply that ends in an error is still a response
// when the server sent an error status (404, 500, ...); anything else, including a transfer
// that broke off after a good status, is no response.
std::optional<HttpResponse> responseOf(QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return std::nullopt;
    HttpResponse response{status.toInt(), {}};
    if (reply.error() == QNetworkReply::NoError) {
        response.body = reply.readAll();
        return response;
    }
    if (response.status >= 400) return response;
    return std::nullopt;
}

}  // namespace

QtHttpClient::~QtHttpClient() {
    // Silence the replies before they are destroyed, so none calls a handler that may
    // refer to something already gone.
    for (QNetworkReply* reply : network_.findChildren<QNetworkReply*>()) {
        reply->disconnect();
        reply->abort();
    }
}

void QtHttpClient::get(const HttpRequest& request, ResponseHandler done) {
    QNetworkReply* reply = network_.get(QNetworkRequest(request.url));
    // The limit is on the whole exchange. (Qt's own transfer timeout restarts with every byte,
    // so a server that trickles would never hit it; it also reports an expiry as a cancel.)
    auto* limit = new QTimer(reply);
    limit->setSingleShot(true);
    limit->setTimerType(Qt::PreciseTimer);
    QObject::connect(limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    limit->start(request.timeout);

    auto tooLong = std::make_shared<bool>(false);
    const qint64 maxBodyBytes = request.maxBodyBytes;
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, tooLong, maxBodyBytes](qint64 received, qint64) {
                         if (received <= maxBodyBytes) return;
                         *tooLong = true;
                         reply->abort();
                     });
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, tooLong, done = std::move(done)] {
                         reply->deleteLater();
                         done(*tooLong ? std::nullopt : responseOf(*reply));
                     });
}

}  // namespace tessaline
