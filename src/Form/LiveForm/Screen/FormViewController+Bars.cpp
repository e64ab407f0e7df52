// The screen's navigation side: the drafts bar button and the rule that
// offers drafts at all, the title and the title item of an embedding page,
// the two ways the screen closes, popup windows, hiding every cell's inline
// banner but one; and the footer of the form's buttons.

#include "Form/LiveForm/Screen/FormViewController.h"

#include "Form/Cells/DisabledProtocol.h"
#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormProtocols.h"
#include "PluginController/InstanceCarrierProtocol.h"
#include "SectionList/Utils/ApplicationUtil.h"
#include "ToolBar/UIButton+Badge.h"
#include "Utilities/PlexoraIcon.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIDevice.h"
#include "UIKit/UIImage.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"

namespace plexora {

using Foundation::IndexPath;

// --- Drafts ---------------------------------------------------------------------------------------

bool FormViewController::shouldShowSaveAsDraftButton() const {
    // Each refusal returns early, and the walk up the parents comes last. The answer is worked out
    // afresh on every call and depends on the network at that moment, so the bar button and the
    // footer follow a change only when they are rebuilt.
    if (!m_presenter) return false;
    const auto environment = ApplicationUtil::environmentForTopMostApplication();
    // An environment that cannot be told passes this test; only one that is known and differs from
    // production refuses.
    if (environment && *environment != RIRavaRodidirov::Environment::production) return false;
    auto interactor = m_presenter->interactor();
    auto form = interactor ? interactor->form() : std::nullopt;
    if (!form || !form->isDraftsEnabled) return false;
    if (m_presenter->embedProperties()) return false;
    if (!RIRavaRodidirov::isNetworkAvailable()) return false;
    return !isFormShowninPopupWindow();
}

bool FormViewController::isFormShowninPopupWindow() const {
    // The form itself is looked at first and then its parents, ten controllers at most, so a popup
    // window further up than nine parents is not found.
    UIKit::UIViewController* controller = const_cast<FormViewController*>(this);
    std::shared_ptr<UIKit::UIViewController> keep;
    for (int level = 0; level < 10 && controller; ++level) {
        if (holder(*controller).windowType() == InstanceCarrier::WindowType::popupWindow) return true;
        // The parent comes back as a shared pointer while the loop walks with a raw one; keep
        // holds the parent alive for the next round.
        keep = controller->parent();
        controller = keep.get();
    }
    return false;
}

// Builds two lists side by side, one for this screen's own navigation item and one for an
// embedding page. Types other than showDrafts add nothing, and showDrafts adds nothing while
// drafts are refused.
void FormViewController::configureRightBarButtonItems(const std::vector<FormBarButtonTypes>& types) {
    std::vector<std::shared_ptr<UIKit::UIBarButtonItem>> barItems;
    std::vector<PageComponentBarButtonItem> pageItems;
    auto self = sharedAs<FormViewController>();
    for (const auto type : types) {
        if (type != FormBarButtonTypes::showDrafts || !shouldShowSaveAsDraftButton()) continue;
        // The one button, kept across rebuilds of the bar: the drafts popover stands on it and
        // would point at nothing were it replaced while open (a draft deleted from the list).
        if (!m_showDraftBarButton) {
            auto image = UIKit::UIImage::named("show_drafts", frameworkBundle());
            // As a template the image is drawn in the tint colour rather than in its own colours.
            if (image) image = image->withRenderingMode(UIKit::UIImageRenderingMode::alwaysTemplate);
            m_showDraftBarButton =
                makeBadgeBarButtonItem(image, self, &FormViewController::showDrafts, 0, {30, 30});
            m_showDraftBarButton->setAccessibilityIdentifier("show_drafts");
            m_showDraftBarButton->setAccessibilityLabel(KQLocalizedString("draft.label.drafts"));
            if (const auto& button = m_showDraftBarButton->customView())
                button->setAccessibilityLabel(KQLocalizedString("draft.label.drafts"));
        }
        // The kept button may have been disabled and made transparent by hideShowDraftsButton, so
        // both are undone each time it goes back into the bar.
        m_showDraftBarButton->setEnabled(true);
        if (const auto& view = m_showDraftBarButton->customView()) view->setAlpha(1);
        barItems.push_back(m_showDraftBarButton);
        // The page keeps the handler, so the handler holds the screen weakly; a strong pointer
        // would let the page's bar keep the form alive.
        std::weak_ptr<UIKit::UIViewController> weak = self;
        // The page's own bar item names no image of its own.
        pageItems.emplace_back(nullptr,
                               Base::weakCallback<FormViewController>(
                                   weak, [](FormViewController& screen, PageComponentBarButtonItem&) {
                                       screen.showDraftsInPage();
                                   }));
    }
    // Both lists are handed over even when empty, which is how a drafts button shown earlier
    // leaves the bar once drafts are no longer offered.
    navigationItem().setRightBarButtonItems(barItems);
    if (auto page = m_componentUIDelegate.lock()) page->updateRightBarButtons(std::move(pageItems));
}

void FormViewController::showDrafts() {
    if (!m_presenter) return;
    // The first item on the right of this screen's own bar is the anchor. The bar may be empty,
    // for instance when the call comes from the page's item, and then the presenter is given a
    // null anchor.
    const auto& items = navigationItem().rightBarButtonItems();
    m_presenter->showDrafts(items.empty() ? nullptr : items.front());
}

// The button stays in the bar, transparent and disabled, instead of being taken out, so whatever
// stands on it keeps its anchor. The next configureRightBarButtonItems that offers drafts brings
// it back.
void FormViewController::hideShowDraftsButton() {
    if (!m_showDraftBarButton) return;
    m_showDraftBarButton->setEnabled(false);
    if (const auto& view = m_showDraftBarButton->customView()) view->setAlpha(0);
}

void FormViewController::showDraftsInPage() {
    showDrafts();
}

// --- Title -----------------------------------------------------------------------------------------

void FormViewController::configureTitle(const std::optional<std::string>& title) {
    // The controller's own title is filled only while it is empty: the first title given stays,
    // and later ones reach the page alone.
    if (UIKit::UIViewController::title().empty() && title) setTitle(*title);
    if (m_presenter) {
        const auto& embed = m_presenter->embedProperties();
        // An embedding that shows no title stops here, after the controller's own title has been
        // set but before the page hears of it.
        if (embed && !embed->formEmbedProperties().showsTitle) return;
    }
    if (auto page = m_componentUIDelegate.lock()) {
        PageComponentTitleItem item;
        // A missing title still goes to the page, as an empty string.
        item.title = title.value_or("");
        page->updateTitleItem(std::move(item));
    }
}

// --- Closing ---------------------------------------------------------------------------------------

void FormViewController::dismiss(std::function<void()> completion) {
    // The work is queued on the main queue, so nothing has closed yet when this returns. The
    // queued block holds the screen weakly and does not prolong its life.
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(weak, [completion](UIKit::UIViewController& self) {
            auto navigation = self.navigationController();
            // The root of a navigation stack cannot be popped, so popping needs at least two
            // controllers. With a list and this form on the stack the form is popped; with the
            // form alone the code falls through to dismissal.
            if (navigation && navigation->viewControllers().size() >= 2) {
                navigation->popViewController(true);
                // The pop takes no completion, so it is called as soon as the pop has been
                // started, not when the animation ends. The dismissal below passes it on instead.
                if (completion) completion();
                return;
            }
            // The qualified name calls UIKit's own dismissal directly, without going through an
            // override.
            self.UIKit::UIViewController::dismiss(true, completion);
        }));
}

