/*
 * Opens the offline or failed records list over a given screen. Both entry points go through one
 * helper, which asks createOfflineAppListModule for the list, wraps it in a new navigation
 * controller and presents that. The list comes from a builder shared by the whole process, or from
 * the placeholder while none is set.
 */
#include "PluginController/Views/OfflineEntriesActions.h"

#include "Constants/Strings.h"
#include "Parent/ParentNavigationController.h"
#include "Utilities/Translator.h"

#include "UIKit/UILabel.h"
#include "UIKit/UIView.h"

namespace plexora {

namespace {

// Built empty on first use and returned by reference so the setter can replace it. Setting an
// empty function brings the placeholder back.
OfflineAppListModuleBuilder& builder() {
    static OfflineAppListModuleBuilder installed;
    return installed;
}

void presentOfflineRecords(UIKit::UIViewController& screen, OfflineScreenState state) {
    auto navigation = UIKit::UIViewController::make<ParentNavigationController>(createOfflineAppListModule(state));
    navigation->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
    screen.present(navigation, true);
}

}  // namespace

void setOfflineAppListModuleBuilder(OfflineAppListModuleBuilder moduleBuilder) {
    builder() = std::move(moduleBuilder);
}

std::shared_ptr<UIKit::UIViewController> createOfflineAppListModule(OfflineScreenState state) {
    // The builder is consulted at each call, so replacing it affects later openings but not a list
    // already on screen. Its result is handed on unchecked.
    if (const auto& build = builder()) return build(state);
    return UIKit::UIViewController::make<OfflineAppListPlaceholderViewController>(state);
}

void showOfflineEntries(UIKit::UIViewController& screen) { presentOfflineRecords(screen, OfflineScreenState::offline); }

void showFailedEntries(UIKit::UIViewController& screen) { presentOfflineRecords(screen, OfflineScreenState::failed); }

OfflineAppListPlaceholderViewController::OfflineAppListPlaceholderViewController(OfflineScreenState state)
    : m_state(state) {}

OfflineAppListPlaceholderViewController::~OfflineAppListPlaceholderViewController() = default;

std::string OfflineAppListPlaceholderViewController::className() const {
    return "OfflineAppListPlaceholderViewController";
}

void OfflineAppListPlaceholderViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    auto label = UIKit::UIView::make<UIKit::UILabel>();
    // Any state other than offline gets the failed entries title.
    label->setText(m_state == OfflineScreenState::offline ? Strings::uiLabelOfflineentries()
                                                          : KQLocalizedString("ui.label.failedentries"));
    // A fixed frame, without constraints: the label spans 16 to 316 across and 100 to 124 down,
    // whatever the screen's size.
    label->setFrame({16, 100, 300, 24});
    view()->addSubview(label);
}

}  // namespace plexora
