/*
 * Shows a record's blueprint as a strip: its name and current stage on the left, a thin line, and
 * a sideways scrolling row of transition buttons on the right. Loading the view starts one fetch;
 * success fills the strip through showBlueprint, while failure asks the delegate to remove it.
 * Until the answer comes, the parts stay hidden and the strip keeps a fixed height. The buttons
 * report back to this controller, which passes a chosen transition to the delegate together with
 * the blueprint and the record.
 */
#include "Report/DetailView/BlueprintStripViewController.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Report/ReportLoading/ReportServicePromises.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "Promise/Promise.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

BlueprintStripDelegate::~BlueprintStripDelegate() = default;

// The parts are only created and styled here; they are placed in setupViews, so constructing the
// controller does not touch its view.
BlueprintStripViewController::BlueprintStripViewController(RR::Reports::BaseReport report,
                                                           RR::Reports::Record record,
                                                           std::shared_ptr<UIView> parentView)
    : m_report(std::move(report)),
      m_record(std::move(record)),
      m_parentView(parentView),
      m_blueprintLabel(UIView::make<UILabel>()),
      m_stageLabel(UIView::make<UILabel>()),
      m_stripInfoHolderView(UIView::make()),
      m_seperator(UIView::make()),
      m_transitionScrollView(UIView::make<UIScrollView>()),
      m_transitionStackView(UIView::make<UIStackView>()) {
    const auto black = ColorConstants::black().value_or(UIColor::black());
    m_blueprintLabel->setTextColor(black.withAlphaComponent(0.6));
    m_blueprintLabel->setFont(FontManager::shared().customFont(14, UIFontWeight::regular));
    m_stageLabel->setTextColor(black);
    m_stageLabel->setFont(FontManager::shared().customFont(16, UIFontWeight::semibold));
    m_seperator->setBackgroundColor(UIColor::separator());
    m_transitionScrollView->setShowsHorizontalScrollIndicator(false);
    m_transitionScrollView->setShowsVerticalScrollIndicator(false);
    m_transitionStackView->setAxis(NSLayoutConstraintAxis::horizontal);
    m_transitionStackView->setDistribution(UIStackViewDistribution::equalSpacing);
    m_transitionStackView->setAlignment(UIStackViewAlignment::center);
    m_transitionStackView->setSpacing(10);
}

BlueprintStripViewController::~BlueprintStripViewController() = default;

std::string BlueprintStripViewController::className() const {
    return "BlueprintStripViewController";
}

const std::shared_ptr<NSLayoutConstraint>& BlueprintStripViewController::heightConstraint() {
    // Holds the strip at 82 points while the labels have no text. The constraint is kept because
    // showBlueprint must switch off the very object that setupViews activated; a newly made one
    // would leave the old one in force.
    if (!m_heightConstraint) m_heightConstraint = view()->heightAnchor().constraintEqualToConstant(82);
    return m_heightConstraint;
}

void BlueprintStripViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    showContentLoader(std::nullopt, UIColor::clear());
    setupViews();
    // The answer may come after the strip is gone; with a weak pointer neither handler then runs,
    // and the request does not keep the controller alive.
    auto weak = weakController();
    ReportServicePromises::fetchBlueprintInfo(m_report, m_record)
        .then(Base::weakCallback<BlueprintStripViewController>(
            weak, [](BlueprintStripViewController& self,
                     const RR::Reports::BlueprintInfo& info) { self.showBlueprint(info); }))
        .catch_(Base::weakCallback<BlueprintStripViewController>(
            weak, [](BlueprintStripViewController& self, const Base::Error&) {
                // No message: the strip is simply left out of the record.
                if (auto owner = self.delegate()) owner->removeBluePrintStrip();
            }));
}

