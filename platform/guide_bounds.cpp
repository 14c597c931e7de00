#include "platform/guide_bounds.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace platform {
namespace {

/// The path with its longest existing beginning resolved through its links; the rest does
/// not exist, so it holds no link to follow. Empty when nothing can be resolved, or when a
/// dangling link stands on the way (it could be made to point anywhere later).
QString ResolvedPath(const QString& path) {
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    for (;;) {
        const QFileInfo info(existing);
        if (info.exists()) {
            break;
        }
        const qsizetype cut = existing.lastIndexOf(QLatin1Char('/'));
        if (info.isSymLink() || cut <= 0) {
            return {};
        }
        rest.prepend(existing.mid(cut));
        existing.truncate(cut);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return canonical.isEmpty() ? QString() : canonical + rest;
}

} // namespace

GuideBounds::GuideBounds(const QString& guideFolder)
    : folder_(QFileInfo(guideFolder).canonicalFilePath()) {}

bool GuideBounds::Holds(const QString& path) const {
    const QString resolved = ResolvedPath(path);
    if (folder_.isEmpty() || resolved.isEmpty()) {
        return false;
    }
    const QString prefix =
        folder_.endsWith(QLatin1Char('/')) ? folder_ : folder_ + QLatin1Char('/');
    return resolved == folder_ || resolved.startsWith(prefix);
}

bool GuideBounds::HoldsUrl(const QUrl& url) const {
    // A file URL naming a host is a network share, not a local file.
    return url.isLocalFile() && url.host().isEmpty() && Holds(url.toLocalFile());
}

bool IsWebLink(const QUrl& url) {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

} // namespace platform
