#pragma once
// The row of a record summary that shows a field's title beside its value:
// the title in the leading 40 per cent, the value in the rest, a line along
// the bottom and, on a tablet, one between the columns; fonts follow the
// system text size. Subclasses build and fill the value view through the
// hooks; they call installValueView() once, at the end of their constructor.

#include "Report/DetailView/DetailViewCell/DetailViewCellState.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>

namespace plexora {

class DetailViewBaseCell : public UIKit::UITableViewCell, public ConfigurableDetailViewCell {
public:
    DetailViewBaseCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~DetailViewBaseCell() override;

    struct ViewFactory {
        static std::shared_ptr<UIKit::UITextView> titleView();
        static std::shared_ptr<UIKit::UIView> seperatorView();
    };

    std::shared_ptr<DetailViewCellDelegate> delegate() const override { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<DetailViewCellDelegate> delegate) override {
        m_delegate = std::move(delegate);
    }
    void configure(const DetailViewCellModel& model, bool foriPadUI) override;

    const std::optional<DetailViewCellModel>& model() const { return m_model; }
    UIKit::UITextView& titleView() const { return *m_titleView; }
    UIKit::UIView& valueView() const { return *m_valueView; }
    UIKit::UIView& valueHolderView() const { return *m_valueHolderView; }
    UIKit::UIView& titleHolderView() const { return *m_titleHolderView; }
    UIKit::UIView& seperatorView() const { return *m_seperatorView; }
    UIKit::UIView& verticalSeperatorView() const { return *m_verticalSeperatorView; }

protected:
    // The hooks.
    virtual std::shared_ptr<UIKit::UIView> viewForValueView();
    virtual void configureValueView(const DetailViewCellModel& model);
    virtual void refreshValueViewFontForiPadUI(bool foriPadUI);
    // Builds the value view and lays the row out.
    void installValueView();
    const std::shared_ptr<UIKit::UIView>& valueViewPointer() const { return m_valueView; }
    // A value view's holder: the view at its top and sides, ending at or
    // above its bottom.
    static std::shared_ptr<UIKit::UIView> topPinnedHolder(const std::shared_ptr<UIKit::UIView>& view);

private:
    void applyLook(bool foriPadUI);

    std::shared_ptr<UIKit::UITextView> m_titleView;
    std::shared_ptr<UIKit::UIView> m_seperatorView;
    std::shared_ptr<UIKit::UIView> m_valueView;
    std::optional<DetailViewCellModel> m_model;
    std::shared_ptr<UIKit::UIView> m_valueHolderView;
    std::shared_ptr<UIKit::UIView> m_titleHolderView;
    std::shared_ptr<UIKit::UIView> m_verticalSeperatorView;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_valueViewTopConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_valueViewLeadingConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_valueViewBottomConstraint;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_valueViewTrailingConstraint;
    std::weak_ptr<DetailViewCellDelegate> m_delegate;
};

// The application font at the system text size plus `base` + 5 points.
UIKit::UIFont detailFont(UIKit::CGFloat base, UIKit::UIFontWeight weight);

}  // namespace plexora
