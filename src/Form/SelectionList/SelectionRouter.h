#pragma once
// Builds a selection list module around a model and hands back its screen;
// the opener pushes or presents it. The result comes back through the
// delegate's didApply with the source value given here.

#include "Form/SelectionList/SelectionProtocols.h"
#include "UIKit/Forward.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

namespace plexora {

class SelectionScreen;
class SelectionViewController;
class ToggleSelectionViewController;

class SelectionRouter : public SelectionRouterProtocol {
public:
    SelectionRouter();
    ~SelectionRouter() override;

    std::shared_ptr<UIKit::UIViewController> viewController() const { return m_viewController.lock(); }

    // The list with checkmarks.
    static std::shared_ptr<SelectionViewController> plainStyleSelection(
        std::any source, const SelectionModel& model, const SelectionConfiguration& configuration,
        std::weak_ptr<SelectionModuleDelegate> delegate, std::optional<std::string> title);
    // The same module with a switch on every row.
    static std::shared_ptr<ToggleSelectionViewController> toggleStyleSelection(
        std::any source, const SelectionModel& model, const SelectionConfiguration& configuration,
        std::weak_ptr<SelectionModuleDelegate> delegate, std::optional<std::string> title);

private:
    static void wire(const std::shared_ptr<SelectionScreen>& view, std::any source,
                     const SelectionModel& model, const SelectionConfiguration& configuration,
                     std::weak_ptr<SelectionModuleDelegate> delegate, std::optional<std::string> title);
    std::weak_ptr<UIKit::UIViewController> m_viewController;
};

}  // namespace plexora
