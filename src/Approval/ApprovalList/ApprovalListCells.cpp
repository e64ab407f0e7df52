#include "Approval/ApprovalList/ApprovalListCells.h"

#include "Approval/ApprovalViewFactory.h"
#include "Extensions/UIView+Layout.h"

#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

namespace plexora {

using namespace UIKit;

ApprovalListCellProtocol::~ApprovalListCellProtocol() = default;

void ApprovalTaskListLayout::constructApprovalListInContainerView(UIView& c) const {
    auto& i = *statusIndicator;
    auto& f = *formNameLabel;
    auto& s = *submitterLabel;
    auto& r = *recordValueLabel;
    auto& t = *submittedTimeLabel;
    auto& d = *disclosureIndicator;
    for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
             disclosureIndicator, formNameLabel, submitterLabel, submittedTimeLabel, recordValueLabel, statusIndicator})
        c.addSubview(view);
    const CGFloat indicatorSide = isPending ? 1 : 11;
    // The chevrons of every row stand in one column at the trailing edge, the
    // time's text ending beside them. A time longer than the 100 points beside
    // the form's name leaves for it takes its room from the name: the time
    // and the chevron show whole.
    auto formNameEnd = f.trailingAnchor().constraintEqualTo(c.trailingAnchor(), -100);
    formNameEnd->setPriority(LayoutPriority::required - 1);
    for (UIView* whole : {static_cast<UIView*>(&t), static_cast<UIView*>(&d)})
        whole->setContentCompressionResistancePriority(LayoutPriority::required,
                                                       NSLayoutConstraintAxis::horizontal);
    activateConstraints({
        {i.leadingAnchor().constraintEqualTo(c.leadingAnchor(), isPending ? 5 : 10),
         i.topAnchor().constraintEqualTo(c.topAnchor(), 23)},
        sizeEqualToConstant(i, {indicatorSide, indicatorSide}),
        {f.leadingAnchor().constraintEqualTo(i.trailingAnchor(), 10),
         f.topAnchor().constraintEqualTo(c.topAnchor(), 17), formNameEnd,
         s.leadingAnchor().constraintEqualTo(i.trailingAnchor(), 10),
         s.trailingAnchor().constraintEqualTo(c.trailingAnchor(), -10),
         s.topAnchor().constraintEqualTo(f.bottomAnchor(), 8),
         r.leadingAnchor().constraintEqualTo(i.trailingAnchor(), 10),
         r.trailingAnchor().constraintEqualTo(c.trailingAnchor(), -10),
         r.topAnchor().constraintEqualTo(s.bottomAnchor(), 8),
         r.bottomAnchor().constraintEqualTo(c.bottomAnchor(), -17),
         t.leadingAnchor().constraintEqualTo(f.trailingAnchor(), 10),
         t.topAnchor().constraintEqualTo(c.topAnchor(), 17),
         t.trailingAnchor().constraintEqualTo(d.leadingAnchor(), -5),
         d.topAnchor().constraintEqualTo(c.topAnchor(), 18),
         // As tall as the time's line less the point it starts below it: the
         // chevron's middle is the time's, whatever the picture's own size.
         d.heightAnchor().constraintEqualTo(t.heightAnchor(), -2),
         d.widthAnchor().constraintEqualTo(d.heightAnchor()),
         d.trailingAnchor().constraintEqualTo(c.trailingAnchor(), -10)},
    });
}

ApprovalListTableViewCell::ApprovalListTableViewCell(UITableViewCellStyle style, std::string reuseIdentifier,
                                                     bool isPending)
    : UITableViewCell(style, std::move(reuseIdentifier)),
      m_layout{ApprovalViewFactory::disclosureIndicatorView(),
               ApprovalViewFactory::formDisplayNameLabel(),
               ApprovalViewFactory::submitterLabel(),
               ApprovalViewFactory::submittedTimeLabel(),
               ApprovalViewFactory::recordValueLabel(),
               ApprovalViewFactory::statusIndicatorView(),
               isPending} {
    m_layout.constructApprovalListInContainerView(contentView());
}

ApprovalListTableViewCell::~ApprovalListTableViewCell() = default;

void ApprovalListTableViewCell::refreshViewWithViewModel(const ApprovalListViewModel& viewModel) {
    const auto alignment = approvalIsRightToLeft() ? NSTextAlignment::right : NSTextAlignment::left;
    for (auto* label : {&submitterLabel(), &formNameLabel(), &recordValueLabel()})
        label->setTextAlignment(alignment);
    // The time ends at the chevron beside it, whatever its length.
    submittedTimeLabel().setTextAlignment(approvalIsRightToLeft() ? NSTextAlignment::left
                                                                  : NSTextAlignment::right);
    submitterLabel().setText(viewModel.submitter);
    formNameLabel().setText(viewModel.formName);
    recordValueLabel().setText(viewModel.recordText);
    submittedTimeLabel().setText(viewModel.displayTime);
    // Again on every refresh, so a change of text size shows.
    submitterLabel().setFont(approvalFont(12, UIFontWeight::regular));
    formNameLabel().setFont(approvalFont(14, UIFontWeight::medium));
    recordValueLabel().setFont(approvalFont(12, UIFontWeight::regular));
    submittedTimeLabel().setFont(approvalFont(11, UIFontWeight::regular));
}

ApprovalPendingListTableViewCell::ApprovalPendingListTableViewCell(UITableViewCellStyle style,
                                                                   std::string reuseIdentifier)
    : ApprovalListTableViewCell(style, std::move(reuseIdentifier), true) {
    // A task still waiting has no status to show: the 1-point indicator only
    // keeps the labels' place, and draws nothing there.
    statusIndicator().setHidden(true);
}

ApprovalPendingListTableViewCell::~ApprovalPendingListTableViewCell() = default;

ApprovalCompletedListTableViewCell::ApprovalCompletedListTableViewCell(UITableViewCellStyle style,
                                                                       std::string reuseIdentifier)
    : ApprovalListTableViewCell(style, std::move(reuseIdentifier), false) {}

ApprovalCompletedListTableViewCell::~ApprovalCompletedListTableViewCell() = default;

void ApprovalCompletedListTableViewCell::refreshViewWithViewModel(const ApprovalListViewModel& viewModel) {
    ApprovalListTableViewCell::refreshViewWithViewModel(viewModel);
    statusIndicator().setImage(approvalStatusIndicatorImage(viewModel.status));
}

}  // namespace plexora
