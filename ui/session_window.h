#pragma once
// What the exam and trial session windows share.

#include "ui/guide_form.h"

namespace ui {

class TestChooser;

class SessionWindow : public GuideForm {
    Q_OBJECT
protected:
    SessionWindow(GuideContext& context, const char* objectName);

    /// The chooser this window returns to.
    virtual TestChooser* Chooser() const = 0;

    void FormClose() override;
};

} // namespace ui
