#include "platform/materials_tree.h"

#include "core/errors/run_error.h"

#include <QCollator>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSortFilterProxyModel>

namespace platform {
namespace {

QString WithSlash(const QString& path) {
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

/// The system's icons, with the style's folder and file icons where the desktop theme has
/// none. Shared by every tree and kept to the end: the models' gatherer threads use it.
QFileIconProvider* SystemIcons() {
    static QFileIconProvider* icons = new QFileIconProvider;
    return icons;
}

/// The model's form of a path: absolute, clean, with "/" separators.
QString ModelPath(const QString& path) {
    return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
}

} // namespace

/// Keeps the root folder, what lies below it and the folders above it (the tree hangs the
/// root from its parent), and drops every other entry; orders folders before files and
/// names as people read them.
class MaterialsFilter final : public QSortFilterProxyModel {
public:
    MaterialsFilter(QString root, QObject* parent)
        : QSortFilterProxyModel(parent), root_(std::move(root)),
          names_(QLocale(QLocale::Russian, QLocale::Russia)) {
        names_.setNumericMode(true);
        names_.setCaseSensitivity(Qt::CaseInsensitive);
    }

    QFileSystemModel* Files() const { return static_cast<QFileSystemModel*>(sourceModel()); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        const QString path = Files()->filePath(Files()->index(row, 0, parent));
        return path == root_ || path.startsWith(WithSlash(root_)) ||
               root_.startsWith(WithSlash(path));
    }

    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const bool leftFolder = Files()->isDir(left);
        if (leftFolder != Files()->isDir(right)) {
            return leftFolder;
        }
        return names_.compare(Files()->fileName(left), Files()->fileName(right)) < 0;
    }

private:
    QString root_;
    QCollator names_;
};

MaterialsTree::MaterialsTree(QWidget* parent) : QTreeView(parent) {
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
}

MaterialsTree::~MaterialsTree() = default;

void MaterialsTree::RequireFolder(const QString& folder) {
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        throw core::RunError(QStringLiteral("Error setting path: \"%1\"")
                                 .arg(QDir::toNativeSeparators(folder))
                                 .toStdString());
    }
}

void MaterialsTree::SetRoot(const QString& folder) {
    RequireFolder(folder);
    root_ = ModelPath(folder);
    modelPending_ = true;
    if (isVisible()) {
        BuildPendingModel();
    }
}

void MaterialsTree::BuildPendingModel() const {
    if (!modelPending_) {
        return;
    }
    // Building the model changes what the tree shows, not what it stands for.
    auto* self = const_cast<MaterialsTree*>(this);
    self->modelPending_ = false;
    self->BuildModel(root_);
    self->OpenRoot();
}

void MaterialsTree::showEvent(QShowEvent* event) {
    BuildPendingModel();
    QTreeView::showEvent(event);
}

QString MaterialsTree::Root() const {
    return QDir::toNativeSeparators(root_);
}

void MaterialsTree::BuildModel(const QString& root) {
    auto* files = new QFileSystemModel(this);
    files->setReadOnly(true);
    files->setIconProvider(SystemIcons());
    // Folders and files; hidden entries are left out as they are not in QDir::Hidden.
    files->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Lazy loading only starts once a root path is set; it also lists the root at once.
    files->setRootPath(root);
    connect(files, &QFileSystemModel::directoryLoaded, this, &MaterialsTree::OnDirectoryLoaded);

    auto* filter = new MaterialsFilter(root, this);
    filter->setSourceModel(files);
    filter->setDynamicSortFilter(true);
    filter->sort(0, Qt::AscendingOrder);

    QItemSelectionModel* oldSelection = selectionModel();
    setModel(filter);
    delete oldSelection;
    delete filter_;
    delete files_;
    files_ = files;
    filter_ = filter;
    rootLoaded_ = false;
    pendingChild_ = -1;
    expandingSubtrees_.clear();

    for (int column = 1; column < files->columnCount(); ++column) {
        hideColumn(column);
    }
    const QString parentFolder = QFileInfo(root).dir().path();
    setRootIndex(root == parentFolder ? QModelIndex()
                                      : filter->mapFromSource(files->index(parentFolder)));
}

void MaterialsTree::OpenRoot() {
    const QModelIndex root = IndexOfPath(root_);
    expand(root);
    setCurrentIndex(root);
    scrollTo(root);
}

QModelIndex MaterialsTree::IndexOfPath(const QString& path) const {
    BuildPendingModel();
    if (!files_ || path.isEmpty()) {
        return {};
    }
    return filter_->mapFromSource(files_->index(ModelPath(path)));
}

QString MaterialsTree::PathOfIndex(const QModelIndex& index) const {
    if (!files_ || !index.isValid()) {
        return {};
    }
    QString path = files_->filePath(filter_->mapToSource(index));
    if (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return QDir::toNativeSeparators(path);
}

QString MaterialsTree::SelectedPath() const {
    if (modelPending_) {
        return Root();
    }
    if (!selectionModel()) {
        return {};
    }
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? QString() : PathOfIndex(rows.constFirst());
}

int MaterialsTree::SelectedPosition() const {
    if (modelPending_ || !selectionModel()) {
        return 0;
    }
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.constFirst() == IndexOfPath(root_)) {
        return 0;
    }
    return rows.constFirst().row();
}

