// Display pictures of input fields and printed values: an optional function
// part ("@E", "@!", "@K", combinable as "@EK") and a template ("999,999.99",
// "99.999-999"), separated by one blank.
#pragma once

#include <QString>

namespace corvane::pictures {

struct Picture {
    bool european = false;         // @E: decimal comma, dot between thousands
    bool upperCase = false;        // @!: letters typed become upper case
    bool clearOnFirstKey = false;  // @K: a character typed first replaces the whole text
    QString pattern;               // the template; empty when the picture has none

    static Picture parse(const QString& picture);

    // For numbers: the digit positions after the template's '.', and the
    // marks shown for its '.' and ',' ("@E" swaps them).
    int decimals() const;
    QChar decimalMark() const;
    QChar thousandsMark() const;
};

// The Qt input mask that makes a line edit follow a text template: '9' a
// digit, 'A' a letter, 'N' a letter or digit, 'X' anything, '!' anything in
// upper case; every other character is a fixed literal. Unfilled positions
// hold blanks. Empty when the picture has no template.
QString inputMaskFor(const Picture& picture);

}  // namespace corvane::pictures
