/*
 * Builds the table rows of a record summary that carry a spinner, a message, a markup panel or the
 * blueprint's strip and transitions. Constructors create the subviews and constraints that do not
 * depend on data; configure then stores the model, picks the state alternative the row understands
 * and fills the views from it. Work that needs shared_from_this, such as wiring handlers and
 * delegates, waits until after construction. Because a table view hands the same cell out again
 * for other rows, configure has to undo what an earlier model left behind. Taps travel back
 * through the weakly held delegate, the URL handler or a stored retry callback.
 */
#include "Report/DetailView/DetailViewCell/DetailViewRowCells.h"

#include "Constants/ColorConstants.h"
#include "Constants/SharedAssets.h"
#include "Extensions/TintButton.h"
#include "Extensions/UIView+Layout.h"
#include "Report/DetailView/DetailViewCell/DetailViewBaseCell.h"
#include "Report/DetailView/DetailViewCell/DetailViewCellURLHandler.h"
#include "Report/ReportUI.h"
#include "SectionList/Utils/FontManager.h"

#include "Base/WeakCallback.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UITableView.h"
#include "Utilities/Translator.h"

#include <limits>

namespace plexora {

namespace RR = RIRavaRodidirov;
using namespace UIKit;

namespace {

// Used as the left inset of a table separator: the line would begin far beyond the cell's right
// edge, so nothing of it is drawn. An inset of 0 brings it back at full width.
constexpr CGFloat kHiddenSeparatorInset = std::numeric_limits<CGFloat>::max();

// Gives the line its colour but no thickness; the cell that places it must add the height
// constraint, 0.5 in the cells below.
std::shared_ptr<UIView> hairline(std::optional<UIColor> color) {
    auto line = UIView::make<UIView>();
    line->setBackgroundColor(std::move(color));
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    return line;
}

// Autoresizing translation is off, so a label from here has no position until the caller
// constrains it.
std::shared_ptr<UILabel> rowLabel(UIFont font) {
    auto label = UIView::make<UILabel>();
    label->setFont(std::move(font));
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    return label;
}

}  // namespace

DetailViewRowCell::~DetailViewRowCell() = default;

// --- Loading -----------------------------------------------------------------------------

DetailViewLoadingCell::DetailViewLoadingCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : DetailViewRowCell(style, std::move(reuseIdentifier)),
      m_activityIndicatorView(UIView::make<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::medium)) {
    // The indicator must be in the content view before fillSuperView, which ties it to its
    // superview. The 15 above and below give the row its height around the spinner: one 20 high
    // makes a row of 50.
    contentView().addSubview(m_activityIndicatorView);
    m_activityIndicatorView->setHidesWhenStopped(true);
    fillSuperView(*m_activityIndicatorView, {15, 0, 15, 0});
    setSelectionStyle(UITableViewCellSelectionStyle::none);
}

DetailViewLoadingCell::~DetailViewLoadingCell() = default;

std::string DetailViewLoadingCell::className() const {
    return "DetailViewLoadingCell";
}

// The screen must set downloading before calling this, as the flag is read here to start the
// spinner. With the flag false the call does not start it, and a stopped spinner is hidden by
// hidesWhenStopped.
void DetailViewLoadingCell::configure(const DetailViewCellModel& model, bool) {
    m_model = model;
    if (downloading) m_activityIndicatorView->startAnimating();
    setAccessibilityIdentifier("DetailView Loading Block");
    setSeparatorInset({0, model.showSeperator ? 0 : kHiddenSeparatorInset, 0, 0});
}

