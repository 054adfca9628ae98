// Which lines of the activity log the query screen shows: a range of dates
// sought on the log's tags, for everybody or for one user.
#pragma once

#include <QDate>
#include <QString>

namespace corvane::engine {
class WorkArea;
}

namespace corvane::access {

// No line at all: the view the query screen starts with.
void showNoLogLines(engine::WorkArea& log);

// FILTRA_CL: the lines from the start date to the end date, everybody's by
// date (order 1) or, for a user code, that user's by date (order 2); within
// a date in the order they were written. Only the keys of the range are
// visited. The log stands on the first line.
void FILTRA_CL(engine::WorkArea& log, const QString& userCode, const QDate& start,
               const QDate& end);

}  // namespace corvane::access
