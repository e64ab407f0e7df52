#pragma once
// One saved draft as a card in the drafts listing: when it was last saved,
// one line per saved field (display name and value) and a delete button.

#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"

#include "RIRavaRodidirov/Form/Services/FormServices.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plexora {

class DraftPreviewCellDelegate;

class DraftPreviewCell final : public UIKit::UITableViewCell {
public:
    static constexpr const char* reuseIdentifier = "DraftPreviewCell";
    DraftPreviewCell(UIKit::UITableViewCellStyle style, const std::string& reuseIdentifier);
    ~DraftPreviewCell() override;

    std::weak_ptr<DraftPreviewCellDelegate> delegate;
    const std::optional<int>& draftId() const { return m_draftId; }

    // Nothing at all without a draft.
    void configure(const std::optional<RIRavaRodidirov::SingleDraftInPreview>& draft);
    void prepareForReuse() override;
    void setSelected(bool selected, bool animated) override;
    UIKit::CGSize systemLayoutSizeFitting(
        UIKit::CGSize targetSize,
        UIKit::UILayoutPriority horizontal = UIKit::LayoutPriority::fittingSizeLevel,
        UIKit::UILayoutPriority vertical = UIKit::LayoutPriority::fittingSizeLevel) override;
    void deleteDraftButtonAction();
    std::string className() const override;

    // "05-Mar-2024 14:07:09" reads "5-Mar-2024 14:07:09"; other text stays.
    static std::string displayedDate(const std::string& modifiedDate);

    const std::shared_ptr<UIKit::UILabel>& lastSavedTimeLabel() const { return m_lastSavedTimeLabel; }
    const std::shared_ptr<UIKit::UIStackView>& verticalStack() const { return m_verticalStack; }
    const std::shared_ptr<UIKit::UIButton>& deleteButton() const { return m_deleteButton; }
    const std::shared_ptr<UIKit::UIView>& topSeparatorView() const { return m_topSeparatorView; }
    const std::shared_ptr<UIKit::UIView>& bottomSeparatorView() const { return m_bottomSeparatorView; }

private:
    void addViewsAndConfigure();

    std::optional<int> m_draftId;
    std::shared_ptr<UIKit::UIView> m_containerView;
    // Hairlines along the card's top and bottom edges.
    std::shared_ptr<UIKit::UIView> m_topSeparatorView;
    std::shared_ptr<UIKit::UIView> m_bottomSeparatorView;
    std::shared_ptr<UIKit::UILabel> m_lastSavedTimeLabel;
    std::shared_ptr<UIKit::UIStackView> m_verticalStack;
    std::shared_ptr<UIKit::UIButton> m_deleteButton;
    std::shared_ptr<UIKit::UIView> m_cellSelectionView;
    // Each line's name and value labels, which wrap at the widths the card gives them.
    std::vector<std::pair<std::shared_ptr<UIKit::UILabel>, std::shared_ptr<UIKit::UILabel>>> m_lines;
};

}  // namespace plexora
