/*
 * Sets the log area's order and key scope so that the query screen sees only the wanted lines,
 * then moves to the top.
 */
#include "business/access/log_filter.h"

#include "data/engine/work_area.h"
#include "data/record_helpers.h"
#include "data/text_seek.h"

namespace corvane::access {
namespace {

// Index orders the log area is switched between. kByUser serves only the empty view.
constexpr int kByDate = 1, kByUserAndDate = 2, kByUser = 3;

// DTOS: YYYYMMDD, or eight blanks for the empty date.
std::string dateKey(const QDate& date) {
    if (date.isNull()) return engine::Date().dtos();
    return engine::Date::fromYmd(date.year(), date.month(), date.day()).dtos();
}

}  // namespace

void showNoLogLines(engine::WorkArea& log) {
    log.setOrder(kByUser);
    // No user code is made of letters.
    data::scopeText(log, "AAAA");
    log.goTop();
}

void FILTRA_CL(engine::WorkArea& log, const QString& userCode, const QDate& start,
               const QDate& end) {
    // Any text scope left by showNoLogLines is lifted before the range is set.
    data::scopeText(log, std::nullopt);
    const std::string from = dateKey(start), to = dateKey(end);
    if (userCode.trimmed().isEmpty()) {
        log.setOrder(kByDate);
        data::scopeRange(log, from, to);
    } else {
        // padCode brings the user code to four characters, so the date part starts at the same
        // place in every key. An empty start date gives eight blanks as the low bound.
        const std::string user = data::padCode(userCode.toStdString(), 4);
        log.setOrder(kByUserAndDate);
        data::scopeRange(log, user + from, user + to);
    }
    log.goTop();
}

}  // namespace corvane::access
