#pragma once
// The kanban board module's router: builds and wires the board for a kanban
// component, and opens from the board the report's add form and alerts,
// each from the board screen while it lives.

#include "Report/ReportFooter/ReportFooterRouter.h"
#include "UIKit/Forward.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ChildReport.h"

#include <functional>
#include <memory>
#include <string>

namespace plexora {

class FormModuleDelegate;
struct ReportModuleArguments;

class KanbanRouter final : public ReportFooterRouter {
public:
    KanbanRouter();
    ~KanbanRouter() override;

    // The board screen of a kanban component; a placeholder without a component.
    static std::shared_ptr<UIKit::UIViewController> createModule(const ReportModuleArguments& arguments);

    UIKit::UIViewController* viewController() const { return m_viewController.lock().get(); }

    void presentLiveForm(const RIRavaRodidirov::Component& form, const std::string& reportLinkName,
                         const std::weak_ptr<FormModuleDelegate>& delegate);
    void showAlert(const std::string& message, std::function<void()> dismissed = nullptr);

protected:
    UIKit::UIViewController* footerPresentingController() const override { return viewController(); }

private:
    void present(const std::shared_ptr<UIKit::UIViewController>& screen);

    std::weak_ptr<UIKit::UIViewController> m_viewController;
};

// Registers the kanban board module in the module registry.
void registerKanbanModule();

}  // namespace plexora
