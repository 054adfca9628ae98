/*
 * openRawDestination turns a name into a RawDestination. A name that is not a port is created or
 * emptied as a file. A port name is looked up with portDestination and then either handed to
 * openCupsQueue or opened for appending as an existing device or file. Files and devices share
 * FileDestination, which writes with POSIX calls and builds the user's message from errno.
 */
#include "reports/raw_destination.h"

#include "reports/cups_queue.h"
#include "reports/printer_ports.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace corvane::reports {
namespace {

// The system's text for an errno code, in the local encoding.
QString reason(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// A file or a device, written with plain system calls so that a device's
// refusal shows as it is.
class FileDestination : public RawDestination {
public:
    FileDestination(int fd, QString shownName, bool isFile)
        : fd_(fd), shownName_(std::move(shownName)), isFile_(isFile) {}
    ~FileDestination() override {
        if (fd_ >= 0) ::close(fd_);
    }

    // The loop runs until every byte is out. Partial writes advance the pointer, EINTR retries,
    // and a write of zero bytes is reported as EIO so the loop cannot spin.
    bool write(const QByteArray& bytes, DestinationError& error) override {
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(fd_, data, size_t(left));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return fail(n < 0 ? errno : EIO, error);
            data += n;
            left -= n;
        }
        return true;
    }

    // fd_ is set to -1 before closing so the destructor does not close the descriptor again. An
    // EINTR from close is taken as closed.
    bool close(DestinationError& error) override {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) return fail(errno, error);
        return true;
    }

private:
    bool fail(int code, DestinationError& error) {
        const QString what = isFile_ ? QStringLiteral("Não foi possível gravar o arquivo %1:\n%2")
                                     : QStringLiteral("Não foi possível enviar a impressão para %1:\n%2");
        error = {code, what.arg(shownName_, reason(code))};
        return false;
    }

    int fd_;
    QString shownName_;
    bool isFile_;
};

}  // namespace

std::unique_ptr<RawDestination> openRawDestination(const QString& name,
                                                   const QString& workingFolder,
                                                   DestinationError& error) {
    // Any name that isPortName rejects is taken as a file path.
    if (!isPortName(name)) {
        const QByteArray path = QFile::encodeName(name);
        // The file is created with mode 0644 when missing and emptied when present.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int code = errno;
            error = {code, QStringLiteral("Não foi possível criar o arquivo %1:\n%2")
                               .arg(QDir::toNativeSeparators(name), reason(code))};
            return nullptr;
        }
        return std::make_unique<FileDestination>(fd, name, true);
    }
    const QString key = portKey(name);
    const PortDestination destination = portDestination(key, workingFolder);
    if (destination.kind == PortDestination::Kind::Queue) {
        // The queue job is titled with the port key, and the user sees, for example, key (fila
        // "target").
        return openCupsQueue(destination.target, QStringLiteral("Corvane %1").arg(key),
                             QStringLiteral("%1 (fila \"%2\")").arg(key, destination.target),
                             error);
    }
    const QString shownName = QStringLiteral("%1 (%2)").arg(key, destination.target);
    // A device is never created: a missing printer must not leave a file
    // where its device would be. A plain file named as a port collects
    // every job after the last.
    const int fd = ::open(QFile::encodeName(destination.target).constData(),
                          O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        error = {code, QStringLiteral("Não foi possível abrir a impressora %1:\n%2")
                           .arg(shownName, reason(code))};
        return nullptr;
    }
    // The false flag selects the printer wording in later write and close errors.
    return std::make_unique<FileDestination>(fd, shownName, false);
}

}  // namespace corvane::reports
