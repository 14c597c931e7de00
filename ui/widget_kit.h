#pragma once
// Small builders for the controls the windows share, named as the windows name them.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {

/// A blue bold caption label, buddy of the field it names.
QLabel* MakeCaption(QWidget* parent, const char* name, const QString& text,
                    QWidget* buddy = nullptr);
/// A read-only display panel in bold type that takes no focus. Text is shown as is.
QLabel* MakePanel(QWidget* parent, const char* name, const QString& text);
/// A one-line edit box; masked boxes hide what is typed.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, bool masked = false);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);
/// Sets a widget's font to a pixel size, bold or not.
void SetPixelFont(QWidget* widget, int pixelSize, bool bold);

} // namespace ui