// Swaps the spinner for a message and a retry button. The failure views are built on the first
// call and kept until retryTapped drops them, so a second failure reported meanwhile just replaces
// the text and the callback.
void DetailViewLoadingCell::showFailure(const std::string& message,
                                        std::function<void(DetailViewLoadingCell&)> retry) {
    m_retry = std::move(retry);
    if (!m_failure) {
        m_failure = UIView::make<UIView>();
        m_failureLabel = rowLabel(FontManager::shared().customFont(14, UIFontWeight::regular));
        m_failureLabel->setNumberOfLines(0);
        m_failureLabel->setTextAlignment(NSTextAlignment::center);
        m_failureLabel->setTextColor(ColorConstants::label());
        m_failure->addSubview(m_failureLabel);
        m_retryButton = UIView::make<TintButton>();
        m_retryButton->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_retryButton->setTitle(KQLocalizedString("ui.label.retry"));
        // The target is the cell's own shared pointer, which does not exist yet in the
        // constructor; that is one reason the button is made here.
        m_retryButton->addTarget(sharedAs<DetailViewLoadingCell>(), &DetailViewLoadingCell::retryTapped,
                                 UIControlEvents::touchUpInside);
        m_failure->addSubview(m_retryButton);
        // The vertical chain from top to bottom determines the panel's height and with it the
        // row's. A message 34 high and a button 30 high give 12 + 34 + 8 + 30 + 12 = 96.
        activateConstraints(
            {horizontalEdgesEqual(*m_failureLabel, *m_failure, 16),
             {m_failureLabel->topAnchor().constraintEqualTo(m_failure->topAnchor(), 12),
              m_retryButton->topAnchor().constraintEqualTo(m_failureLabel->bottomAnchor(), 8),
              m_retryButton->centerXAnchor().constraintEqualTo(m_failure->centerXAnchor()),
              m_retryButton->bottomAnchor().constraintEqualTo(m_failure->bottomAnchor(), -12)}});
    }
    m_failureLabel->setText(message);
    // The indicator's height gives way to the message's.
    m_activityIndicatorView->stopAnimating();
    // Leaving the superview also drops the constraints that tied the spinner to it, which is why
    // retryTapped has to call fillSuperView again.
    m_activityIndicatorView->removeFromSuperview();
    // A panel that is already showing stays where it is; filling the superview a second time would
    // pile up duplicate constraints.
    if (!m_failure->superview()) {
        contentView().addSubview(m_failure);
        fillSuperView(*m_failure);
    }
}

// Undoes showFailure and then asks for the load again. Resetting the three pointers makes
// showsFailure report false and lets the next failure build fresh views.
void DetailViewLoadingCell::retryTapped() {
    if (m_failure) m_failure->removeFromSuperview();
    m_failure.reset();
    m_failureLabel.reset();
    m_retryButton.reset();
    // The spinner returns stopped and therefore hidden. It turns again once the retry callback or
    // a configure with downloading set starts it.
    contentView().addSubview(m_activityIndicatorView);
    fillSuperView(*m_activityIndicatorView, {15, 0, 15, 0});
    // The callback is taken out of the member before it runs. If the retry fails at once and calls
    // showFailure, the new callback is stored in m_retry and is not overwritten when this call
    // ends. An empty callback is skipped.
    if (auto retry = std::exchange(m_retry, nullptr)) retry(*this);
}

// --- Content label -----------------------------------------------------------------------

ContentLabelCell::ContentLabelCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UITableViewCell(style, std::move(reuseIdentifier)), m_contentLabel(UIView::make<UILabel>()) {
    // The label colour is optional, so black stands in when there is none; withAlphaComponent
    // needs an actual colour.
    auto color = ColorConstants::label().value_or(UIColor::black());
    m_contentLabel->setTextColor(color.withAlphaComponent(0.3));
    m_contentLabel->setTextAlignment(NSTextAlignment::center);
    setSelectionStyle(UITableViewCellSelectionStyle::none);
    contentView().addSubview(m_contentLabel);
    fillSuperView(*m_contentLabel);
}

ContentLabelCell::~ContentLabelCell() = default;

std::string ContentLabelCell::className() const {
    return "ContentLabelCell";
}

// The font is asked for with each text instead of once in the constructor, so a cell used again
// takes what detailFont returns at that moment. The text also ends the identifier: "Empty" gives
// "Detail View Cell Text: Empty".
void ContentLabelCell::setContentText(const std::string& text) {
    m_contentLabel->setFont(detailFont(8, UIFontWeight::regular));
    m_contentLabel->setText(text);
    setAccessibilityIdentifier("Detail View Cell Text: " + text);
}

// --- Markup panel ------------------------------------------------------------------------

