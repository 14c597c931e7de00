// The materials tree on its own: root, selection, right click, following the disk, reloads.

#include "core/errors/run_error.h"
#include "platform/materials_tree.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>

using platform::MaterialsTree;

namespace {

/// The names the tree shows under an entry, in its order.
QStringList ChildNames(const MaterialsTree& tree, const QModelIndex& parent) {
    QStringList names;
    // model() is the tree's sorted model, so the names come in displayed order, folders before
    // files.
    for (int row = 0; row < tree.model()->rowCount(parent); ++row) {
        names << tree.model()->index(row, 0, parent).data().toString();
    }
    return names;
}

/// The single top entry (the root folder itself).
QModelIndex TopEntry(const MaterialsTree& tree) {
    // Before any root, model() is null and an invalid index comes back. Otherwise row 0 under
    // rootIndex() is the root folder's own entry.
    return tree.model() ? tree.model()->index(0, 0, tree.rootIndex()) : QModelIndex();
}

// Creates any missing parent folders and an empty file. On failure, QVERIFY returns from this
// helper only.
void MakeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

// init gives each test a fresh temporary folder holding the materials folder and a sibling file,
// plus a shown tree with no root. cleanup destroys both.
class MaterialsTreeTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void beforeARoot_theTreeIsEmpty();
    void setRoot_theFolderIsTheSingleTopEntry_openedAndSelected_hiddenLeftOut();
    void setRoot_missingFolder_throwsAndKeepsThePreviousRoot();
    void followsCreationsRenamesAndDeletions_inTheSelectedFolder();
    void rightClick_selectsTheEntryUnderThePointerBeforeTheMenu();
    void selectedPosition_countsInTheTreesOrder();
    void reload_dropsExpansion_andExpandAfterAddOpensEveryLevel();
    void rereadSelected_keepsExpansionAndSelection();

private:
    // Builds an absolute path inside the temporary folder with '/' separators, the form in which
    // Root() and SelectedPath() are compared.
    QString Path(const QString& relative) const { return dir_->filePath(relative); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<MaterialsTree> tree_;
};

// QTemporaryDir creates a new, uniquely named folder each time, so no test sees another's files.
void MaterialsTreeTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // A sibling of the materials folder: it must not show up in the tree.
    MakeFile(Path("prompt.dat"));
    QDir().mkpath(Path("Материалы"));
    tree_ = std::make_unique<MaterialsTree>();
    tree_->resize(300, 500);
    // The tree must be shown and exposed before visualRect() gives valid rects and mouse events
    // reach its viewport.
    tree_->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree_.get()));
}

void MaterialsTreeTest::cleanup() {
    // The tree, which lists the folder, is destroyed before the folder itself is removed.
    tree_.reset();
    dir_.reset();
}

// With no root, the selected path and Root() are empty and the position is 0.
void MaterialsTreeTest::beforeARoot_theTreeIsEmpty() {
    QVERIFY(!TopEntry(*tree_).isValid());
    QCOMPARE(tree_->SelectedPath(), QString());
    QCOMPARE(tree_->SelectedPosition(), 0);
    QCOMPARE(tree_->Root(), QString());
}

void MaterialsTreeTest::setRoot_theFolderIsTheSingleTopEntry_openedAndSelected_hiddenLeftOut() {
    MakeFile(Path("Материалы/Урок 2/страница.html"));
    MakeFile(Path("Материалы/задание.pdf"));
    MakeFile(Path("Материалы/.скрытый"));
    QDir().mkpath(Path("Материалы/Урок 1"));
    QDir().mkpath(Path("Материалы/.скрытая папка"));
    // The root is given with a trailing slash, yet Root() returns it without one.
    tree_->SetRoot(Path("Материалы") + "/");

    QCOMPARE(tree_->Root(), Path("Материалы"));
    QCOMPARE(ChildNames(*tree_, tree_->rootIndex()), QStringList{"Материалы"});
    const QPersistentModelIndex top = TopEntry(*tree_);
    QVERIFY(tree_->isExpanded(top));
    QCOMPARE(tree_->SelectedPath(), Path("Материалы"));
    QCOMPARE(tree_->SelectedPosition(), 0);
    // Folders first, then files; hidden entries are not listed.
    QTRY_COMPARE(ChildNames(*tree_, top), (QStringList{"Урок 1", "Урок 2", "задание.pdf"}));
    // The folder's row carries an icon in its decoration role.
    QVERIFY(!tree_->model()->index(0, 0, top).data(Qt::DecorationRole).isNull());
}

