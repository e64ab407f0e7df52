#pragma once
// The text field of the export and page setting rows. A touch that begins on
// it stays with it, as a text field keeps its touches on the platform, so it
// never reaches the row around it, which ends editing when touched.

#include "UIKit/UITextField.h"

namespace plexora {

class ExportTextField : public UIKit::UITextField {
public:
    using UIKit::UITextField::UITextField;
    ~ExportTextField() override;

    void touchesBeganWithEvent() override {}
};

}  // namespace plexora
