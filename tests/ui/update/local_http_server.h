/*
 * Answers HTTP requests on a free local port. Each new connection goes to serve, which gathers
 * bytes until the headers end, records the request line and has respond send the answer and close.
 * All of this runs from Qt's event loop, so nothing is answered until the loop runs.
 */
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <optional>

namespace tessaline::testing_support {

// An HTTP server on 127.0.0.1 with one fixed answer for every request, or none at all: a
// silent server accepts the connection and never writes. Records each request line.
class LocalHttpServer {
  public:
    struct Answer {
        int status;
        QByteArray body;
    };

    explicit LocalHttpServer(std::optional<Answer> answer) : answer_(std::move(answer)) {
        // No port is given, so the system picks one; baseAddress reports it. The result is not
        // checked here, so callers ask isListening.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
        });
    }

    bool isListening() const { return server_.isListening(); }
    QString baseAddress() const {
        return QString("http://127.0.0.1:%1/").arg(server_.serverPort());
    }
    const QList<QByteArray>& requestLines() const { return requestLines_; }

  private:
    void serve(QTcpSocket* socket) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            received_ += socket->readAll();
            const qsizetype headerEnd = received_.indexOf("\r\n\r\n");
            // Headers can arrive in several pieces; without the blank line that ends them, the
            // bytes wait for the next readyRead.
            if (headerEnd < 0) return;
            requestLines_.append(received_.left(received_.indexOf("\r\n")));
            received_.clear();
            if (answer_) respond(*socket, *answer_);
        });
    }

    static void respond(QTcpSocket& socket, const Answer& answer) {
        socket.write("HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n" +
                     "Content-Type: text/plain\r\nContent-Length: " +
                     QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" +
                     answer.body);
        // Qt sends the bytes still waiting to be written before it closes the connection.
        socket.disconnectFromHost();
    }

    std::optional<Answer> answer_;
    QTcpServer server_;
    QByteArray received_;
    QList<QByteArray> requestLines_;
};

}  // namespace tessaline::testing_support
