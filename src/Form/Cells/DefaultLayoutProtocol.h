#pragma once
// The common frame of a field cell: a title band over the leading 35% of
// the content view (title and help text), the input region beside it, a
// vertical divider between them, an error line under the input region, a
// border, and the look of a field that may not be edited. The frame is
// built once, in the cell's initialiser (buildDefaultLayout), and
// re-applied at every configuration (reloadDefaultLayout).

#include "Form/Cells/BorderProtocol.h"
#include "Form/Cells/DisabledProtocol.h"
#include "Form/Cells/MaskType.h"
#include "Form/Cells/RegularDescriptionProtocol.h"
#include "Form/LiveForm/ViewModel/FormUIMode.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"
#include "UIKit/Forward.h"

#include <memory>

namespace plexora {

class FieldViewModel;

class LayoutProtocol {
public:
    virtual ~LayoutProtocol();
    virtual void reloadDefaultLayout(const FieldViewModel& viewModel, DisableMode disableMode,
                                     RIRavaRodidirov::FormLayoutType layoutType, FormViewMode viewMode,
                                     MaskType maskType) = 0;
};

class DefaultLayoutProtocol : public BorderProtocol,
                              public DisabledProtocol,
                              public LayoutProtocol,
                              public RegularDescriptionProtocol {
public:
    // Where the title sits in its band: at the top, or centred (its block
    // in `titleContentView`).
    enum class TitleLayout : unsigned char { direct, centred };
    // Where the input content sits in the input region.
    enum class InputAlignment : unsigned char { top, centred };

    ~DefaultLayoutProtocol() override;

    virtual const std::shared_ptr<UIKit::UIView>& titleBackGroundView() = 0;
    virtual const std::shared_ptr<UIKit::UIView>& titleContentView() = 0;
    virtual const std::shared_ptr<UIKit::UILabel>& titleLabel() = 0;
    virtual std::shared_ptr<UIKit::UIView> inputContentView() = 0;
    virtual const std::shared_ptr<UIKit::UIView>& inputContentFocusView() = 0;
    virtual const std::shared_ptr<UIKit::UITapGestureRecognizer>& inputContentFocusGesture() = 0;
    virtual const std::shared_ptr<UIKit::UITapGestureRecognizer>& disabledGesture() = 0;
    virtual const std::shared_ptr<UIKit::UIView>& errorLine() = 0;
    virtual const std::shared_ptr<UIKit::UIView>& divider() = 0;
    // The action of both tap recognisers.
    virtual void focus() = 0;

    // Title, background, disabled look, alignment, lines, banner,
    // description and border, each written on every call.
    void reloadDefaultLayout(const FieldViewModel& viewModel, DisableMode disableMode,
                             RIRavaRodidirov::FormLayoutType layoutType, FormViewMode viewMode,
                             MaskType maskType) override;

protected:
    // The construction series, once, from the cell's initialiser after its
    // own kind set-up: notch, title band, title, tool-tip widths, input
    // region, error line, border layer, divider.
    void buildDefaultLayout(TitleLayout titleLayout, InputAlignment alignment);
    // The cell this layout is part of; the cell itself answers.
    virtual UIKit::UITableViewCell& layoutCell() = 0;

private:
    void configureNotchView();
    void configureTitleBackGroundView();
    void configureTitleContentView(TitleLayout titleLayout);
    void configureDescription();
    void configureInputContentView(InputAlignment alignment);
    void configureErrorLine();
    void configureDivider();
};

}  // namespace plexora
