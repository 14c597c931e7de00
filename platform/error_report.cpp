/*
 * Holds the program's title and sends error texts through core::WithFullStop to the platform's
 * error box.
 */
#include "platform/error_report.h"

#include "core/errors/run_error.h"

namespace platform {

QString ApplicationTitle() {
    return QStringLiteral("Электронное учебное пособие");
}

void ReportError(Platform& platform, const QString& message) {
    platform.ShowError(QString::fromStdString(core::WithFullStop(message.toStdString())));
}

} // namespace platform
