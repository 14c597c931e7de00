/*
 * Builds, refills and reads the test list box used by the catalogue and the choosers. MakeTestList
 * creates the box, ListTests fills it from core::ListTests for a folder, and SelectedTestName
 * reads the pick back.
 */
#include "ui/common/test_list.h"

#include "core/quiz/listing.h"
#include "ui/common/widget_kit.h"

namespace ui {

QListWidget* MakeTestList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("ListBox1"));
    list->setAccessibleName(QStringLiteral("Тесты"));
    SetPixelFont(list, 20, true);
    return list;
}

void ListTests(QListWidget* list, const std::filesystem::path& folder) {
    list->clear();
    for (const auto& name : core::ListTests(folder)) {
        list->addItem(FromUtf8(name));
    }
    // Row -1 leaves no entry current, so a refilled list starts with nothing picked.
    list->setCurrentRow(-1);
    list->clearSelection();
}

std::optional<QString> SelectedTestName(const QListWidget* list) {
    const auto selected = list->selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    return selected.constFirst()->text();
}

} // namespace ui
