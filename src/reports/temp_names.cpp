/*
 * Picks the folder and the unique file names the previews use for their temporary files; a name
 * counts as reserved once the file itself has been created.
 */
#include "reports/temp_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace corvane::reports {

QString temporaryFolder(const QStringList& variables) {
    for (const QString& variable : variables) {
        QString folder = qEnvironmentVariable(variable.toLatin1().constData());
        while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder + QLatin1Char('/');
    }
    return QDir::tempPath() + QLatin1Char('/');
}

QString CTMPNAME(const QString& folder, const QString& extension) {
    for (;;) {
        const double seconds = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
        // At 13:05:07.25, 47107.25 seconds becomes "4710725", and with ".dbf" the name is
        // "4710725.DBF".
        const QString name =
            (QString::number(seconds, 'f', 2).remove(QLatin1Char('.')) + extension).toUpper();
        const QString path = folder + name;
        // Taken exclusively, so two previews (or two programs) sharing the
        // folder never meet on one name.
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        // EEXIST means the name is taken: the loop reads the clock again and repeats until the
        // hundredths move on to a free name.
        if (errno != EEXIST) return path;
    }
}

}  // namespace corvane::reports
