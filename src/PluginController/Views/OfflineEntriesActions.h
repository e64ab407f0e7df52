#pragma once
// Opening the offline records screens from any screen (the banners of the
// shells call these): the offline application list for a state, as the
// root of a new navigation controller, presented full screen.
//
// The offline records module plugs its builder in; until it does, a
// placeholder screen stands in that keeps the state it was asked for.

#include "UIKit/UIViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace plexora {

enum class OfflineScreenState { offline = 0, failed = 1 };

// Builds the offline application list screen for a state.
using OfflineAppListModuleBuilder = std::function<std::shared_ptr<UIKit::UIViewController>(OfflineScreenState)>;
void setOfflineAppListModuleBuilder(OfflineAppListModuleBuilder builder);
std::shared_ptr<UIKit::UIViewController> createOfflineAppListModule(OfflineScreenState state);

void showOfflineEntries(UIKit::UIViewController& screen);
void showFailedEntries(UIKit::UIViewController& screen);

// Stands in for the offline application list until that module is built.
class OfflineAppListPlaceholderViewController : public UIKit::UIViewController {
public:
    explicit OfflineAppListPlaceholderViewController(OfflineScreenState state);
    ~OfflineAppListPlaceholderViewController() override;

    OfflineScreenState state() const { return m_state; }
    void viewDidLoad() override;
    std::string className() const override;

private:
    OfflineScreenState m_state;
};

}  // namespace plexora
