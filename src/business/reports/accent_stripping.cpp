#include "business/reports/accent_stripping.h"

namespace corvane::reports {

QString CONVERTEOEM(const QString& text) {
    // One character for one: the order of the replacements cannot matter.
    static const QString accented = QStringLiteral("çáéÇÁÉÍÓÚíóúãõÃÕàêÊÔô");
    static const QString bare = QStringLiteral("caeCAEIOUiouaoAOaeEOo");
    QString result = text;
    for (QChar& c : result) {
        if (c.unicode() < 128) continue;
        const qsizetype at = accented.indexOf(c);
        if (at >= 0) c = bare[at];
    }
    return result;
}

}  // namespace corvane::reports
