/*
 * Builds the shared labels, edits and buttons under the object names the windows look them up by,
 * and adjusts fonts and window size. MakeCaption and MakePanel start from MakeLabel, so every
 * label they make shows plain text.
 */
#include "ui/common/widget_kit.h"

namespace ui {

void SetPixelFont(QWidget* widget, int pixelSize, bool bold) {
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    widget->setFont(font);
}

void SetFixedSizeAtLeast(QWidget* window, QSize designed) {
    // expandedTo takes the larger width and the larger height separately. A designed 400×300 with
    // a size hint of 450×280 fixes the window at 450×300.
    window->setFixedSize(designed.expandedTo(window->minimumSizeHint()));
}

void SetBold(QWidget* widget) {
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // PlainText stops text that happens to look like markup from being rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    if (buddy) {
        label->setBuddy(buddy);
        buddy->setAccessibleName(text);
    }
    return label;
}

QLabel* MakeCaption(QWidget* parent, const char* name, const QString& text, QWidget* buddy) {
    QLabel* label = MakeLabel(parent, name, text, buddy);
    SetBold(label);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    return label;
}

QLabel* MakePanel(QWidget* parent, const char* name, const QString& text) {
    QLabel* panel = MakeLabel(parent, name, text);
    panel->setAlignment(Qt::AlignCenter);
    panel->setWordWrap(true);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setFocusPolicy(Qt::NoFocus);
    panel->setTextInteractionFlags(Qt::NoTextInteraction);
    SetBold(panel);
    return panel;
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, const QString& text, bool masked) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    if (masked) {
        edit->setEchoMode(QLineEdit::Password);
    }
    return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // With autoDefault off, the button does not become the default button when it takes the focus
    // inside a dialog, so Enter there does not press it.
    button->setAutoDefault(false);
    return button;
}

} // namespace ui
