#pragma once
// Qt's own dialog texts in Russian ("Отмена", not "Cancel").

class QCoreApplication;

namespace platform {

/// Installs Qt's Russian translations; returns false when they are not installed.
bool InstallRussianTranslations(QCoreApplication& app);

} // namespace platform
