/*
 * Converts between std::filesystem paths and QString by way of UTF-8 bytes in both directions, so
 * non-ASCII names keep their characters.
 */
#include "platform/paths.h"

namespace platform {

QString ToQString(const std::filesystem::path& path) {
    const auto text = path.u8string();
    // u8string holds char8_t, which fromUtf8 does not take; the cast reads the same bytes as char.
    return QString::fromUtf8(reinterpret_cast<const char*>(text.data()),
                             static_cast<qsizetype>(text.size()));
}

std::filesystem::path ToPath(const QString& path) {
    const QByteArray utf8 = path.toUtf8();
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                               static_cast<std::size_t>(utf8.size())));
}

} // namespace platform