DetailViewOMLCell::DetailViewOMLCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : DetailViewRowCell(style, std::move(reuseIdentifier)),
      m_seperatorView(hairline(ReportColor::DetailView::iPadValueBorder())),
      m_links(std::make_shared<DetailViewCellURLHandler>(std::nullopt, std::nullopt,
                                                         std::weak_ptr<DetailViewCellDelegate>())) {
    setSelectionStyle(UITableViewCellSelectionStyle::none);
}

DetailViewOMLCell::~DetailViewOMLCell() = default;

std::string DetailViewOMLCell::className() const {
    return "DetailViewOMLCell";
}

// Fills the panel from the model's record. The inset is stored first because setupViews, called
// further down, builds the leading constraint from it; once that constraint exists, just its
// constant changes. A model without a record stops here, leaving the previous model and contents
// in place.
void DetailViewOMLCell::configure(const DetailViewCellModel& model, bool foriPadUI) {
    m_leadingInset = foriPadUI ? 15 : 0;
    if (m_layoutViewLeadingAnchor) m_layoutViewLeadingAnchor->setConstant(m_leadingInset);
    if (!model.record) return;
    m_model = model;
    // The layout view is built once, from the first model that brings a panel. Later calls skip
    // this and refresh the existing view with the new record.
    if (!m_reportLayoutView) {
        if (const auto* panel = model.state.get<DetailViewCellState::Panel>()) {
            m_pagePanel = panel->panel;
            setupViews();
        }
    }
    setAccessibilityIdentifier("DetailView OML Cell");
    m_seperatorView->setHidden(!model.showSeperator);
    // Links of the layout name their column; the handler looks them up in the record.
    m_links->setValue(std::nullopt, model.record);
    // The handler outlives a single configure, so screen, cell and value view are handed over each
    // time. A cell given to another screen would otherwise send its links to the former one.
    m_links->setDelegate(delegate());
    m_links->setCell(std::static_pointer_cast<UITableViewCell>(shared_from_this()));
    m_links->setValueView(contentViewPtr());
    // Runs last, when the handler already knows the new record, so a link drawn by the refresh is
    // resolved against the same record. The early return above guarantees that there is one.
    if (m_reportLayoutView) m_reportLayoutView->refreshView(*model.record, {}, true);
}

// Needs m_pagePanel and m_leadingInset to be set beforehand; without a panel no layout view is
// made and configure has nothing to refresh.
void DetailViewOMLCell::setupViews() {
    if (m_reportLayoutView) m_reportLayoutView->removeFromSuperview();
    if (!m_pagePanel) return;
    m_reportLayoutView = ReportLayoutView::make(*m_pagePanel, RR::ReportViewType::detail);
    m_reportLayoutView->setDelegate(std::static_pointer_cast<DetailViewOMLCell>(shared_from_this()));
    contentView().addSubview(m_reportLayoutView);
    addSubview(m_seperatorView);
    // The table's own separator is pushed out of sight for good, since m_seperatorView draws the
    // line and configure shows or hides it.
    setSeparatorInset({0, kHiddenSeparatorInset, 0, 0});
    m_reportLayoutView->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& content = contentView();
    // Kept in a member so that configure can switch the inset between 15 and 0 without rebuilding
    // the constraints.
    m_layoutViewLeadingAnchor =
        m_reportLayoutView->leadingAnchor().constraintEqualTo(content.leadingAnchor(), m_leadingInset);
    // The layout's bottom may lie above the content's bottom, so a short panel keeps its own
    // height instead of being stretched. The separator is pinned to the cell rather than to the
    // content view and so spans the full width of the row.
    activateConstraints(
        {horizontalEdgesEqual(*m_seperatorView, *this),
         {m_reportLayoutView->topAnchor().constraintEqualTo(content.topAnchor()), m_layoutViewLeadingAnchor,
          m_reportLayoutView->trailingAnchor().constraintEqualTo(content.trailingAnchor()),
          m_reportLayoutView->bottomAnchor().constraintLessThanOrEqualTo(content.bottomAnchor()),
          m_seperatorView->bottomAnchor().constraintEqualTo(bottomAnchor()),
          m_seperatorView->heightAnchor().constraintEqualToConstant(0.5)}});
}

// The layout reports just the link, so the handler gets an empty text and an empty range with it.
// Its result goes back to the layout as the answer whether to open the link itself.
bool DetailViewOMLCell::reportLayoutViewShouldOpen(const std::string& link) {
    return m_links->text(std::string(), link, {0, 0}, UITextItemInteraction::invokeDefaultAction);
}

