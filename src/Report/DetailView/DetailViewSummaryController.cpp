/*
 * Hosts a record's summary screen as a child and lays it out above a row of equally wide footer
 * buttons. setupFooter rebuilds that row on load and before each appearance, from what the
 * delegate and the presenter answer at that moment, and viewDidLayoutSubviews then gives the
 * buttons their frames. When the presenter's actions fill the footer, m_footer and m_footerActions
 * match index by index, and a tap travels back to the presenter through that index. With the
 * comments button, m_footerActions stays empty.
 */
#include "Report/DetailView/DetailViewSummaryController.h"

#include "Report/DetailView/DetailViewProtocols.h"
#include "Report/DetailView/SummaryLayouts/DatablockSummaryViewController.h"

#include "RIRavaRodidirov/Plexora.h"

#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

namespace {

// Height of the buttons alone; the layout adds the bottom safe area inset to it.
constexpr CGFloat kSummaryFooterHeight = 52;

}  // namespace

DetailViewSummaryController::DetailViewSummaryController(RR::Reports::Record record,
                                                         std::optional<std::string> pageLabel,
                                                         std::weak_ptr<DetailViewPresenterProtocol> presenter,
                                                         std::shared_ptr<UIViewController> summary)
    : m_record(std::move(record)),
      m_pageLabel(std::move(pageLabel)),
      m_presenter(std::move(presenter)),
      m_summaryScreen(std::move(summary)) {}

DetailViewSummaryController::~DetailViewSummaryController() = default;

std::string DetailViewSummaryController::className() const {
    return "DetailViewSummaryController";
}

// Null both when there is no summary and when the summary is another kind of screen.
std::shared_ptr<DatablockSummaryViewController> DetailViewSummaryController::datablockScreen() const {
    return std::dynamic_pointer_cast<DatablockSummaryViewController>(m_summaryScreen);
}

void DetailViewSummaryController::viewDidLoad() {
    UIViewController::viewDidLoad();
    view()->setBackgroundColor(UIColor::systemGroupedBackground());
    if (m_summaryScreen) {
        // Containment runs in the order UIKit expects: adopt the child, insert its view, then tell
        // it that the move is done.
        addChild(m_summaryScreen);
        view()->addSubview(m_summaryScreen->view());
        m_summaryScreen->didMove(this);
    }
    setupFooter();
}

void DetailViewSummaryController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    setupFooter();
}

void DetailViewSummaryController::setupFooter() {
    // The view holds its subviews too, so clearing m_footer alone would leave the old buttons on
    // screen under the new ones.
    for (const auto& button : m_footer) button->removeFromSuperview();
    m_footer.clear();
    m_footerActions.clear();
    auto delegate = m_delegate.lock();
    // The delegate is asked only when online. A null answer falls through to the presenter's
    // actions.
    if (auto comments =
            RR::isNetworkAvailable() && delegate ? delegate->commentFooterButton(m_record) : nullptr) {
        view()->addSubview(comments);
        m_footer.push_back(std::move(comments));
        view()->setNeedsLayout();
        return;
    }
    // Without a presenter m_footerActions stays empty, and the footer then takes no height at all.
    if (auto presenter = m_presenter.lock()) {
        const auto all = presenter->footerActions(m_record);
        m_footerActions =
            ReportActionUtility::displayableActions(all, 3, ReportActionUtility::Included::all());
    }
    // The page owns its buttons and they own their handlers, so a strong capture would keep the
    // page alive for good.
    std::weak_ptr<UIViewController> weak = weakController();
    for (std::size_t i = 0; i < m_footerActions.size(); ++i) {
        auto button = UIButton::button(UIButtonType::system);
        button->setTitle(m_footerActions[i].buttonTitle());
        button->addHandler(
            [weak, i](UIControl&) {
                auto page = std::static_pointer_cast<DetailViewSummaryController>(weak.lock());
                if (page && i < page->m_footer.size()) page->footerButtonTapped(i, page->m_footer[i]);
            },
            UIControlEvents::touchUpInside);
        view()->addSubview(button);
        m_footer.push_back(std::move(button));
    }
    view()->setNeedsLayout();
}

void DetailViewSummaryController::viewDidLayoutSubviews() {
    UIViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const auto safe = view()->safeAreaInsets();
    // With a bottom inset of 34 the footer takes 52 + 34 = 86 points; without buttons the summary
    // gets the full height.
    const CGFloat footer = m_footer.empty() ? 0 : kSummaryFooterHeight + safe.bottom;
    if (m_summaryScreen)
        m_summaryScreen->view()->setFrame({0, 0, bounds.size.width, bounds.size.height - footer});
    // Must come before the division below, which would otherwise divide by zero.
    if (m_footer.empty()) return;
    const CGFloat slot = bounds.size.width / CGFloat(m_footer.size());
    // The first action sits at the leading edge: the right one when the screen reads right to left.
    const bool rightToLeft =
        view()->effectiveUserInterfaceLayoutDirection() == UIKit::UIUserInterfaceLayoutDirection::rightToLeft;
    for (std::size_t i = 0; i < m_footer.size(); ++i) {
        // With three buttons read right to left, index 0 gets place 2, so at a width of 390 it
        // starts at x = 260. Only the position is mirrored; the index still matches
        // m_footerActions.
        const std::size_t place = rightToLeft ? m_footer.size() - 1 - i : i;
        m_footer[i]->setFrame(
            {slot * CGFloat(place), bounds.size.height - footer, slot, kSummaryFooterHeight});
    }
}

void DetailViewSummaryController::footerButtonTapped(std::size_t index,
                                                     const std::shared_ptr<UIView>& sender) {
    // The tap does nothing when the presenter is gone or the index has no action behind it.
    auto presenter = m_presenter.lock();
    if (!presenter || index >= m_footerActions.size()) return;
    presenter->didTapFooterAction(m_footerActions[index], m_record, sender);
}

}  // namespace plexora
