#pragma once
// What a screen reader and a large font see of a window, as lists of problems for QVERIFY2.

#include <QStringList>

class QWidget;

namespace testing_support {

/// Walks the window's accessibility tree (QAccessible) over the controls shown when the
/// window is: each edit box, check box, button, list, tree and other focusable control
/// must have a name, and each label showing a text must expose that text as its name or
/// description.
QStringList AccessibilityProblems(QWidget* window);

/// The labels and buttons shown when the window is whose text does not fit them, measured
/// with the font metrics of their own font. Lays the window out first.
QStringList ClippedTexts(QWidget* window);

/// Every window of the program that exists now (the top-level widgets named by their form).
QList<QWidget*> ProgramWindows();

} // namespace testing_support
