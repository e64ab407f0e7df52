/*
 * Builds the buttons of record rows, report headers and tablet grid headers from lists of actions,
 * and routes a tap back to a presenter. Each header keeps its shown actions in m_actions, which
 * refreshActions rebuilds from a weakly held presenter. A button's tap handler carries a copy of
 * the list it was built from, so its tag still fits after a later refresh. The grid header builds
 * its buttons during the refresh, the report header on request.
 */
#include "Report/ReportActionFactory.h"

#include "Dispatcher/PageComponentBarItems.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIFont.h"
#include "Utilities/Translator.h"

#include <algorithm>

namespace plexora {

ReportHeaderActionPresenter::~ReportHeaderActionPresenter() = default;
GridHeaderActionPresenter::~GridHeaderActionPresenter() = default;

std::vector<std::shared_ptr<SwipeActionModel>> ReportActionFactory::Swipe::swipeActions(
    const std::optional<UIKit::UIFont>& titleFont) const {
    // Each call makes a fresh set of models in the order of the stored actions, all given the same
    // optional font.
    std::vector<std::shared_ptr<SwipeActionModel>> models;
    models.reserve(m_actions.size());
    for (const auto& action : m_actions)
        models.push_back(std::make_shared<SwipeActionModel>(action, titleFont));
    return models;
}

// The list starts empty: refreshActions has to run before there are buttons to build.
ReportActionFactory::Header::Header(std::weak_ptr<ReportHeaderActionPresenter> presenter)
    : m_presenter(std::move(presenter)) {}

void ReportActionFactory::Header::refreshActions() {
    auto presenter = m_presenter.lock();
    if (!presenter) {
        m_actions.clear();
        return;
    }
    const auto all = presenter->headerActions(presenter->presentedRecord());
    // With one slot, several actions become a lone more(0); with two, add, edit, delete becomes
    // add and more(1).
    const std::size_t most = presenter->isReadingOfflineCopy() ? 1 : 2;
    // A custom or client action ends the direct buttons: it is offered under "more".
    m_actions = ReportActionUtility::displayableActions(all, most, {});
}

std::vector<PageComponentBarButtonItem> ReportActionFactory::Header::pageComponentBarButtonItems() const {
    std::vector<PageComponentBarButtonItem> items;
    std::weak_ptr<ReportHeaderActionPresenter> presenter = m_presenter;
    auto actions = m_actions;
    // Testing before decrementing lets the unsigned i reach 0 and end the loop there. For add and
    // more, the items come out as more with tag 1, then add with tag 0.
    for (std::size_t i = m_actions.size(); i-- > 0;) {
        PageComponentBarButtonItem item(
            m_actions[i].icon(), [presenter, actions](PageComponentBarButtonItem& tapped) {
                auto owner = presenter.lock();
                if (owner && tapped.tag >= 0 && std::size_t(tapped.tag) < actions.size()) {
                    owner->didPerformHeaderAction(actions[std::size_t(tapped.tag)], nullptr);
                }
            });
        item.tag = long(i);
        items.push_back(std::move(item));
    }
    return items;
}

void ReportActionFactory::Header::headerMenuActionTapped(
    long tag, const std::shared_ptr<UIKit::UIBarButtonItem>& sender) {
    auto presenter = m_presenter.lock();
    // The tag is looked up in the current list, not in a copy, so it has to come from a button
    // built since the last refreshActions.
    if (!presenter || tag < 0 || std::size_t(tag) >= m_actions.size()) return;
    presenter->didPerformHeaderAction(m_actions[std::size_t(tag)], sender);
}

// --- Grid header -------------------------------------------------------------------------------

using GridKind = GridAction::Kind;

ReportActionFactory::GridHeader::GridHeader(std::weak_ptr<GridHeaderActionPresenter> presenter,
                                            UIKit::UIUserInterfaceSizeClass sizeClass)
    : m_presenter(std::move(presenter)) {
    refreshActions(sizeClass);
}

void ReportActionFactory::GridHeader::refreshActions(UIKit::UIUserInterfaceSizeClass sizeClass) {
    m_actions.clear();
    m_barButtons.clear();
    // Without a presenter the page buttons stay as they were; their taps do nothing.
    auto presenter = m_presenter.lock();
    if (!presenter) return;
    bool folded = false;
    for (const auto& action : presenter->gridActions()) {
        // However many actions don't fit this width, they share one `more`, appended last so that
        // it doesn't shift the indexes of the direct actions.
        if (action.isHeaderButton(sizeClass)) {
            m_actions.push_back(action);
        } else {
            folded = true;
        }
    }
    if (folded) m_actions.push_back(GridAction::of(GridKind::more));

    std::weak_ptr<GridHeaderActionPresenter> weak = m_presenter;
    const auto actions = m_actions;
    for (std::size_t i = m_actions.size(); i-- > 0;) {
        const auto& action = m_actions[i];
        auto icon = action.icon();
        // An action without an icon gets no button, except select, which shows text instead. Its
        // index stays unused: if the middle one of three is skipped, the tags are 2 and 0, so a
        // button's position is not its action's index.
        if (!icon && action.kind != GridKind::select) continue;
        auto tapped = Base::weakCallback(
            weak, [actions](GridHeaderActionPresenter& owner, UIKit::UIBarButtonItem& item) {
                if (item.tag() < 0 || std::size_t(item.tag()) >= actions.size()) return;
                owner.didPerform(
                    actions[std::size_t(item.tag())],
                    {std::static_pointer_cast<UIKit::UIBarButtonItem>(item.shared_from_this()), nullptr});
            });
        std::shared_ptr<UIKit::UIBarButtonItem> button =
            icon ? UIKit::UIBarButtonItem::withImage(icon, UIKit::UIBarButtonItemStyle::plain, tapped)
                 : UIKit::UIBarButtonItem::withTitle(KQLocalizedString("ui.label.select"),
                                                     UIKit::UIBarButtonItemStyle::plain, tapped);
        button->setTag(long(i));
        button->setAccessibilityLabel(action.title());
        m_barButtons.push_back(std::move(button));
    }
    m_pageButtons.clear();
    // These items follow the same skipping and tagging as the bar buttons, so anchorIndex serves
    // both lists. Their taps pass an empty anchor, as no UIBarButtonItem is involved.
    for (std::size_t i = m_actions.size(); i-- > 0;) {
        const auto& action = m_actions[i];
        auto icon = action.icon();
        if (!icon && action.kind != GridKind::select) continue;
        PageComponentBarButtonItem item(
            icon, Base::weakCallback(
                      weak, [actions](GridHeaderActionPresenter& owner, PageComponentBarButtonItem& tapped) {
                          if (tapped.tag < 0 || std::size_t(tapped.tag) >= actions.size()) return;
                          owner.didPerform(actions[std::size_t(tapped.tag)], ActionAnchor{});
                      }));
        if (!icon) item.title = KQLocalizedString("ui.label.select");
        item.tag = long(i);
        m_pageButtons.push_back(std::move(item));
    }
}

// A folded action is anchored on `more`: with add and more shown, asking for sort gives 1. nullopt
// means that neither the action nor `more` is shown.
std::optional<std::size_t> ReportActionFactory::GridHeader::anchorIndex(const GridAction& action) const {
    auto same = [&](const GridAction& shown) { return shown.isSameAction(action); };
    auto found = std::find_if(m_actions.begin(), m_actions.end(), same);
    if (found == m_actions.end()) {
        found = std::find_if(m_actions.begin(), m_actions.end(),
                             [](const GridAction& shown) { return shown.kind == GridKind::more; });
    }
    if (found == m_actions.end()) return std::nullopt;
    return std::size_t(found - m_actions.begin());
}

std::shared_ptr<UIKit::UIBarButtonItem> ReportActionFactory::GridHeader::barButton(
    const GridAction& action) const {
    const auto index = anchorIndex(action);
    if (!index) return nullptr;
    // Searches by tag because skipped actions make positions differ from indexes; an action that
    // is listed but got no button ends in null.
    for (const auto& button : m_barButtons)
        if (button->tag() == long(*index)) return button;
    return nullptr;
}

// The result points into m_pageButtons, so it must not be kept across a refreshActions, which
// clears and refills that list.
const PageComponentBarButtonItem* ReportActionFactory::GridHeader::pageButton(
    const GridAction& action) const {
    const auto index = anchorIndex(action);
    if (!index) return nullptr;
    for (const auto& button : m_pageButtons)
        if (button.tag == long(*index)) return &button;
    return nullptr;
}

}  // namespace plexora
