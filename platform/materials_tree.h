#pragma once
// The shell folder tree over the materials folder.

#include <QPointer>
#include <QTreeView>

#include <set>

class QFileSystemModel;

namespace platform {

class MaterialsFilter;

/// The shell folder tree: a QTreeView over the file system whose single top entry is the root
/// folder itself. Lists folders and files, not hidden ones; icons from QFileIconProvider;
/// follows creations, deletions and renames on disk by itself; a right click selects the entry
/// under the pointer before any context menu opens. Empty until a root is set.
class MaterialsTree : public QTreeView {
    Q_OBJECT
public:
    explicit MaterialsTree(QWidget* parent = nullptr);
    ~MaterialsTree() override;

    /// Makes the folder the single top entry, opened one level and selected. When the folder
    /// does not exist, throws core::RunError with the text
    /// Error setting path: "<the folder's path>"   and keeps the previous root (none at first).
    void SetRoot(const QString& folder);
    QString Root() const;

    /// Full path of the selected entry without a trailing separator; empty when none.
    QString SelectedPath() const;
    /// The selected entry's position among its siblings in the tree's order, from 0; 0 for the
    /// root or when nothing is selected.
    int SelectedPosition() const;
    /// Selects the entry of a path (loads the folders on the way as needed).
    void SelectPath(const QString& path);

    /// Rebuilds the tree from Root(): every node dropped, the root created, expanded one level
    /// and selected; all other expansion lost. Throws like SetRoot when the folder is gone.
    void Reload();
    /// After a Reload: expands the root's child at this position (0-based, tree order) with every
    /// level below it, when the root has that many children; otherwise nothing. Works when called
    /// right after Reload() although the file-system model loads folders asynchronously
    /// (the expansion happens once the rows are there).
    void ExpandAfterAdd(int position);
    /// Re-reads the children of the selected node (of the selected file's folder for a file),
    /// keeping expansion, selection and scroll.
    void RereadSelected();

    /// The entry of a path as the tree shows it; invalid when it is not in the tree (yet).
    QModelIndex IndexOfPath(const QString& path) const;
    /// The full path of an entry of the tree.
    QString PathOfIndex(const QModelIndex& index) const;

signals:
    /// A double click on an entry (after the tree's own expand/collapse), or Enter on the
    /// selected one.
    void materialActivated();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    /// Enter does what a double click does; the context-menu key and Shift+F10 open the
    /// context menu at the selected entry.
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    /// Builds the model of a root set while the tree was hidden (nothing when none waits).
    void BuildPendingModel() const;
    /// A fresh file-system model and filter for the root; the old ones are dropped.
    void BuildModel(const QString& root);
    void OpenRoot();
    /// Sends the context menu event a right click on the selected entry sends.
    void ShowContextMenuAtSelection();
    void OnDirectoryLoaded(const QString& path);
    /// Expands every loaded folder below an entry; the rest follows as folders load.
    void ExpandBelow(const QModelIndex& index);
    void ExpandPendingChild();
    static void RequireFolder(const QString& folder);

    QString root_;
    /// A root was set while hidden: its model (a watcher thread, icons, the name order) is
    /// built when the tree is first shown, so that hidden windows cost nothing at start-up.
    /// Until then the root counts as opened and selected.
    bool modelPending_ = false;
    QPointer<QFileSystemModel> files_;
    QPointer<MaterialsFilter> filter_;
    /// ExpandAfterAdd's position while the root's rows are still loading; -1 when none.
    int pendingChild_ = -1;
    /// Whether the root's rows are in since the last model was built.
    bool rootLoaded_ = false;
    /// Folders whose whole subtree is being opened as it loads.
    std::set<QString> expandingSubtrees_;
};

} // namespace platform
