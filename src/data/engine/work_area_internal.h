// What the work area's source files share: the end-of-file byte, the
// errors they raise and the way an index operation is run.
#pragma once

#include "data/engine/cdx/index_failure.h"
#include "data/engine/error.h"
#include "data/engine/work_area.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::engine {

constexpr std::uint8_t kEndOfFile = 0x1A;

inline EngineError makeError(int generalCode, int subCode, const char* description,
                      const std::string& fileName, int osCode, bool canRetry, bool canDefault,
                      std::string_view operation = {}) {
    EngineError e;
    e.generalCode = generalCode;
    e.subCode = subCode;
    e.description = description;
    // Field errors name the field instead of the file.
    if (operation.empty()) e.fileName = fileName;
    e.osCode = osCode;
    e.canRetry = canRetry;
    e.canDefault = canDefault;
    e.operation = std::string(operation);
    return e;
}

template <typename Operation>
bool WorkArea::indexCall(Operation operation) {
    try {
        operation();
        return true;
    } catch (const cdx::IndexAbandoned&) {
        return false;  // the handler has seen the error already
    }
}

}  // namespace corvane::engine
