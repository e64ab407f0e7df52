#pragma once
// A field's description in regular view mode: help text under the title
// (description type 2) or a tool-tip button (type 1), each switched by a
// pair of exclusive constraints made when the cell is built. Compact mode
// shows neither here.

#include "Form/Cells/MaskType.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>

namespace plexora {

class FieldViewModel;
class FormCellBaseDelegate;
class SemanticProtocol;

class RegularDescriptionProtocol {
public:
    using Constraint = std::shared_ptr<UIKit::NSLayoutConstraint>;
    virtual ~RegularDescriptionProtocol();

    virtual const Constraint& toolTipShowConstraint() const = 0;
    virtual void setToolTipShowConstraint(Constraint constraint) = 0;
    virtual const Constraint& toolTipHideConstraint() const = 0;
    virtual void setToolTipHideConstraint(Constraint constraint) = 0;
    virtual const std::shared_ptr<UIKit::UIButton>& toolTipButton() = 0;
    virtual const Constraint& helpTextShowConstraint() const = 0;
    virtual void setHelpTextShowConstraint(Constraint constraint) = 0;
    virtual const Constraint& helpTextHideConstraint() const = 0;
    virtual void setHelpTextHideConstraint(Constraint constraint) = 0;
    virtual const std::shared_ptr<UIKit::UILabel>& helpTextLabel() = 0;

    // Nothing without a view model.
    virtual void updateDescription(const FieldViewModel& viewModel, FormViewMode viewMode,
                                   RIRavaRodidirov::FormLayoutType layoutType);
    void setHelpText(bool hidden, FormViewMode viewMode);
    void setToolTip(bool hidden, FormViewMode viewMode);

protected:
    // The cell's leading and trailing alignments; the cell itself answers.
    virtual const SemanticProtocol& descriptionSemantics() const = 0;
};

struct RegularDescriptionHelper {
    RegularDescriptionHelper() = delete;
    // Square, "ic_info" as a template image; `action` runs on touch-up-inside.
    static std::shared_ptr<UIKit::UIButton> toolTipButton(std::function<void(UIKit::UIButton&)> action);
    static std::shared_ptr<UIKit::UILabel> helpTextLabel();
    // Shows the field's tool tip over the delegate's source view, unless
    // one is already showing.
    static void showToolTipFrom(const std::shared_ptr<UIKit::UIButton>& button,
                                const FieldViewModel& viewModel, const FormCellBaseDelegate* delegate);
};

// Whether a layout type is the case at index 1, which aligns titles to the
// leading side.
bool isLeadingAlignedLayout(RIRavaRodidirov::FormLayoutType layoutType);

}  // namespace plexora
