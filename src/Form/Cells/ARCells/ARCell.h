#pragma once
// The cells of an AR field once a model is chosen: the model's thumbnail
// with its name on a strip across the lower part and a badge when it carries
// annotation tags. The compact cell frames the thumbnail itself and opens
// the field's AR input on a tap; the modern cell (wide forms) frames a fixed
// 310 by 195 box with a remove button in its corner, and a tap on the box
// edits the model. Neither changes the field: the delegate does the work.

#include "Form/Cells/FieldCell.h"
#include "UIKit/Forward.h"

namespace plexora {

class ARViewModel;

class ARCell : public FieldCell {
public:
    ARCell(bool modern, UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~ARCell() override;

    std::shared_ptr<UIKit::UIView> inputContentView() override { return m_arContentView; }
    const ARViewModel* arViewModel() const;
    bool isModern() const { return m_modern; }
    const std::shared_ptr<UIKit::UIImageView>& arImageView() const { return m_arImageView; }
    const std::shared_ptr<UIKit::UILabel>& arLabel() const { return m_arLabel; }
    const std::shared_ptr<UIKit::UIImageView>& arHasAnnotationView() const { return m_arHasAnnotationView; }
    // The modern cell's remove button; null in the compact cell.
    const std::shared_ptr<UIKit::UIButton>& removeButton() const { return m_removeButton; }

    void reload() override;
    using DefaultProtocol::reload;
    void showLoader() override;
    void hideLoader() override;
    void updateSemanticContent() override;
    void enable() override;
    void disable() override;
    // The remove button's action.
    void remove();

    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return m_modern ? "ARModernCell" : "ARCell"; }

protected:
    void focusEnabled() override;

private:
    void buildCompact();
    void buildModern();

    bool m_modern;
    std::shared_ptr<UIKit::UIView> m_arContentView;
    std::shared_ptr<UIKit::UIView> m_arBackGroundView;  // the modern cell's box
    std::shared_ptr<UIKit::UIImageView> m_arImageView;
    std::shared_ptr<UIKit::UIView> m_arLabelBackground;
    std::shared_ptr<UIKit::UILabel> m_arLabel;
    std::shared_ptr<UIKit::UIImageView> m_arHasAnnotationView;
    std::shared_ptr<UIKit::UIButton> m_removeButton;
};

void installARCells();

}  // namespace plexora
