// Dates between the screens (QDate, null for the empty date) and the tables.
#pragma once

#include <QDate>

#include "data/engine/date.h"

namespace corvane::quotes {

inline engine::Date tableDate(const QDate& date) {
    return date.isValid() ? engine::Date::fromYmd(date.year(), date.month(), date.day())
                          : engine::Date();
}

inline QDate screenDate(const engine::Date& date) {
    return date.isEmpty() ? QDate() : QDate(date.year(), date.month(), date.day());
}

}  // namespace corvane::quotes