void MaterialsTreeTest::setRoot_missingFolder_throwsAndKeepsThePreviousRoot() {
    const QString missing = Path("Нет такой папки");
    try {
        tree_->SetRoot(missing);
        QFAIL("a missing folder was accepted");
    } catch (const core::RunError& e) {
        // The message quotes the rejected path exactly as it was passed in.
        QCOMPARE(QString::fromUtf8(e.what()), "Error setting path: \"" + missing + "\"");
    }
    // A failed first SetRoot leaves the tree empty.
    QVERIFY(!TopEntry(*tree_).isValid());

    tree_->SetRoot(Path("Материалы"));
    // A failed later SetRoot keeps the previous root and its single top entry.
    QVERIFY_THROWS_EXCEPTION(core::RunError, tree_->SetRoot(missing));
    QCOMPARE(tree_->Root(), Path("Материалы"));
    QCOMPARE(ChildNames(*tree_, tree_->rootIndex()), QStringList{"Материалы"});
}

void MaterialsTreeTest::followsCreationsRenamesAndDeletions_inTheSelectedFolder() {
    QDir().mkpath(Path("Материалы/Урок"));
    tree_->SetRoot(Path("Материалы"));
    const QPersistentModelIndex top = TopEntry(*tree_);
    QTRY_COMPARE(ChildNames(*tree_, top), QStringList{"Урок"});

    MakeFile(Path("Материалы/новый.htm"));
    QTRY_COMPARE(ChildNames(*tree_, top), (QStringList{"Урок", "новый.htm"}));
    QVERIFY(QFile::rename(Path("Материалы/новый.htm"), Path("Материалы/другой.htm")));
    QTRY_COMPARE(ChildNames(*tree_, top), (QStringList{"Урок", "другой.htm"}));
    QVERIFY(QFile::remove(Path("Материалы/другой.htm")));
    QTRY_COMPARE(ChildNames(*tree_, top), QStringList{"Урок"});

    // A file copied into a selected lesson by another program.
    tree_->SelectPath(Path("Материалы/Урок"));
    QCOMPARE(tree_->SelectedPath(), Path("Материалы/Урок"));
    // Row 0 under the top is the lesson, since it is the only child folder at this point.
    const QPersistentModelIndex lesson = tree_->model()->index(0, 0, top);
    // The tree's model is a QSortFilterProxyModel over a QFileSystemModel; these casts depend on
    // that arrangement.
    auto* files = qobject_cast<QFileSystemModel*>(
        qobject_cast<QSortFilterProxyModel*>(tree_->model())->sourceModel());
    QSignalSpy listed(files, &QFileSystemModel::directoryLoaded);
    tree_->expand(lesson);
    // Listed first, so that the file can only come in by the tree following the disk.
    QTRY_VERIFY(std::any_of(listed.begin(), listed.end(), [&](const QList<QVariant>& signal) {
        // The first argument of directoryLoaded is the listed folder's path, and it is compared
        // with the lesson folder.
        return signal.at(0).toString() == Path("Материалы/Урок");
    }));
    MakeFile(Path("Материалы/Урок/лекция.pdf"));
    QTRY_COMPARE(ChildNames(*tree_, lesson), QStringList{"лекция.pdf"});
    // And leaves it again, the lesson left empty.
    QVERIFY(QFile::remove(Path("Материалы/Урок/лекция.pdf")));
    QTRY_COMPARE(ChildNames(*tree_, lesson), QStringList{});
}

void MaterialsTreeTest::rightClick_selectsTheEntryUnderThePointerBeforeTheMenu() {
    MakeFile(Path("Материалы/а.html"));
    MakeFile(Path("Материалы/б.html"));
    tree_->SetRoot(Path("Материалы"));
    const QPersistentModelIndex top = TopEntry(*tree_);
    QTRY_COMPARE(ChildNames(*tree_, top), (QStringList{"а.html", "б.html"}));
    // Waits until the second row is laid out, so its centre can be clicked.
    QTRY_VERIFY(tree_->visualRect(tree_->model()->index(1, 0, top)).isValid());

    // A custom policy makes the tree emit customContextMenuRequested instead of showing a menu.
    // The lambda records the selection at that moment.
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    QString selectedAtMenu;
    connect(tree_.get(), &QWidget::customContextMenuRequested, this,
            [&] { selectedAtMenu = tree_->SelectedPath(); });
    const QPoint second = tree_->visualRect(tree_->model()->index(1, 0, top)).center();
    // The right press alone already selects the row under the pointer.
    QTest::mousePress(tree_->viewport(), Qt::RightButton, {}, second);
    QCOMPARE(tree_->SelectedPath(), Path("Материалы/б.html"));
    QTest::mouseRelease(tree_->viewport(), Qt::RightButton, {}, second);
    // The menu event as the platform sends it after a right press.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, second,
                           tree_->viewport()->mapToGlobal(second));
    // Moving the current index back to the top before the menu event shows that the event itself
    // selects the row under the pointer again.
    tree_->setCurrentIndex(top);
    QApplication::sendEvent(tree_->viewport(), &menu);
    QCOMPARE(selectedAtMenu, Path("Материалы/б.html"));
}

