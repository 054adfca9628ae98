// A printed line of fixed columns holding texts and amounts, whose width
// never changes whatever the values. An amount is shown through its picture
// ("@E 99,999.99"); when it is too wide for it, it is shown without its
// thousands marks ("123456,78"), and when that is still too wide its column
// widens to the left, taking the room that the columns before it can give:
// the unused blanks of amounts, and as much of a text (a description, a
// name, a run of blanks or dots) as that text was declared to give. Only an
// amount for which the line has no room left shows the picture's asterisks.
//
//     FittedLine()
//         .text(code, 10).text(" ", 1)
//         .text(description, 13, 5)          // may shrink to 8 characters
//         .text(" ", 1).text(unit, 3).text(" ", 1)
//         .amount(quantity, "@E 9,999.999").text(" ", 1)
//         .amount(total, "@E 99,999.99")
//         .toString();                       // always 48 characters
#pragma once

#include <QString>

#include <vector>

namespace corvane::reports {

class FittedLine {
public:
    // The text cut or blank-padded to the width; up to `give` of its last
    // columns may go to an amount after it.
    FittedLine& text(const QString& text, int width, int give = 0);
    // The value in the picture's width, right-aligned.
    FittedLine& amount(double value, const QString& picture);

    QString toString() const;

private:
    struct Column {
        QString text;
        int width = 0;
        int give = 0;
        bool isAmount = false;
        double value = 0;
        QString picture;
    };
    std::vector<Column> columns_;
};

}  // namespace corvane::reports