// The whole presented stack goes (a bulk edit's field selection with it); a
// form pushed onto a stack nobody presented has nothing to dismiss, so it
// leaves as any other form does.
void FormViewController::dismissNavigation(std::function<void()> completion) {
    if (!presentingViewController()) {
        dismiss(std::move(completion));
        return;
    }
    std::weak_ptr<UIKit::UIViewController> weak = weakController();
    Dispatch::DispatchQueue::main().async(
        Base::weakCallback(weak, [completion](UIKit::UIViewController& self) {
            // Unlike dismiss, this does not look at the depth of the navigation stack: even with
            // two controllers on it, no single pop is made.
            self.UIKit::UIViewController::dismiss(true, completion);
        }));
}

// --- Inline banners -----------------------------------------------------------------------------------

void FormViewController::hideDisabledBanner(const ViewModelColumnPosition& except) {
    // The two view modes lay out the table differently. In compact mode a row is one field and its
    // cell carries the banner; otherwise a row is a section whose columns hide the banners of
    // their own fields.
    const auto& table = tableView();
    if (viewMode() == FormViewMode::compact) {
        const auto* field = except.pointer.asField();
        // In compact mode the exception has to point at a field. If it points at anything else,
        // nothing is hidden at all.
        if (!field) return;
        // The row comes first and the section second, here as in the loop further down.
        const IndexPath excepted(field->no, field->section);
        for (const auto& cell : table->visibleCells()) {
            auto path = table->indexPathForCell(*cell);
            // A cell the table no longer places has no path and is passed over, as is the excepted
            // one.
            if (!path || *path == excepted) continue;
            if (auto* disabled = dynamic_cast<DisabledProtocol*>(cell.get()))
                disabled->hideDisabledFieldAlert();
        }
        return;
    }
    // This goes through every row of every section, not only the visible ones.
    for (long s = 0; s < table->numberOfSections(); ++s) {
        for (long r = 0; r < table->numberOfRows(s); ++r) {
            auto columns = std::dynamic_pointer_cast<SectionColumnViewCell>(cellForRow(IndexPath(r, s)));
            if (!columns) continue;
            // Only the section that holds the exception needs to know it; the others hide all
            // their banners.
            if (s == except.pointer.sectionIndex())
                columns->hideDisabledBanner(except);
            else
                columns->hideDisabledBanner();
        }
    }
}

