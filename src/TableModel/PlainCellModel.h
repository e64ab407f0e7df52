#pragma once
// What a plain title-and-subtitle row shows. A model may give a styled
// subtitle instead of the plain one (a search condition, say).

#include "UIKit/NSAttributedString.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <optional>
#include <string>

namespace plexora {

class PlainCellModel {
public:
    virtual ~PlainCellModel();
    virtual std::string title() const = 0;
    virtual std::optional<std::string> subTitle() const = 0;
    // A styled subtitle from the cell's tint colour, a font and a text
    // colour; none by default.
    virtual std::optional<UIKit::NSAttributedString> subTitleUsing(const UIKit::UIColor& color, const UIKit::UIFont& font,
                                                              const UIKit::UIColor& textColor) const;
};

// Rows shown with a check mark by another cell class.
class CheckedCellModel : public PlainCellModel {
public:
    ~CheckedCellModel() override;
    virtual bool isChecked() const = 0;
};

// Rows with a selected state (conformers store it as `selected`).
class SelectionCellModel : public PlainCellModel {
public:
    ~SelectionCellModel() override;
    virtual bool isSelected() const = 0;
};

}  // namespace plexora
