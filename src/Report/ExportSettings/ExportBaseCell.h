#pragma once
// The base of the export screens' rows: clear on their card, never shown
// selected, and the screen they end editing on before they open a picker
// or when they are touched.

#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <string>

namespace plexora {

class ExportBaseCellDelegate {
public:
    virtual ~ExportBaseCellDelegate();
    // The screen ends any editing on it (the keyboard goes away).
    virtual void endViewEditing() = 0;
};

class ExportBaseCell : public UIKit::UITableViewCell {
public:
    ExportBaseCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ExportBaseCell() override;

    std::weak_ptr<ExportBaseCellDelegate> exportBaseCellDelegate;

    // A touch on the row ends editing on its screen; it goes no further.
    void touchesBeganWithEvent() override;

protected:
    // Tells the delegate, when there is one, to end editing.
    void endViewEditing() const;
};

}  // namespace plexora
