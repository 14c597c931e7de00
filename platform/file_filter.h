#pragma once
// Open-file filters come as "description|pattern|description|pattern"; Qt's file
// dialog wants "description (pattern);;description (pattern)".

#include <QString>

namespace platform {

QString ToQtFileFilter(const QString& pairs);

} // namespace platform
