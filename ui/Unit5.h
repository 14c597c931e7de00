#pragma once
// The test authoring wizard.

#include "ui/guide_form.h"

namespace ui {

class TForm5 final : public GuideForm {
    Q_OBJECT
public:
    explicit TForm5(GuideContext& context);

protected:
    void FormClose() override;
};

} // namespace ui
