#pragma once
// Where the browser pane may read: local files inside the guide folder and nowhere else.
// Plain Qt Core, so the engine's plugin and the tests share it.

#include <QString>

class QUrl;

namespace platform {

/// The guide folder with its links resolved, ready for many checks.
class GuideBounds {
public:
    explicit GuideBounds(const QString& guideFolder);

    /// True when the file (which need not exist) lies in the guide folder once "..", "."
    /// and every symbolic link on the way are resolved.
    bool Holds(const QString& path) const;
    /// True for a file: URL of a local file the guide folder holds.
    bool HoldsUrl(const QUrl& url) const;

private:
    QString folder_; ///< canonical; empty when the folder does not exist
};

/// True for the schemes a link may take out to the user's own browser.
bool IsWebLink(const QUrl& url);

} // namespace platform
