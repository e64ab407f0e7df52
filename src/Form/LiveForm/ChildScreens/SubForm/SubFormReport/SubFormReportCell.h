#pragma once
// The summary of a listed sub-form row: its thumbnail (the first media
// field's picture), its text, one error line when any field of the row has
// an error, and a drag handle when the rows can be reordered.

#include "UIKit/Forward.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class SubFormImageLabelView;

class SubFormReportCell final : public UIKit::UITableViewCell {
public:
    static constexpr const char* reuseIdentifier = "SubFormReportCell";
    SubFormReportCell(UIKit::UITableViewCellStyle style, const std::string& identifier);
    ~SubFormReportCell() override;
    std::string className() const override;

    void setTitle(const std::optional<std::string>& title);
    void setError(const std::optional<std::string>& error);
    void setRecordImage(std::shared_ptr<UIKit::UIImage> image);
    // The text stops 5 points before the handle, or 5 points from the edge without it.
    void setDragHandleShown(bool shown);
    void hideDragCellIconView() { setDragHandleShown(false); }

    const std::shared_ptr<UIKit::UILabel>& titleLabel() const;
    const std::shared_ptr<UIKit::UILabel>& errorLabel() const { return m_errorLabel; }
    const std::shared_ptr<UIKit::UIImageView>& recordImageView() const;
    const std::shared_ptr<SubFormImageLabelView>& imageLabelView() const { return m_imageLabelView; }
    const std::shared_ptr<UIKit::UIImageView>& dragIconImageView() const { return m_dragIcon; }

private:
    std::shared_ptr<UIKit::UILabel> m_errorLabel;
    std::shared_ptr<SubFormImageLabelView> m_imageLabelView;
    std::shared_ptr<UIKit::UIImageView> m_dragIcon;
    UIKit::NSLayoutConstraint::Pointer m_errorShowConstraint;
    UIKit::NSLayoutConstraint::Pointer m_errorHideConstraint;
    UIKit::NSLayoutConstraint::Pointer m_handleTrailingConstraint;
    UIKit::NSLayoutConstraint::Pointer m_edgeTrailingConstraint;
};

}  // namespace plexora
