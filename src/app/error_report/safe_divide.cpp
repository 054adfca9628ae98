/*
 * Divides normally, but a zero divisor raises the engine's zero-divisor error, carrying both
 * operands as numeric arguments. When raiseError returns, the result is 0.
 */
#include "app/error_report/safe_divide.h"

#include "data/engine/error.h"
#include "data/engine/value.h"

namespace corvane::app {

double safeDivide(double dividend, double divisor) {
    if (divisor != 0) return dividend / divisor;
    engine::EngineError error;
    error.generalCode = engine::EG_ZERODIV;
    error.subCode = 1340;
    error.description = "Zero divisor";
    error.operation = '/';
    error.subsystem = engine::kLanguageCore;
    error.canDefault = true;
    error.arguments = {{'N', engine::formatShortest(dividend)}, {'N', engine::formatShortest(divisor)}};
    engine::raiseError(error);
    return 0;
}

}  // namespace corvane::app