void MaterialsTree::SelectPath(const QString& path) {
    const QModelIndex index = IndexOfPath(path);
    if (!index.isValid()) {
        return;
    }
    for (QModelIndex above = index.parent(); above.isValid() && above != rootIndex();
         above = above.parent()) {
        expand(above);
    }
    setCurrentIndex(index);
    scrollTo(index);
}

void MaterialsTree::Reload() {
    RequireFolder(root_.isEmpty() ? QString() : QDir::toNativeSeparators(root_));
    modelPending_ = false;
    BuildModel(root_);
    OpenRoot();
}

void MaterialsTree::ExpandAfterAdd(int position) {
    BuildPendingModel();
    pendingChild_ = position;
    ExpandPendingChild();
}

void MaterialsTree::ExpandPendingChild() {
    if (pendingChild_ < 0 || !rootLoaded_) {
        return; // waits for the root's rows
    }
    const QModelIndex root = IndexOfPath(root_);
    if (pendingChild_ < filter_->rowCount(root)) {
        ExpandBelow(filter_->index(pendingChild_, 0, root));
    }
    pendingChild_ = -1;
}

void MaterialsTree::ExpandBelow(const QModelIndex& index) {
    if (!files_->isDir(filter_->mapToSource(index))) {
        return;
    }
    expandingSubtrees_.insert(files_->filePath(filter_->mapToSource(index)));
    expand(index);
    // The view skips loading a folder's entries while a layout is pending; ask for them
    // here, or the folder never reports loaded and its levels stay closed.
    if (filter_->canFetchMore(index)) {
        filter_->fetchMore(index);
    }
    for (int row = 0; row < filter_->rowCount(index); ++row) {
        ExpandBelow(filter_->index(row, 0, index));
    }
}

void MaterialsTree::OnDirectoryLoaded(const QString& loaded) {
    const QString path = QDir::cleanPath(loaded);
    if (path == root_) {
        rootLoaded_ = true;
        ExpandPendingChild();
    }
    for (const QString& top : expandingSubtrees_) {
        if (path == top || path.startsWith(WithSlash(top))) {
            const QModelIndex folder = IndexOfPath(path);
            for (int row = 0; row < filter_->rowCount(folder); ++row) {
                ExpandBelow(filter_->index(row, 0, folder));
            }
            break;
        }
    }
}

void MaterialsTree::RereadSelected() {
    BuildPendingModel();
    const QString selected = SelectedPath();
    if (!files_ || selected.isEmpty()) {
        return;
    }
    QString folder = ModelPath(selected);
    if (!QFileInfo(folder).isDir()) {
        folder = QFileInfo(folder).dir().path();
    }
    // The model has no re-read of its own: moving its root path away and back marks a folder
    // as not yet listed, and fetching it then lists it afresh (entries added and dropped).
    // Nothing is reset, so expansion, selection and scroll stay.
    const QString parentOfRoot = QFileInfo(root_).dir().path();
    files_->setRootPath(folder == root_ ? parentOfRoot : folder);
    files_->setRootPath(root_);
    if (folder != root_) {
        files_->fetchMore(files_->index(folder));
    }
}

void MaterialsTree::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const QModelIndex under = indexAt(event->position().toPoint());
        if (under.isValid()) {
            setCurrentIndex(under);
        }
    }
    QTreeView::mousePressEvent(event);
}

bool MaterialsTree::viewportEvent(QEvent* event) {
    // The context menu comes after the press here, but not on every platform.
    if (event->type() == QEvent::ContextMenu) {
        auto* menu = static_cast<QContextMenuEvent*>(event);
        if (menu->reason() == QContextMenuEvent::Mouse) {
            const QModelIndex under = indexAt(menu->pos());
            if (under.isValid()) {
                setCurrentIndex(under);
            }
        }
    }
    return QTreeView::viewportEvent(event);
}

void MaterialsTree::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex under = indexAt(event->position().toPoint());
    QTreeView::mouseDoubleClickEvent(event);
    if (under.isValid() && event->button() == Qt::LeftButton) {
        emit materialActivated();
    }
}

void MaterialsTree::keyPressEvent(QKeyEvent* event) {
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const QModelIndex current = currentIndex();
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain &&
        current.isValid()) {
        // As a double click: a folder opens or closes, then the entry is opened.
        if (model()->hasChildren(current)) {
            setExpanded(current, !isExpanded(current));
        }
        emit materialActivated();
        return;
    }
    if ((event->key() == Qt::Key_Menu && plain) ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        ShowContextMenuAtSelection();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void MaterialsTree::ShowContextMenuAtSelection() {
    const QModelIndex current = currentIndex();
    scrollTo(current);
    const QRect entry = visualRect(current);
    // Below the entry's text, as a menu opened from the keyboard sits.
    const QPoint at = entry.isValid() ? QPoint(entry.left() + entry.height(), entry.bottom())
                                      : viewport()->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, viewport()->mapToGlobal(at),
                           Qt::NoModifier);
    QCoreApplication::sendEvent(viewport(), &menu);
}

} // namespace platform
