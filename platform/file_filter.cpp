/*
 * Converts "description|pattern|…" pairs into Qt's "description (pattern);;…" file-dialog filter.
 * Each pair is trimmed, and the pattern is appended in parentheses unless the description already
 * ends with it.
 */
#include "platform/file_filter.h"

#include <QStringList>

namespace platform {

QString ToQtFileFilter(const QString& pairs) {
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // Steps two parts at a time. A trailing description with no pattern after it fails the i + 1
    // test and is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        if (pattern.isEmpty()) {
            continue;
        }
        // Descriptions usually name their pattern already: "файлы PDF (*.pdf)".
        const QString suffix = QLatin1Char('(') + pattern + QLatin1Char(')');
        // For example, "Images|*.png" becomes "Images (*.png)", while "PDF files (*.pdf)|*.pdf" is
        // kept as it is.
        filters << (description.endsWith(suffix) ? description
                                                 : description + QLatin1Char(' ') + suffix);
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace platform
