#include "Form/LiveForm/ChildScreens/Drafts/DraftsListingViewController.h"

#include "Constants/ColorConstants.h"
#include "Extensions/UIView+Layout.h"
#include "Form/LiveForm/ChildScreens/Drafts/DraftPreviewCell.h"
#include "PluginController/ThemeHandlingProtocol.h"
#include "PluginController/ThemeInfo+Colors.h"
#include "SectionList/Utils/FontManager.h"
#include "Utilities/Translator.h"

#include "Foundation/StringUtils.h"
#include "Foundation/URL.h"

#include "UIKit/NSAttributedString.h"
#include "UIKit/NSLayoutConstraint.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UILayoutGuide.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UITextView.h"

namespace plexora {

namespace {

using UIKit::NSLayoutConstraint;
using UIKit::UIColor;

std::string& helpURLSetting() {
    static std::string url = "https://www.plexora.example/help/forms/drafts";
    return url;
}

}  // namespace

DraftsListingViewController::DraftsListingViewController(std::shared_ptr<DraftsViewModelProtocol> viewModel)
    : m_viewModel(std::move(viewModel)) {}

DraftsListingViewController::~DraftsListingViewController() = default;

void DraftsListingViewController::setDraftsHelpURL(std::string url) {
    helpURLSetting() = std::move(url);
}
const std::string& DraftsListingViewController::draftsHelpURL() {
    return helpURLSetting();
}

std::string DraftsListingViewController::className() const {
    return "DraftsListingViewController";
}

DisabledBanner& DraftsListingViewController::disabledBanner() {
    if (!m_disabledBanner) m_disabledBanner = DisabledBanner::make();
    return *m_disabledBanner;
}

void DraftsListingViewController::viewDidLoad() {
    m_viewModel->viewDidLoad();
    view()->setBackgroundColor(namedColor("preview_view_bg", UIColor::white().withAlphaComponent(0.8)));
    setUpNavigationBar();
    setUpTable();
    if (auto popover = popoverPresentationController()) {
        popover->setDelegate(std::static_pointer_cast<UIKit::UIPopoverPresentationControllerDelegate>(
            std::static_pointer_cast<DraftsListingViewController>(sharedController())));
    }
}

void DraftsListingViewController::setUpNavigationBar() {
    m_navBarView = UIKit::UIView::make();
    m_navBarView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_navBarView->setBackgroundColor(namedColor("nav_bar_bg", UIColor::white().withAlphaComponent(0.8)));
    m_navBarTitle = UIKit::UIView::make<UIKit::UILabel>();
    m_navBarTitle->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_navBarTitle->setText(KQLocalizedString("draft.label.drafts"));
    m_navBarTitle->setTextColor(namedColor("nav_bar_title_bg", UIColor::black().withAlphaComponent(0.8)));
    m_navBarTitle->setFont(FontManager::shared().customFont(17, UIKit::UIFontWeight::semibold));
    m_closeButton = UIKit::UIButton::button(UIKit::UIButtonType::system);
    m_closeButton->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_closeButton->setTitle(KQLocalizedString("ui.label.close"));
    const auto screenTheme = plexora::theme(*this);
    m_closeButton->setTitleColor(screenTheme ? getThemeColour(*screenTheme, false) : std::nullopt);
    m_closeButton->addTarget(std::static_pointer_cast<DraftsListingViewController>(sharedController()),
                             &DraftsListingViewController::closeButtonAction,
                             UIKit::UIControlEvents::touchUpInside);
    auto separator = UIKit::UIView::make();
    separator->setTranslatesAutoresizingMaskIntoConstraints(false);
    separator->setBackgroundColor(
        namedColor("nav_bar_separator_bg", UIColor::black().withAlphaComponent(0.8)));
    view()->addSubview(m_navBarView);
    m_navBarView->addSubview(m_navBarTitle);
    m_navBarView->addSubview(m_closeButton);
    m_navBarView->addSubview(separator);
    const auto& safe = view()->safeAreaLayoutGuide();
    activateConstraints({
        horizontalEdgesEqual(*m_navBarView, *safe),
        {m_navBarView->topAnchor().constraintEqualTo(safe->topAnchor()),
         m_navBarView->heightAnchor().constraintEqualToConstant(66)},
        centersEqual(*m_navBarTitle, *m_navBarView),
        {m_closeButton->leadingAnchor().constraintEqualTo(m_navBarView->leadingAnchor(), 16),
         m_closeButton->centerYAnchor().constraintEqualTo(m_navBarView->centerYAnchor())},
        horizontalEdgesEqual(*separator, *m_navBarView),
        {separator->bottomAnchor().constraintEqualTo(m_navBarView->bottomAnchor()),
         separator->heightAnchor().constraintEqualToConstant(0.5)},
    });
}

void DraftsListingViewController::setUpTable() {
    m_tableView = UIKit::UIView::make<UIKit::UITableView>();
    m_tableView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_tableView->setBackgroundColor(UIColor::clear());
    m_tableView->setSeparatorStyle(UIKit::UITableViewCellSeparatorStyle::none);
    m_tableView->registerCell<DraftPreviewCell>(DraftPreviewCell::reuseIdentifier);
    auto self = std::static_pointer_cast<DraftsListingViewController>(sharedController());
    m_tableView->setDataSource(std::static_pointer_cast<UIKit::UITableViewDataSource>(self));
    m_tableView->setDelegate(std::static_pointer_cast<UIKit::UITableViewDelegate>(self));
    m_tableView->setHidden(true);

    m_draftTipTextView = UIKit::UIView::make<UIKit::UITextView>();
    m_draftTipTextView->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_draftTipTextView->setBackgroundColor(UIColor::clear());
    m_draftTipTextView->setScrollEnabled(false);
    m_draftTipTextView->setEditable(false);
    m_draftTipTextView->setTextColor(
        namedColor("draft_tip_label_text", UIColor::white().withAlphaComponent(0.8)));
    m_draftTipTextView->setFont(FontManager::shared().customFont(13, UIKit::UIFontWeight::regular));
    m_draftTipTextView->setUserInteractionEnabled(true);
    setUpTipText(UIKit::NSTextAlignment::natural);

    auto footer = UIKit::UIView::make(UIKit::CGRect{0, 0, view()->bounds().width(), 100});
    footer->addSubview(m_draftTipTextView);
    activateConstraints({
        {m_draftTipTextView->topAnchor().constraintEqualTo(footer->safeAreaLayoutGuide()->topAnchor(), 20)},
        horizontalEdgesEqual(*m_draftTipTextView, *footer, 15),
        {m_draftTipTextView->bottomAnchor().constraintEqualTo(footer->bottomAnchor())},
    });
    m_tableView->setTableFooterView(footer);
    view()->addSubview(m_tableView);
    const auto& safe = view()->safeAreaLayoutGuide();
    activateConstraints({horizontalEdgesEqual(*m_tableView, *safe),
                         {m_tableView->bottomAnchor().constraintEqualTo(safe->bottomAnchor()),
                          m_tableView->topAnchor().constraintEqualTo(m_navBarView->bottomAnchor())}});
}

// The tip's last sentence links to the help page; without a usable address
// or a last sentence the tip reads as plain text.
void DraftsListingViewController::setUpTipText(UIKit::NSTextAlignment alignment) {
    // A plain alignment restyles the whole text; the attributed tip carries its own.
    m_draftTipTextView->setTextAlignment(alignment);
    const std::string tip = KQLocalizedString("draft.label.draftTip");
    const auto dot = tip.rfind('.');
    const std::string linkText = dot == std::string::npos ? tip : tip.substr(dot + 1);
    const auto url = Foundation::URL::make(draftsHelpURL());
    const auto linkRange = linkText.empty() ? Foundation::NSRange{Foundation::NSNotFound, 0}
                                            : Foundation::Strings::range(tip, linkText);
    if (!url || !url->scheme() || linkRange.location == Foundation::NSNotFound) {
        m_draftTipTextView->setText(tip);
        return;
    }
    UIKit::NSMutableAttributedString text{tip};
    text.addAttribute(UIKit::NSAttributedStringKey::font,
                      FontManager::shared().customFont(13, UIKit::UIFontWeight::regular), text.fullRange());
    text.addAttribute(UIKit::NSAttributedStringKey::link, url->absoluteString(), linkRange);
    text.addAttribute(UIKit::NSAttributedStringKey::foregroundColor, UIColor::blue(), linkRange);
    if (linkRange.location > 0)
        text.addAttribute(UIKit::NSAttributedStringKey::foregroundColor,
                          namedColor("draft_tip_label_text", UIColor::white().withAlphaComponent(0.8)),
                          Foundation::NSRange{0, linkRange.location});
    UIKit::NSParagraphStyle spacing;
    spacing.alignment = alignment;
    spacing.lineSpacing = 3;
    text.addAttribute(UIKit::NSAttributedStringKey::paragraphStyle, spacing, text.fullRange());
    m_draftTipTextView->setAttributedText(text);
}

void DraftsListingViewController::loadDraftPreviews() {
    if (!m_tableView) return;
    if (!m_viewModel->displayModel().empty()) {
        setUpTipText(UIKit::NSTextAlignment::left);
        m_tableView->setHidden(false);
        m_draftTipTextView->setHidden(false);
        m_tableView->reloadData();
        return;
    }
    setUpTipText(UIKit::NSTextAlignment::center);
    m_draftTipTextView->setHidden(false);
    if (!m_noDraftLabel) {
        m_noDraftLabel = UIKit::UIView::make<UIKit::UILabel>();
        m_noDraftLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
        m_noDraftLabel->setText(KQLocalizedString("draft.label.noDraftsFound"));
        m_noDraftLabel->setTextColor(namedColor("no_draft_text", UIColor::white().withAlphaComponent(0.8)));
        m_noDraftLabel->setFont(FontManager::shared().customFont(17, UIKit::UIFontWeight::regular));
        m_noDraftLabel->setNumberOfLines(2);
    }
    // The tip leaves the table's footer and sits under the message.
    m_draftTipTextView->removeFromSuperview();
    view()->addSubview(m_noDraftLabel);
    view()->addSubview(m_draftTipTextView);
    // A text view that does not scroll has no width of its own: it takes the
    // room the margins leave, or it would draw nothing.
    auto tipWidth = m_draftTipTextView->widthAnchor().constraintEqualTo(view()->widthAnchor(), 1, -30);
    tipWidth->setPriority(UIKit::LayoutPriority::defaultHigh);
    activateConstraints(
        {{
             tipWidth,
             m_noDraftLabel->leadingAnchor().constraintGreaterThanOrEqualTo(view()->leadingAnchor(), 15),
             m_noDraftLabel->trailingAnchor().constraintLessThanOrEqualTo(view()->trailingAnchor(), -15),
         },
         centersEqual(*m_noDraftLabel, *view()),
         {
             m_draftTipTextView->leadingAnchor().constraintGreaterThanOrEqualTo(view()->leadingAnchor(), 15),
             m_draftTipTextView->trailingAnchor().constraintLessThanOrEqualTo(view()->trailingAnchor(), -15),
             m_draftTipTextView->topAnchor().constraintEqualTo(m_noDraftLabel->bottomAnchor(), 10),
             m_draftTipTextView->centerXAnchor().constraintEqualTo(view()->centerXAnchor()),
         }});
}

void DraftsListingViewController::showActionSheetForDraftOverridingConfirmation(
    std::function<void()> successCompletion) {
    if (!m_viewModel->shouldShowActionSheetWhileOverridingDraft()) {
        if (successCompletion) successCompletion();
        return;
    }
    auto sheet = UIKit::UIViewController::make<UIKit::UIAlertController>(
        std::nullopt, KQLocalizedString("draft.overrideForm"), UIKit::UIAlertControllerStyle::actionSheet);
    sheet->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.apply"),
                                                UIKit::UIAlertActionStyle::destructive,
                                                [successCompletion](UIKit::UIAlertAction&) {
                                                    if (successCompletion) successCompletion();
                                                }));
    sheet->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"),
                                                UIKit::UIAlertActionStyle::cancel, nullptr));
    present(sheet, true);
}

