#pragma once
// A sub-form's summary on a regular-width form: its own bold title (server
// markup read offline) and description line above a rounded box holding the
// count of rows or the prompt to add one, the error, the tool-tip button and
// the disclosure arrow. No shared title band, border or error line; the
// disabled look is its own. A tap clears the error and asks the form to
// open the rows; the cell edits nothing.

#include "Form/Cells/FieldCell.h"

namespace plexora {

class SubFormViewModel;

class SubFormModernCell : public FieldCell {
public:
    SubFormModernCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~SubFormModernCell() override;

    const SubFormViewModel* subFormViewModel() const;
    const std::shared_ptr<UIKit::UIView>& subFormContentView() const { return m_subFormContentView; }
    const std::shared_ptr<UIKit::UILabel>& subFormLabel() const { return m_subFormLabel; }
    const std::shared_ptr<UIKit::UILabel>& subFormPlaceHolderLabel() const {
        return m_subFormPlaceHolderLabel;
    }
    const std::shared_ptr<UIKit::UIImageView>& arrowImageView() const { return m_arrowImageView; }
    const std::shared_ptr<UIKit::UILabel>& infoLabel() const { return m_infoLabel; }
    const std::shared_ptr<UIKit::UILabel>& subFormErrorLabel() const { return m_errorLabel; }

    // The disabled banner covers the whole cell.
    std::shared_ptr<UIKit::UIView> inputContentView() override { return contentView().sharedView(); }
    void reload() override;
    using DefaultProtocol::reload;
    void updateAccessory() override;
    void updateAccessoryColor() override;
    void showLoader() override {}
    void hideLoader() override {}
    void enable() override;
    void disable() override;
    void updateSemanticContent() override;
    void reloadDefaultLayout(const FieldViewModel& viewModel, DisableMode disableMode,
                             RIRavaRodidirov::FormLayoutType layoutType, FormViewMode viewMode,
                             MaskType maskType) override;
    void updateDescription(const FieldViewModel& viewModel, FormViewMode viewMode,
                           RIRavaRodidirov::FormLayoutType layoutType) override;
    // No section border to draw.
    void layoutSubviews() override;
    // The box's border follows a light or dark change.
    void traitCollectionDidChange(const UIKit::UITraitCollection* previous) override;

    std::vector<std::string> debugAttributes() const override;
    std::string className() const override { return "SubFormModernCell"; }

protected:
    // Clears the error, then reports the tap with the summary box.
    void focusEnabled() override;

private:
    std::shared_ptr<UIKit::UIView> m_subFormContentView;
    std::shared_ptr<UIKit::UILabel> m_subFormLabel;
    std::shared_ptr<UIKit::UILabel> m_subFormPlaceHolderLabel;
    std::shared_ptr<UIKit::UIImageView> m_arrowImageView;
    std::shared_ptr<UIKit::UILabel> m_infoLabel;
    std::shared_ptr<UIKit::UILabel> m_errorLabel;
    Constraint m_infoHideConstraint;
};

void installSubFormModernCell();

}  // namespace plexora
