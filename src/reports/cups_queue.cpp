/*
 * Sends raw bytes to a CUPS print queue as one job. Opening checks that the queue exists and
 * creates the job. The first non-empty write starts the job's raw document, later writes add to
 * it, and close finishes it. A job closed with nothing written, or whose destination is destroyed
 * without close, is cancelled.
 */
#include "reports/cups_queue.h"

#include <cups/cups.h>

#include <cerrno>

namespace corvane::reports {
namespace {

QString cupsReason() { return QString::fromUtf8(cupsLastErrorString()); }

class CupsQueue : public RawDestination {
public:
    CupsQueue(QString queue, int job, QString shownName)
        : queue_(std::move(queue)), job_(job), shownName_(std::move(shownName)) {}

    // close sets the job to zero, so only a destination never closed, for example after a failed
    // write, cancels here.
    ~CupsQueue() override {
        if (job_ > 0) cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.toUtf8().constData(), job_, 0);
    }

    bool write(const QByteArray& bytes, DestinationError& error) override {
        // An empty write neither starts the document nor fails; if every write is empty, close
        // cancels the job.
        if (bytes.isEmpty()) return true;
        if (!started_) {
            // The last argument marks this as the job's last document, so every later write goes
            // into this one request.
            if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue_.toUtf8().constData(), job_, "raw",
                                  CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE) {
                return fail(error);
            }
            started_ = true;
        }
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) !=
            HTTP_STATUS_CONTINUE) {
            return fail(error);
        }
        return true;
    }

    bool close(DestinationError& error) override {
        const int job = job_;
        // Cleared first, so the destructor never cancels a job that close has handled, even when
        // finishing fails.
        job_ = 0;
        if (!started_) {
            // A job without a document would stay held in the queue.
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue_.toUtf8().constData(), job, 0);
            return true;
        }
        if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue_.toUtf8().constData()) != IPP_STATUS_OK) {
            error = {EIO, QStringLiteral("Não foi possível enviar a impressão para %1:\n%2")
                              .arg(shownName_, cupsReason())};
            return false;
        }
        return true;
    }

private:
    // The job number stays set, so the destructor cancels the job.
    bool fail(DestinationError& error) {
        error = {EIO, QStringLiteral("Não foi possível enviar a impressão para %1:\n%2")
                          .arg(shownName_, cupsReason())};
        return false;
    }

    QString queue_;
    int job_;
    QString shownName_;
    bool started_ = false;
};

}  // namespace

std::unique_ptr<RawDestination> openCupsQueue(const QString& queue, const QString& title,
                                              const QString& shownName,
                                              DestinationError& error) {
    const QByteArray name = queue.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest) {
        // A server error gives its own text; otherwise the queue is taken as missing.
        const QString reason = cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST
                                   ? cupsReason()
                                   : QStringLiteral("a fila não existe");
        error = {ENOENT, QStringLiteral("Não foi possível abrir a impressora %1:\n%2")
                             .arg(shownName, reason)};
        return nullptr;
    }
    cupsFreeDests(1, dest);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.toUtf8().constData(),
                                  0, nullptr);
    if (job <= 0) {
        error = {EIO, QStringLiteral("Não foi possível abrir a impressora %1:\n%2")
                          .arg(shownName, cupsReason())};
        return nullptr;
    }
    return std::make_unique<CupsQueue>(queue, job, shownName);
}

QStringList cupsQueueNames() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // Instances of a queue are skipped, so each queue is listed once.
        if (!dests[i].instance) names.append(QString::fromUtf8(dests[i].name));
    }
    cupsFreeDests(count, dests);
    return names;
}

}  // namespace corvane::reports