// --- Blueprint strip ---------------------------------------------------------------------

BlueprintStripCell::BlueprintStripCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : DetailViewRowCell(style, std::move(reuseIdentifier)),
      m_blueprintLabel(rowLabel(FontManager::shared().customFont(14, UIFontWeight::regular))),
      m_stageLabel(rowLabel(FontManager::shared().customFont(16, UIFontWeight::semibold))),
      m_expandCollapseImage(UIView::make<UIImageView>()),
      m_seperatorView(hairline(UIColor::separator())) {
    m_blueprintLabel->setTextColor(
        ColorConstants::black().value_or(UIColor::black()).withAlphaComponent(0.6));
    // A label does not follow the tint colour by itself; tintColorDidChange repeats this
    // assignment whenever the tint changes.
    m_stageLabel->setTextColor(tintColor());
    m_expandCollapseImage->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto& content = contentView();
    content.addSubview(m_blueprintLabel);
    content.addSubview(m_stageLabel);
    content.addSubview(m_expandCollapseImage);
    addSubview(m_seperatorView);
    // Name and stage form the vertical chain that sets the row's height: with labels 17 and 20
    // high it is 15 + 17 + 5 + 20 + 15 = 72. The arrow hangs on the stage label's top and trailing
    // edge, so it moves with the length of the stage's name and adds nothing to the height.
    activateConstraints(
        {sizeEqualToConstant(*m_expandCollapseImage, {17, 17}),
         horizontalEdgesEqual(*m_seperatorView, *this),
         {m_blueprintLabel->topAnchor().constraintEqualTo(content.topAnchor(), 15),
          m_blueprintLabel->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 15),
          m_stageLabel->topAnchor().constraintEqualTo(m_blueprintLabel->bottomAnchor(), 5),
          m_stageLabel->leadingAnchor().constraintEqualTo(m_blueprintLabel->leadingAnchor()),
          m_stageLabel->bottomAnchor().constraintEqualTo(content.bottomAnchor(), -15),
          m_expandCollapseImage->topAnchor().constraintEqualTo(m_stageLabel->topAnchor()),
          m_expandCollapseImage->leadingAnchor().constraintEqualTo(m_stageLabel->trailingAnchor(), 5),
          m_seperatorView->bottomAnchor().constraintEqualTo(bottomAnchor()),
          m_seperatorView->heightAnchor().constraintEqualToConstant(0.5)}});
    setSelectionStyle(UITableViewCellSelectionStyle::none);
}

BlueprintStripCell::~BlueprintStripCell() = default;

std::string BlueprintStripCell::className() const {
    return "BlueprintStripCell";
}

void BlueprintStripCell::configure(const DetailViewCellModel& model, bool) {
    m_model = model;
    const auto* strip = model.state.get<DetailViewCellState::BlueprintStrip>();
    // A model in another state is stored, but the labels and the arrow keep what they showed.
    if (!strip) return;
    m_blueprintLabel->setText(strip->info.blueprintName);
    m_stageLabel->setText(strip->info.currentStage);
    // The arrow points to what a tap would do: down while the transitions are collapsed, up while
    // they are open. As a template image it is drawn in the tint colour without further help.
    m_expandCollapseImage->setImage(
        templateImage(strip->collapsed ? SharedAssets::icArrowDown : SharedAssets::icArrowUp));
    m_expandCollapseImage->setAccessibilityIdentifier(strip->collapsed ? "Transitions Closed"
                                                                       : "Transitions Open");
}

void BlueprintStripCell::tintColorDidChange() {
    DetailViewRowCell::tintColorDidChange();
    if (m_stageLabel) m_stageLabel->setTextColor(tintColor());
}

// --- Transition --------------------------------------------------------------------------

