// Test failures print Qt values as text instead of their bytes.
#pragma once

#include <QDate>
#include <QString>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QDate& date, std::ostream* out) {
    *out << (date.isNull() ? std::string("empty date") : date.toString(Qt::ISODate).toStdString());
}
QT_END_NAMESPACE
