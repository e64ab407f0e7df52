#pragma once
// The export settings sheet's table screens and the keyboard: on a phone the
// table's bottom inset follows the keyboard so the edited row stays in
// view; a tablet's sheet is never covered and stays as it is.

#include "PluginController/KeyboardToggleProtocol.h"

#include "UIKit/Geometry.h"

namespace plexora {

class CardLayoutTableViewController;

void adjustExportSheetForKeyboard(CardLayoutTableViewController& screen, bool isShowing,
                                  UIKit::CGRect keyboardFrame, double duration);

// Adopt as `public ExportSheetKeyboard<Screen>` in place of `KeyboardToggle<Screen>`.
template <class Screen>
class ExportSheetKeyboard : public KeyboardToggle<Screen> {
public:
    bool shouldRespondForKeyboardNotification() const final { return true; }
    void adjustLayoutByKeyboardState(bool isShowing, UIKit::CGRect keyboardFrame, double duration,
                                     const Foundation::UserInfo*) final {
        adjustExportSheetForKeyboard(static_cast<Screen&>(*this), isShowing, keyboardFrame, duration);
    }
};

}  // namespace plexora
