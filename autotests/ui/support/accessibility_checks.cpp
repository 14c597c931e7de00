/*
 * Gives UI tests three checks on program windows. AccessibilityProblems walks a window's
 * accessibility tree and reports unnamed controls and labels that read differently from what they
 * show. ClippedTexts lays the window out and reports labels and buttons too small for their text.
 * ProgramWindows lists the top-level windows whose object names begin with Form. Problems come
 * back as text lines that start with the window's and widget's object names, or the widget's class
 * name when it has none.
 */
#include "autotests/ui/support/accessibility_checks.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace testing_support {
namespace {

/// The roles of controls a user works with; each needs a name that says what it is for.
bool IsControlRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTabList:
        return true;
    default:
        return false;
    }
}

QString Describe(const QWidget* widget) {
    QString path = widget->objectName().isEmpty()
                       ? QString::fromLatin1(widget->metaObject()->className())
                       : widget->objectName();
    return widget->window()->objectName() + QLatin1Char('/') + path;
}

void Walk(QAccessibleInterface* node, const QWidget* window, QStringList& problems) {
    // Nodes whose object is not a widget get no checks, but their children are still walked.
    auto* widget = qobject_cast<QWidget*>(node->object());
    // A widget hidden within the window is skipped with everything under it. The window itself is
    // checked by AccessibilityProblems, not here.
    if (widget && widget != window && !widget->isVisibleTo(window)) {
        return;
    }
    if (widget && widget != window) {
        const QString name = node->text(QAccessible::Name).trimmed();
        const QString description = node->text(QAccessible::Description).trimmed();
        // Focusable means the focus policy includes the tab bit, so tab and strong focus count and
        // click focus alone does not.
        const bool focusable = widget->focusPolicy() & Qt::TabFocus;
        if ((IsControlRole(node->role()) || focusable) && name.isEmpty()) {
            problems << Describe(widget) + QStringLiteral(": no accessible name");
        }
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            const QString shown = label->text().trimmed();
            // A label passes if its trimmed text equals either its accessible name or its
            // description.
            if (!shown.isEmpty() && shown != name && shown != description) {
                problems << Describe(widget) +
                                QStringLiteral(": shows \"%1\" but reads \"%2\" / \"%3\"")
                                    .arg(shown, name, description);
            }
        }
        // The entries of lists and trees are named by their own texts.
        if (node->role() == QAccessible::List || node->role() == QAccessible::Tree ||
            node->role() == QAccessible::Table) {
            return;
        }
    }
    for (int i = 0; i < node->childCount(); ++i) {
        // Null children are skipped.
        if (QAccessibleInterface* child = node->child(i)) {
            Walk(child, window, problems);
        }
    }
}

void LayOut(QWidget* window) {
    // Pending layout requests are delivered both before and after activating the top layout,
    // because activation can post new ones; sizes are final only after both.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (window->layout()) {
        window->layout()->activate();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

/// The room a text needs in a label, by the label's own font.
bool Fits(const QLabel* label) {
    // The contents rectangle minus the label's margin on every side.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                      -label->margin(), -label->margin());
    if (label->wordWrap()) {
        const QFontMetrics metrics(label->font());
        // A height of 100000 leaves the wrap effectively unbounded vertically, so the result gives
        // the full wrapped height at the room's width.
        const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000),
                                                  Qt::TextWordWrap, label->text());
        return needed.height() <= room.height() && needed.width() <= room.width();
    }
    const QSize needed = QFontMetrics(label->font()).size(0, label->text());
    return needed.width() <= room.width() && needed.height() <= room.height();
}

bool Fits(const QAbstractButton* button) {
    const QFontMetrics metrics(button->font());
    const QSize needed = metrics.size(Qt::TextShowMnemonic, button->text());
    // A button's frame and the style's padding take a few pixels on each side.
    return needed.width() + 8 <= button->width() && needed.height() + 4 <= button->height();
}

} // namespace

QStringList AccessibilityProblems(QWidget* window) {
    QStringList problems;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (!root) {
        // Without an interface the walk cannot start, so this single line is the whole report.
        return {window->objectName() + QStringLiteral(": no accessibility interface")};
    }
    if (root->text(QAccessible::Name).trimmed().isEmpty()) {
        problems << window->objectName() + QStringLiteral(": the window has no name");
    }
    Walk(root, window, problems);
    return problems;
}

QStringList ClippedTexts(QWidget* window) {
    LayOut(window);
    QStringList clipped;
    // Searches all descendants, not only direct children; hidden or empty labels are not measured.
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisibleTo(window) && !label->text().isEmpty() && !Fits(label)) {
            clipped << Describe(label) + QStringLiteral(" \"%1\" in %2x%3")
                                             .arg(label->text())
                                             .arg(label->width())
                                             .arg(label->height());
        }
    }
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(window) && !button->text().isEmpty() && !Fits(button)) {
            clipped << Describe(button) + QStringLiteral(" \"%1\" in %2x%3")
                                              .arg(button->text())
                                              .arg(button->width())
                                              .arg(button->height());
        }
    }
    return clipped;
}

QList<QWidget*> ProgramWindows() {
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName().startsWith(QLatin1String("Form"))) {
            windows << w;
        }
    }
    // Sorted by object name, so tests see the windows in the same order on every run.
    std::sort(windows.begin(), windows.end(),
              [](const QWidget* a, const QWidget* b) { return a->objectName() < b->objectName(); });
    return windows;
}

} // namespace testing_support
