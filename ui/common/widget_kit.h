#pragma once
// Small builders for the controls the windows share, each given the object name the
// windows were first built with.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string_view>

namespace ui {

/// A label that shows its text as typed (never as markup). With a buddy, the label names
/// the field: a screen reader says the text when the field takes the focus.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QWidget* buddy = nullptr);
/// A blue bold label naming the field below or beside it.
QLabel* MakeCaption(QWidget* parent, const char* name, const QString& text,
                    QWidget* buddy = nullptr);
/// A read-only display panel in bold type that takes no focus. Text is shown as is.
QLabel* MakePanel(QWidget* parent, const char* name, const QString& text);
/// A one-line edit box; masked boxes hide what is typed.
QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, bool masked = false);
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);
/// Fixes a window at its designed size, or larger where its controls need more room (a
/// large system font).
void SetFixedSizeAtLeast(QWidget* window, QSize designed);
/// Sets a widget's font to a pixel size, bold or not.
void SetPixelFont(QWidget* widget, int pixelSize, bool bold);
/// Sets a widget's font bold, its size unchanged.
void SetBold(QWidget* widget);

/// A UTF-8 text of the core as a QString.
inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace ui
