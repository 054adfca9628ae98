/*
 * Maps the program's printer port names onto this system. A pattern recognises the names and
 * reduces them to a bare key. portDestination reads a port's target from the [PORTAS] section of
 * the working folder's config.ini, or else falls back to a default device. The remaining functions
 * list the devices and queues a settings screen can offer, and write a new choice back.
 */
#include "reports/printer_ports.h"

#include "station/config/configuration.h"
#include "station/config/ini_file.h"
#include "reports/cups_queue.h"

#include <QDir>

#include <QRegularExpression>

namespace corvane::reports {
namespace {

// Group 1 is the bare name; an optional ":" or ".PRN" tail is matched but left out of it.
const QRegularExpression& portPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^(LPT[1-9]|COM[1-9]|PRN)(:|\\.PRN)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

}  // namespace

bool isPortName(const QString& name) { return portPattern().match(name.trimmed()).hasMatch(); }

QString portKey(const QString& name) {
    // "com3.prn" gives "COM3"; a name that is not a port gives an empty key.
    return portPattern().match(name.trimmed()).captured(1).toUpper();
}

QString defaultPortTarget(const QString& key) {
    // The digit after the three-letter prefix is counted from 0 on this system: "LPT1" gives
    // /dev/usb/lp0 and "COM3" gives /dev/ttyS2. PRN has no default of its own.
    const int number = key.mid(3).toInt();
    if (key.startsWith(QStringLiteral("LPT"))) {
        return QStringLiteral("/dev/usb/lp%1").arg(number - 1);
    }
    if (key.startsWith(QStringLiteral("COM"))) {
        return QStringLiteral("/dev/ttyS%1").arg(number - 1);
    }
    return {};
}

PortDestination portDestination(const QString& name, const QString& workingFolder) {
    const station::IniFile ini(station::configPath(workingFolder).toStdString());
    const auto valueOf = [&](const QString& key) {
        return QString::fromStdString(
            ini.text(kPortsSection.toStdString(), key.toStdString()));
    };
    QString key = portKey(name);
    QString value = valueOf(key);
    // PRN with no key of its own goes where LPT1 goes, including LPT1's default.
    if (key == QStringLiteral("PRN") && value.isEmpty()) {
        key = QStringLiteral("LPT1");
        value = valueOf(key);
    }
    if (value.isEmpty()) value = defaultPortTarget(key);
    if (value.startsWith(QLatin1Char('/'))) return {PortDestination::Kind::Device, value};
    return {PortDestination::Kind::Queue, value};
}

QStringList offeredPorts() { return {QStringLiteral("LPT1"), QStringLiteral("LPT2")}; }

QStringList printerDevices(const QString& deviceFolder) {
    QStringList devices;
    const auto add = [&](const QString& folder, const QStringList& patterns) {
        const QDir dir(folder);
        // QDir::System is needed to list device files, which are not regular files; names are
        // sorted within each folder.
        for (const QString& name : dir.entryList(patterns, QDir::System | QDir::Files, QDir::Name))
            devices.append(dir.filePath(name));
    };
    add(deviceFolder + QStringLiteral("/usb"), {QStringLiteral("lp*")});
    add(deviceFolder, {QStringLiteral("lp[0-9]*"), QStringLiteral("ttyUSB*"),
                       QStringLiteral("ttyACM*")});
    return devices;
}

QStringList offeredDestinations(const QString& port, const QString& workingFolder) {
    QStringList offered{portDestination(port, workingFolder).target,
                        defaultPortTarget(portKey(port))};
    offered += printerDevices();
    offered += cupsQueueNames();
    // Empty entries are dropped, and removeDuplicates keeps the first of each, so the current
    // target stays first.
    offered.removeAll(QString());
    offered.removeDuplicates();
    return offered;
}

bool setPortDestination(const QString& port, const QString& destination,
                        const QString& workingFolder) {
    station::IniFile ini(station::configPath(workingFolder).toStdString());
    ini.setValue(kPortsSection.toStdString(), portKey(port).toStdString(),
                 destination.trimmed().toUtf8().toStdString());
    return ini.save();
}

}  // namespace corvane::reports
