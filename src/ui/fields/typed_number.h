// Numbers typed into a field with a picture ("@E 999,999,999.99").
//
// The picture's decimal mark separates the decimals; its thousands mark may
// group the whole digits at the places the template groups them. The decimal
// key of a numeric keypad types a point on most layouts, so under a comma
// picture a lone point followed by one or two digits (or by as many as the
// picture has decimals) is the decimal mark: "1234.5" is 1234,50. A point
// that is neither is not guessed at: the text is refused with the reason,
// never read as a different amount.
#pragma once

#include "business/pictures/picture.h"

#include <optional>

namespace corvane::ui {

struct TypedNumber {
    std::optional<double> value;
    QString refusal;  // why there is no value, in words for the user
};

// Blanks are ignored, a leading '-' makes the number negative, empty text is
// zero; the number must fit the template.
TypedNumber readTypedNumber(const QString& typed, const pictures::Picture& picture);

enum class EntryState { Invalid, Intermediate, Acceptable };

// Whether text being typed can stand: a number that fits is acceptable; a
// lone '-', asterisks (a value too wide to show, which may be deleted) and a
// point whose meaning the next keys decide are on their way; anything that
// can no longer become a number is refused.
EntryState numberEntryState(const QString& typed, const pictures::Picture& picture);

}  // namespace corvane::ui