void DraftsListingViewController::showDraftsLoadingError(const Base::Error& error) {
    if (m_tableView) m_tableView->setHidden(true);
    if (m_draftTipTextView) m_draftTipTextView->setHidden(true);
    handle(error);
    // The close button stays usable above the error.
    if (m_navBarView) view()->bringSubviewToFront(m_navBarView.get());
}

void DraftsListingViewController::reloadDrafts() {
    m_viewModel->viewDidLoad();
    if (m_tableView) m_tableView->setHidden(true);
}

UIKit::CGFloat DraftsListingViewController::nominalHeight() const {
    return UIKit::UIScreen::main().bounds().size.height;
}

void DraftsListingViewController::tellManagerOnClose() {
    if (auto manager = m_viewModel->interactor())
        manager->shouldHideShowDraftsButton(m_viewModel->displayModel().empty());
}

void DraftsListingViewController::closeButtonAction() {
    tellManagerOnClose();
    dismiss(true);
}

long DraftsListingViewController::numberOfRows(UIKit::UITableView&, long) {
    return static_cast<long>(m_viewModel->displayModel().size());
}

std::shared_ptr<UIKit::UITableViewCell> DraftsListingViewController::cellForRow(
    UIKit::UITableView& tableView, const Foundation::IndexPath& indexPath) {
    auto cell = std::static_pointer_cast<DraftPreviewCell>(
        tableView.dequeueReusableCell(DraftPreviewCell::reuseIdentifier, indexPath));
    cell->delegate = m_viewModel;
    const auto& rows = m_viewModel->displayModel();
    const auto row = static_cast<std::size_t>(indexPath.row);
    cell->configure(row < rows.size() ? std::optional(rows[row]) : std::nullopt);
    cell->setSelectionStyle(UIKit::UITableViewCellSelectionStyle::none);
    return cell;
}

void DraftsListingViewController::didSelectRow(UIKit::UITableView& tableView,
                                               const Foundation::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<DraftPreviewCell>(tableView.cellForRow(indexPath));
    auto owner = cell ? cell->delegate.lock() : nullptr;
    if (cell && cell->draftId() && owner) owner->draftSelected(*cell->draftId());
}

}  // namespace plexora