void BlueprintStripViewController::setupViews() {
    auto& strip = *view();
    // Left on, the autoresizing masks would add constraints of their own that clash with those
    // below. The strip's own view is not in the list.
    for (auto* part : std::initializer_list<UIView*>{
             m_stripInfoHolderView.get(), m_blueprintLabel.get(), m_stageLabel.get(), m_seperator.get(),
             m_transitionScrollView.get(), m_transitionStackView.get()})
        part->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_stripInfoHolderView->addSubview(m_blueprintLabel);
    m_stripInfoHolderView->addSubview(m_stageLabel);
    strip.addSubview(m_stripInfoHolderView);
    strip.addSubview(m_seperator);
    m_transitionScrollView->addSubview(m_transitionStackView);
    strip.addSubview(m_transitionScrollView);
    m_stripInfoHolderView->setHidden(true);
    m_seperator->setHidden(true);
    m_transitionScrollView->setHidden(true);
    // Every part must be in the view tree by now, since a constraint between views without a
    // common ancestor cannot be activated. The label side takes 40 percent of the width: 160
    // points of 400, leaving 240 for the buttons. The chain of 20, name, 6, stage and 20 sets the
    // height once the fixed one is off; labels of 17 and 19 points give 82. The stack's horizontal
    // edges set how far the buttons scroll.
    activateConstraints(
        {verticalEdgesEqual(*m_stripInfoHolderView, strip),
         horizontalEdgesEqual(*m_blueprintLabel, *m_stripInfoHolderView, 20),
         horizontalEdgesEqual(*m_stageLabel, *m_blueprintLabel),
         verticalEdgesEqual(*m_seperator, strip, 24),
         verticalEdgesEqual(*m_transitionScrollView, strip),
         horizontalEdgesEqual(*m_transitionStackView, *m_transitionScrollView, 20, 0),
         {m_stripInfoHolderView->leadingAnchor().constraintEqualTo(strip.leadingAnchor()),
          m_stripInfoHolderView->widthAnchor().constraintEqualTo(strip.widthAnchor(), 0.4, 0),
          m_blueprintLabel->topAnchor().constraintEqualTo(m_stripInfoHolderView->topAnchor(), 20),
          m_stageLabel->topAnchor().constraintEqualTo(m_blueprintLabel->bottomAnchor(), 6),
          m_stageLabel->bottomAnchor().constraintEqualTo(m_stripInfoHolderView->bottomAnchor(), -20),
          m_seperator->leadingAnchor().constraintEqualTo(m_stripInfoHolderView->trailingAnchor()),
          m_seperator->widthAnchor().constraintEqualToConstant(0.5),
          m_transitionScrollView->trailingAnchor().constraintEqualTo(strip.trailingAnchor()),
          m_transitionScrollView->leadingAnchor().constraintEqualTo(m_stripInfoHolderView->trailingAnchor()),
          m_transitionStackView->centerYAnchor().constraintEqualTo(m_transitionScrollView->centerYAnchor()),
          heightConstraint()}});
}

void BlueprintStripViewController::showBlueprint(RR::Reports::BlueprintInfo info) {
    // Stored before any button exists, because didSelectTransition needs it. The argument is moved
    // from, so everything below reads the member.
    m_blueprintInfo = std::move(info);
    hideContentLoader();
    // The labels decide the strip's height from now on.
    heightConstraint()->setActive(false);
    m_stripInfoHolderView->setHidden(false);
    m_seperator->setHidden(false);
    m_transitionScrollView->setHidden(false);
    m_blueprintLabel->setText(m_blueprintInfo->blueprintName);
    m_stageLabel->setText(m_blueprintInfo->currentStage);
    auto me = sharedAs<BlueprintStripViewController>();
    // Buttons are added without clearing earlier ones, so this method is meant to run once per
    // strip. With no transitions the right side stays empty.
    for (const auto& transition : m_blueprintInfo->transitions) {
        // The parent view is held weakly, so a button gets null for it if it has already gone.
        auto button = UIView::make<TranisitionButton>(transition, m_parentView.lock());
        button->setDelegate(me);
        m_transitionStackView->addArrangedSubview(button);
    }
}

void BlueprintStripViewController::didSelectTransition(const RR::Reports::Transition& transition) {
    if (!m_blueprintInfo) return;
    // The delegate receives the whole blueprint and the record as well, since the transition alone
    // does not carry them. Without a delegate the tap is dropped.
    if (auto owner = delegate()) owner->didSelectTransition(transition, *m_blueprintInfo, m_record);
}

void BlueprintStripViewController::showTooltip(const std::string& message, UIButton& sender) {
    if (auto owner = delegate()) owner->showToolTip(message, sender);
}

}  // namespace plexora
