#pragma once
// The teacher's test catalogue.

#include "ui/guide_form.h"

namespace ui {

class TForm4 final : public GuideForm {
    Q_OBJECT
public:
    explicit TForm4(GuideContext& context);

protected:
    void FormClose() override;
};

} // namespace ui
