#pragma once
// Opens the listing of a form's saved drafts from the form's drafts bar
// button (a popover on tablets, a sheet on phones) and is the listing's only
// way to the form: previews, confirmed deletion, applying a draft, the
// override question, and hiding the button once the form has no drafts.

#include "Form/LiveForm/ChildScreens/Drafts/DraftsProtocols.h"

#include "RIRavaRodidirov/Forward.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace plexora {

class DraftManagerDelegate;
class DraftsViewModel;

class DraftManager final : public DraftViewModelInteractorProtocol,
                           public std::enable_shared_from_this<DraftManager> {
public:
    DraftManager();
    ~DraftManager() override;

    std::weak_ptr<UIKit::UIViewController> viewController;
    std::weak_ptr<UIKit::UIBarButtonItem> barButtonItem;
    std::weak_ptr<DraftManagerDelegate> delegate;
    std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> formComponent;
    std::optional<std::unordered_map<std::string, std::string>> fieldDict;

    // Nothing without a form component or a form screen.
    void showAllSavedDrafts();
    const std::shared_ptr<DraftsViewModel>& viewModel() const { return m_viewModel; }
    const std::shared_ptr<UIKit::UIViewController>& presentedController() const {
        return m_deletionAlertPresentingController;
    }

    void fetchAllSavedDrafts(Completion<RIRavaRodidirov::DraftPreview> completion) override;
    // Asks first; a cancelled confirmation sends nothing and never completes.
    void deleteDraft(int draftId,
                     Completion<RIRavaRodidirov::SingleDraftDeletionResponse> completion) override;
    void shouldHideShowDraftsButton(bool hide) override;
    void selectDraft(int draftId) override;
    bool isAppliedDraftModified() const override;

private:
    std::shared_ptr<UIKit::UIViewController> m_deletionAlertPresentingController;
    std::shared_ptr<DraftsViewModel> m_viewModel;
};

}  // namespace plexora
