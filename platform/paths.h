#pragma once
// Conversions between the core's paths and Qt's strings.

#include <QString>

#include <filesystem>

namespace platform {

QString ToQString(const std::filesystem::path& path);
std::filesystem::path ToPath(const QString& path);

} // namespace platform
