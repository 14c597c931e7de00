#pragma once
// The search box above a role window's materials tree, and the hits it shows in the
// tree's place.

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace ui {

class MaterialsIndex;

class SearchPane : public QWidget {
    Q_OBJECT
public:
    /// A search box over an index, with room for the hits below it. The pane stands above
    /// the tree in the same column; while hits are shown the tree is hidden and the hits
    /// take its place.
    SearchPane(MaterialsIndex& index, QWidget* tree, QWidget* parent);

    QLineEdit* Box() const { return box_; }
    QListWidget* Hits() const { return hits_; }
    /// What the pane says above the hits: "Результаты поиска", "Ничего не найдено", or that
    /// the search is not there.
    QLabel* Heading() const { return heading_; }

    /// Searches for the box's text and shows the hits in place of the tree.
    void Search();
    /// Empties the box and brings the tree back.
    void ShowTree();

signals:
    /// A hit was picked (Enter or a double click): the material's full path.
    void materialChosen(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowUpdating(bool updating);
    void Choose(QListWidgetItem* item);

    MaterialsIndex& index_;
    QWidget* tree_;
    QLineEdit* box_;
    QAction* busy_;
    QLabel* heading_;
    QListWidget* hits_;
};

} // namespace ui
