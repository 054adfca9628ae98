// Where the text printer ports go. The settings keep the port names of the
// program ("LPT1", "LPT2", …) so that config.ini stays as it is; on this
// system each name leads to a device file or to a CUPS print queue, set in
// the [PORTAS] section of config.ini:
//
//     [PORTAS]
//     LPT1=/dev/usb/lp0     a value starting with "/" is a device file
//     LPT2=Balcao           anything else names a CUPS queue (sent raw)
//
// A port without a key goes to its default: LPTn to the USB printer
// /dev/usb/lp(n-1), COMn to the serial port /dev/ttyS(n-1), PRN where LPT1
// goes.
#pragma once

#include <QString>
#include <QStringList>

namespace corvane::reports {

inline const QString kPortsSection = QStringLiteral("PORTAS");

struct PortDestination {
    enum class Kind { Device, Queue };
    Kind kind = Kind::Device;
    QString target;  // the device path or the queue name
};

// True when the name is a printer port rather than a file: LPT1 … LPT9,
// COM1 … COM9 or PRN, in any letter case, optionally followed by ":" or
// ".PRN" as the program has always accepted.
bool isPortName(const QString& name);

// The port's bare name in upper case ("lpt1:" gives "LPT1").
QString portKey(const QString& name);

// The destination of a port name, from config.ini of the working folder.
PortDestination portDestination(const QString& name, const QString& workingFolder);

// The default destination of a port, when config.ini names none.
QString defaultPortTarget(const QString& key);

// The ports a settings screen offers, in order.
QStringList offeredPorts();

// The printer devices present on this system: USB and parallel printers,
// USB serial adapters.
QStringList printerDevices(const QString& deviceFolder = QStringLiteral("/dev"));

// What a port may be sent to, for a settings screen to offer: where it goes
// now, its default, the printer devices present and the print queues.
QStringList offeredDestinations(const QString& port, const QString& workingFolder);

// Sends the port to this destination (a device path or a queue name) from
// now on; false when config.ini could not be written.
bool setPortDestination(const QString& port, const QString& destination,
                        const QString& workingFolder);

}  // namespace corvane::reports
