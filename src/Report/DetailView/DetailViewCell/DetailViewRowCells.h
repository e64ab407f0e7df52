#pragma once
// The rows of a record summary that are not title-beside-value rows: the
// loading placeholder of content still to be fetched (a related block, the
// blueprint), the centred message of a block without records, a markup
// panel of the record layout, and the blueprint strip with its transitions.

#include "Report/DetailView/DetailViewCell/DetailViewCellState.h"
#include "Report/Layout/ReportLayoutView.h"

#include "UIKit/Forward.h"
#include "UIKit/UITableViewCell.h"

#include <memory>
#include <optional>

namespace plexora {

class DetailViewCellURLHandler;

// Holds its screen weakly and the last model it was given.
class DetailViewRowCell : public UIKit::UITableViewCell, public ConfigurableDetailViewCell {
public:
    using UIKit::UITableViewCell::UITableViewCell;
    ~DetailViewRowCell() override;
    std::shared_ptr<DetailViewCellDelegate> delegate() const override { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<DetailViewCellDelegate> delegate) override {
        m_delegate = std::move(delegate);
    }
    const std::optional<DetailViewCellModel>& model() const { return m_model; }

protected:
    std::optional<DetailViewCellModel> m_model;

private:
    std::weak_ptr<DetailViewCellDelegate> m_delegate;
};

class DetailViewLoadingCell final : public DetailViewRowCell {
public:
    DetailViewLoadingCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~DetailViewLoadingCell() override;
    std::string className() const override;
    void configure(const DetailViewCellModel& model, bool foriPadUI) override;

    // A load for this row is under way; the screen sets and clears it.
    bool downloading = false;
    UIKit::UIActivityIndicatorView& activityIndicatorView() const { return *m_activityIndicatorView; }

    // A load that failed: what failed, and a button that asks again, in
    // place of the indicator until the retry is tapped.
    void showFailure(const std::string& message, std::function<void(DetailViewLoadingCell&)> retry);
    bool showsFailure() const { return m_failure != nullptr; }
    UIKit::UILabel* failureLabel() const { return m_failureLabel.get(); }
    UIKit::UIButton* retryButton() const { return m_retryButton.get(); }

private:
    void retryTapped();
    std::shared_ptr<UIKit::UIActivityIndicatorView> m_activityIndicatorView;
    std::shared_ptr<UIKit::UIView> m_failure;
    std::shared_ptr<UIKit::UILabel> m_failureLabel;
    std::shared_ptr<UIKit::UIButton> m_retryButton;
    std::function<void(DetailViewLoadingCell&)> m_retry;
};

class ContentLabelCell final : public UIKit::UITableViewCell {
public:
    ContentLabelCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~ContentLabelCell() override;
    std::string className() const override;
    void setContentText(const std::string& text);
    UIKit::UILabel& contentLabel() const { return *m_contentLabel; }

private:
    std::shared_ptr<UIKit::UILabel> m_contentLabel;
};

// A markup panel of the record layout, filled from the row's record; links
// in its texts go through the row's URL handler.
class DetailViewOMLCell final : public DetailViewRowCell, public ReportLayoutViewDelegate {
public:
    DetailViewOMLCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~DetailViewOMLCell() override;
    std::string className() const override;
    void configure(const DetailViewCellModel& model, bool foriPadUI) override;
    bool reportLayoutViewShouldOpen(const std::string& link) override;

    const std::shared_ptr<ReportLayoutView>& reportLayoutView() const { return m_reportLayoutView; }
    UIKit::UIView& seperatorView() const { return *m_seperatorView; }

private:
    void setupViews();

    std::shared_ptr<UIKit::UIView> m_seperatorView;
    std::shared_ptr<ReportLayoutView> m_reportLayoutView;
    std::optional<OMLKit::PagePanel> m_pagePanel;
    std::shared_ptr<UIKit::NSLayoutConstraint> m_layoutViewLeadingAnchor;
    std::shared_ptr<DetailViewCellURLHandler> m_links;
    UIKit::CGFloat m_leadingInset = 0;
};

// The blueprint's name, the record's stage in the tint colour and an arrow
// that tells whether the transitions show.
class BlueprintStripCell final : public DetailViewRowCell {
public:
    BlueprintStripCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~BlueprintStripCell() override;
    std::string className() const override;
    void configure(const DetailViewCellModel& model, bool foriPadUI) override;
    void tintColorDidChange() override;

    UIKit::UILabel& blueprintLabel() const { return *m_blueprintLabel; }
    UIKit::UILabel& stageLabel() const { return *m_stageLabel; }
    UIKit::UIImageView& expandCollapseImage() const { return *m_expandCollapseImage; }

private:
    std::shared_ptr<UIKit::UILabel> m_blueprintLabel;
    std::shared_ptr<UIKit::UILabel> m_stageLabel;
    std::shared_ptr<UIKit::UIImageView> m_expandCollapseImage;
    std::shared_ptr<UIKit::UIView> m_seperatorView;
};

// One transition: its name and a check mark when taken, else an
// information button for its message, if it has one.
class TransitionCell final : public DetailViewRowCell {
public:
    TransitionCell(UIKit::UITableViewCellStyle style, std::string reuseIdentifier);
    ~TransitionCell() override;
    std::string className() const override;
    void configure(const DetailViewCellModel& model, bool foriPadUI) override;
    void tintColorDidChange() override;

    UIKit::UILabel& transitionLabel() const { return *m_transitionLabel; }
    UIKit::UIImageView& completedImageView() const { return *m_completedImageView; }
    UIKit::UIButton& tooltipButton() const { return *m_tooltipButton; }

private:
    void tooltipTapped();

    std::shared_ptr<UIKit::UILabel> m_transitionLabel;
    std::shared_ptr<UIKit::UIImageView> m_completedImageView;
    std::shared_ptr<UIKit::UIButton> m_tooltipButton;
    bool m_targetSet = false;
};

}  // namespace plexora