// --- Footers ---------------------------------------------------------------------------------------------

namespace {

// Both slots are emptied whichever footer was showing, so the next showFooter builds its view
// anew.
void clearFooter(UIKit::UITableView& table, std::shared_ptr<FormFooterView>& list,
                 std::shared_ptr<FormFooterView>& rows) {
    list.reset();
    rows.reset();
    table.setTableFooterView(nullptr);
}

}  // namespace

// Picks between two footers. Compact mode, a form with drafts enabled, or a single button gives
// the normal one; the modern one is left for two or more buttons in regular mode on a form without
// drafts. Three buttons on such a form give the modern footer, one gives the normal.
void FormViewController::reloadFooter() {
    const auto& table = tableView();
    if (!m_presenter || m_presenter->dataSource()->filteredViewModelLibrary().footerView.buttons().empty()) {
        clearFooter(*table, m_footerView, m_footerModernView);
        return;
    }
    if (viewMode() == FormViewMode::compact) {
        reloadNormalFooter();
        return;
    }
    auto interactor = m_presenter->interactor();
    auto form = interactor ? interactor->form() : std::nullopt;
    // The form's own setting is asked here, not shouldShowSaveAsDraftButton. While drafts are
    // enabled but refused, say without a network, the buttons still need the normal footer, since
    // only that one hides the draft buttons.
    if (form && form->isDraftsEnabled) {
        reloadNormalFooter();
        return;
    }
    if (m_presenter->dataSource()->filteredViewModelLibrary().footerView.buttons().size() >= 2)
        reloadModernFooter();
    else
        reloadNormalFooter();
}

void FormViewController::reloadNormalFooter() {
    const auto& table = tableView();
    if (!m_presenter || m_presenter->dataSource()->filteredViewModelLibrary().footerView.buttons().empty()) {
        clearFooter(*table, m_footerView, m_footerModernView);
        return;
    }
    const bool drafts = shouldShowSaveAsDraftButton();
    // Buttons are stacked only when drafts are offered in regular mode; every other case lays them
    // side by side.
    const auto arrangement = drafts && viewMode() == FormViewMode::regular
                                 ? FormFooterViewHelper::FormFooterViewType::vertical
                                 : FormFooterViewHelper::FormFooterViewType::horizontal;
    // A copy for this footer: the draft buttons hide when drafts are not offered.
    FormFooterViewModel footer = m_presenter->dataSource()->filteredViewModelLibrary().footerView;
    // The list is copied, changed and set back on the footer's copy, so the library's model keeps
    // its own flags and a later reload with drafts offered starts from them.
    auto buttons = footer.buttons();
    // With drafts refused, a button of type 5 is hidden and one of type 4 keeps whatever flag it
    // had. Hidden buttons stay in the list.
    for (auto& button : buttons)
        if (static_cast<int>(button.type) > 4 && !drafts) button.isHidden = true;
    footer.setButtons(std::move(buttons));
    showFooter(m_footerView, "Footer", footer, arrangement);
}

void FormViewController::reloadModernFooter() {
    const auto& table = tableView();
    if (!m_presenter || m_presenter->dataSource()->filteredViewModelLibrary().footerView.buttons().empty()) {
        clearFooter(*table, m_footerView, m_footerModernView);
        return;
    }
    // The library's model is passed as it is, with no draft buttons hidden; reloadFooter comes
    // here only for forms without drafts.
    showFooter(m_footerModernView, "Footermodern",
               m_presenter->dataSource()->filteredViewModelLibrary().footerView,
               FormFooterViewHelper::FormFooterViewType::horizontal);
}

// Shared by both footers: the slot is the member that keeps the view, made on first use and reused
// until clearFooter empties it. Callers have already checked that there is a presenter.
void FormViewController::showFooter(std::shared_ptr<FormFooterView>& slot, const std::string& identifier,
                                    const FormFooterViewModel& footer,
                                    FormFooterViewHelper::FormFooterViewType arrangement) {
    const auto& table = tableView();
    const double height = FormFooterViewHelper::height(table->frame().size, footer, viewMode(), arrangement);
    if (!slot) {
        auto self = sharedAs<FormViewController>();
        slot = UIKit::UIView::make<FormFooterView>(
            identifier, footer, true, std::static_pointer_cast<FormFooterViewDelegate>(m_presenter),
            std::static_pointer_cast<FormViewProtocol>(self), arrangement);
        slot->setAutoresizingMask(UIKit::UIViewAutoresizing::flexibleWidth);
    }
    slot->reload(footer);
    // The frame is set before the view is handed to the table, because a table takes its footer's
    // height from the frame at that moment. Handing over the same view again makes it take up a
    // changed height.
    slot->setFrame({0, 0, table->frame().width(), height});
    table->setTableFooterView(slot);
}

}  // namespace plexora
