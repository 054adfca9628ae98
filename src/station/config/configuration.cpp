/*
 * Ties config.ini in the working folder to the station's settings: CRIAINI seeds a missing file
 * with the default keys, readConfiguration copies the values into Settings at start, and GRAVARINI
 * writes one edited key back. Each call opens a fresh IniFile on the path configPath resolves, so
 * nothing is kept between calls. Values are written as UTF-8; reading takes UTF-8 and falls back
 * to Windows-1252 when the bytes are not valid UTF-8.
 */
#include "station/config/configuration.h"

#include "station/config/ini_file.h"
#include "data/engine/file_names.h"

#include <QStringDecoder>

namespace corvane::station {
namespace {

struct DefaultKey {
    const char* section;
    const char* key;
    const char* value;
};

// In the order they are first written.
constexpr DefaultKey kDefaults[] = {
    {"DADOS", "PATH", ""},         {"TI", "TG", "G"},
    {"TI", "PORTA", "LPT1"},       {"TI", "IMPRIMIRI", "N"},
    {"TI", "PATHIMAGEM", ""},      {"TI", "LIMAGEM", "16"},
    {"TI", "AIMAGEM", "3"},        {"CONFIGORC", "ColORC", "80"},
    {"CONFIGORC", "LinORC", "4"},  {"CONFIGORC", "CORC12", "2"},
    {"CONFIGORC", "OBSORC", "S"},
};

// Files written on Windows stations hold Windows-1252; ours hold UTF-8.
QString decode(const std::string& bytes) {
    // Stateless, so hasError after the single call tells whether these bytes alone were valid
    // UTF-8; plain ASCII passes as UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!utf8.hasError()) return text;
    QStringDecoder windows("windows-1252");
    return windows(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

std::string encode(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

QString configPath(const QString& workingFolder) {
    const std::string wanted = (workingFolder + QStringLiteral("/config.ini")).toStdString();
    return QString::fromStdString(engine::resolveCaseInsensitive(wanted));
}

bool CRIAINI(const QString& workingFolder) {
    IniFile ini(configPath(workingFolder).toStdString());
    if (ini.exists()) return true;
    // setValue appends a missing section at the end of the file, so the sections come out in table
    // order: DADOS, TI, CONFIGORC.
    for (const DefaultKey& d : kDefaults) ini.setValue(d.section, d.key, d.value);
    return ini.save();
}

// Example: "  12.5.3" skips the two blanks, takes "12.5" and stops at the second point, giving
// 12.5; "abc" leaves number empty and gives 0.
double leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    QString number;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // Only ASCII digits: isDigit alone would also let in digits of other scripts.
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    return number.toDouble();
}

void readConfiguration(const QString& workingFolder, Settings& s) {
    const IniFile ini(configPath(workingFolder).toStdString());
    const auto text = [&](const char* section, const char* key) {
        return decode(ini.text(section, key));
    };
    s.paths.dataPrefix = text("DADOS", "PATH");
    s.printer.kind = text("TI", "TG");
    s.printer.port = text("TI", "PORTA");
    s.printer.headerPicture = text("TI", "IMPRIMIRI");
    s.printer.picturePath = text("TI", "PATHIMAGEM");
    s.printer.pictureWidth = leadingNumber(text("TI", "LIMAGEM"));
    s.printer.pictureHeight = leadingNumber(text("TI", "AIMAGEM"));
    // "COLORC" and "LINORC" differ in case from the names CRIAINI writes, but IniFile matches
    // names without regard to case.
    s.receipt.columns = text("CONFIGORC", "COLORC");
    s.receipt.printRemarks = text("CONFIGORC", "OBSORC");
    s.receipt.linesPerItem = text("CONFIGORC", "CORC12");
    // Read as the value's leading integer: "4" gives 4, a missing key 0.
    s.receipt.feedLines = ini.integer("CONFIGORC", "LINORC");
}

bool GRAVARINI(const QString& workingFolder, const QString& section, const QString& key,
               const QString& value, QString& setting) {
    const QString trimmed = value.trimmed();
    IniFile ini(configPath(workingFolder).toStdString());
    ini.setValue(encode(section), encode(key), encode(trimmed));
    // Assigned before the save, so the setting holds the new value even when the file could not be
    // written.
    setting = trimmed;
    return ini.save();
}

}  // namespace corvane::station