void MaterialsTreeTest::selectedPosition_countsInTheTreesOrder() {
    QDir().mkpath(Path("Материалы/Урок 10"));
    QDir().mkpath(Path("Материалы/Урок 2"));
    MakeFile(Path("Материалы/а.pdf"));
    tree_->SetRoot(Path("Материалы"));
    const QPersistentModelIndex top = TopEntry(*tree_);
    // Numbers in names are read as numbers.
    QTRY_COMPARE(ChildNames(*tree_, top), (QStringList{"Урок 2", "Урок 10", "а.pdf"}));
    tree_->SelectPath(Path("Материалы/Урок 10"));
    // The expected 1 and 2 follow the natural order above. With text order, Урок 10 would have
    // position 0.
    QCOMPARE(tree_->SelectedPosition(), 1);
    tree_->SelectPath(Path("Материалы/а.pdf"));
    QCOMPARE(tree_->SelectedPosition(), 2);
    QCOMPARE(tree_->SelectedPath(), Path("Материалы/а.pdf"));
}

void MaterialsTreeTest::reload_dropsExpansion_andExpandAfterAddOpensEveryLevel() {
    MakeFile(Path("Материалы/А/Б/В/лекция.htm"));
    MakeFile(Path("Материалы/Г/план.doc"));
    tree_->SetRoot(Path("Материалы"));
    tree_->SelectPath(Path("Материалы/Г/план.doc"));
    // SelectPath expands the folders above the chosen file.
    QVERIFY(tree_->isExpanded(tree_->IndexOfPath(Path("Материалы/Г"))));

    tree_->Reload();
    // After Reload, only the root stays selected and expanded; the earlier expansion of Г is gone.
    QCOMPARE(tree_->SelectedPath(), Path("Материалы"));
    QVERIFY(tree_->isExpanded(TopEntry(*tree_)));
    // Position 0 is А, the first child in sorted order. The request is kept until the rows arrive,
    // then every level below it is opened: А, А/Б and А/Б/В.
    tree_->ExpandAfterAdd(0); // asked before the root's rows have arrived
    const auto expanded = [&](const char* relative) {
        const QModelIndex index = tree_->IndexOfPath(Path(relative));
        return index.isValid() && tree_->isExpanded(index);
    };
    QTRY_VERIFY(expanded("Материалы/А/Б/В"));
    QVERIFY(expanded("Материалы/А") && expanded("Материалы/А/Б"));
    QVERIFY(!expanded("Материалы/Г"));
    QTRY_COMPARE(ChildNames(*tree_, tree_->IndexOfPath(Path("Материалы/А/Б/В"))),
                 QStringList{"лекция.htm"});

    // A position past the last child does nothing.
    tree_->Reload();
    // There are only two children, at positions 0 and 1, so position 5 opens nothing.
    tree_->ExpandAfterAdd(5);
    QTRY_COMPARE(ChildNames(*tree_, TopEntry(*tree_)), (QStringList{"А", "Г"}));
    QVERIFY(!expanded("Материалы/А") && !expanded("Материалы/Г"));

    QVERIFY(QDir(Path("Материалы")).removeRecursively());
    // With the root folder gone from disk, Reload throws instead of showing an empty tree.
    QVERIFY_THROWS_EXCEPTION(core::RunError, tree_->Reload());
}

void MaterialsTreeTest::rereadSelected_keepsExpansionAndSelection() {
    MakeFile(Path("Материалы/Урок/старый.htm"));
    MakeFile(Path("Материалы/Другой/файл.pdf"));
    tree_->SetRoot(Path("Материалы"));
    tree_->SelectPath(Path("Материалы/Другой/файл.pdf"));
    // Selecting each file expands its own folder, so both Другой and Урок end up expanded.
    tree_->SelectPath(Path("Материалы/Урок/старый.htm"));
    const QPersistentModelIndex lesson = tree_->IndexOfPath(Path("Материалы/Урок"));
    QTRY_COMPARE(ChildNames(*tree_, lesson), QStringList{"старый.htm"});
    // The model follows the disk by itself; with that off only the re-read shows the change.
    auto* files = tree_->findChild<QFileSystemModel*>();
    QVERIFY(files);
    files->setOption(QFileSystemModel::DontWatchForChanges);

    MakeFile(Path("Материалы/Урок/новый.htm"));
    QVERIFY(QFile::remove(Path("Материалы/Урок/старый.htm")));
    tree_->SelectPath(Path("Материалы/Урок"));
    // The lesson folder is selected first so that RereadSelected lists that folder again.
    tree_->RereadSelected();
    QTRY_COMPARE(ChildNames(*tree_, lesson), QStringList{"новый.htm"});
    QCOMPARE(tree_->SelectedPath(), Path("Материалы/Урок"));
    // The re-read keeps the other folder's expansion, the lesson's expansion and the selection.
    QVERIFY(tree_->isExpanded(tree_->IndexOfPath(Path("Материалы/Другой"))));
    QVERIFY(tree_->isExpanded(lesson));
}

QTEST_MAIN(MaterialsTreeTest)
#include "tst_materials_tree.moc"