TransitionCell::TransitionCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : DetailViewRowCell(style, std::move(reuseIdentifier)),
      m_transitionLabel(rowLabel(FontManager::shared().customFont(16, UIFontWeight::regular))),
      m_completedImageView(UIView::make<UIImageView>(templateImage(SharedAssets::icTransitionComplete))),
      m_tooltipButton(UIView::make<TintButton>()) {
    m_transitionLabel->setTextColor(tintColor());
    // The member is declared as a plain button; the cast holds because the initialiser above
    // creates a TintButton.
    std::static_pointer_cast<TintButton>(m_tooltipButton)
        ->setImage(templateImage(SharedAssets::icTransitionInfo), UIControlState::normal);
    m_tooltipButton->setAccessibilityIdentifier("Transition Info");
    m_completedImageView->setAccessibilityIdentifier("Transition Completed");
    auto& content = contentView();
    for (auto* view :
         {static_cast<UIView*>(m_completedImageView.get()), static_cast<UIView*>(m_tooltipButton.get())}) {
        view->setTranslatesAutoresizingMaskIntoConstraints(false);
    }
    content.addSubview(m_transitionLabel);
    content.addSubview(m_tooltipButton);
    content.addSubview(m_completedImageView);
    // Check mark and information button occupy the same place at the trailing edge, so configure
    // must show at most one of them. Both are centred on the label, whose height plus 15 above and
    // below makes the row: a label 20 high gives 50.
    activateConstraints(
        {verticalEdgesEqual(*m_transitionLabel, content, 15),
         sizeEqualToConstant(*m_tooltipButton, {27, 27}),
         sizeEqualToConstant(*m_completedImageView, {27, 27}),
         {m_transitionLabel->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 15),
          m_tooltipButton->centerYAnchor().constraintEqualTo(m_transitionLabel->centerYAnchor()),
          m_tooltipButton->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -15),
          m_completedImageView->centerYAnchor().constraintEqualTo(m_transitionLabel->centerYAnchor()),
          m_completedImageView->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -15)}});
}

TransitionCell::~TransitionCell() = default;

std::string TransitionCell::className() const {
    return "TransitionCell";
}

void TransitionCell::configure(const DetailViewCellModel& model, bool) {
    // The handler is added on the first configure, because shared_from_this is not usable in the
    // constructor. The flag keeps later calls from adding it again; without it, a cell configured
    // three times would ask for the tooltip three times per tap. The weak pointer avoids a cycle,
    // since the cell owns the button that owns the handler.
    if (!m_targetSet) {
        m_targetSet = true;
        std::weak_ptr<TransitionCell> weak = std::static_pointer_cast<TransitionCell>(shared_from_this());
        m_tooltipButton->addHandler(
            Base::weakCallback(weak, [](TransitionCell& cell) { cell.tooltipTapped(); }),
            UIControlEvents::touchUpInside);
    }
    // Back to the neutral look before the model is read, so a check mark or faded name from an
    // earlier transition cannot remain on a reused cell.
    m_completedImageView->setHidden(true);
    m_tooltipButton->setHidden(true);
    m_transitionLabel->setAlpha(1);
    m_model = model;
    const auto* shown = model.state.get<DetailViewCellState::Transition>();
    if (!shown) return;
    m_transitionLabel->setText(shown->transition.displayName);
    // Completion is tested first: a completed transition that also has a tooltip shows the check
    // mark at 0.6 opacity and no information button.
    if (shown->transition.isCompleted) {
        m_completedImageView->setHidden(false);
        setSelectionStyle(UITableViewCellSelectionStyle::none);
        m_transitionLabel->setAlpha(0.6);
    } else if (shown->transition.tooltip) {
        m_tooltipButton->setHidden(false);
        setSelectionStyle(UITableViewCellSelectionStyle::default_);
    }
}

void TransitionCell::tintColorDidChange() {
    DetailViewRowCell::tintColorDidChange();
    if (m_transitionLabel) m_transitionLabel->setTextColor(tintColor());
}

// Reads the stored model at the time of the tap, so one handler serves each transition the cell
// comes to show. Without a tooltip, or once the screen is gone, the tap does nothing. The button
// is passed along as the view the tooltip belongs to.
void TransitionCell::tooltipTapped() {
    const auto* shown = m_model ? m_model->state.get<DetailViewCellState::Transition>() : nullptr;
    if (!shown || !shown->transition.tooltip) return;
    if (auto screen = delegate()) screen->showToolTip(*shown->transition.tooltip, *m_tooltipButton);
}

}  // namespace plexora
