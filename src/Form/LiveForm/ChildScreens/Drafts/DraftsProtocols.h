#pragma once
// How the drafts listing's parts talk: the card reports to the view model,
// the view model drives the screen and asks the manager, and the manager is
// the listing's only way to the form.

#include "RIRavaRodidirov/Form/Services/FormServices.h"

#include <functional>
#include <memory>
#include <vector>

namespace plexora {

class DraftPreviewCellDelegate {
public:
    virtual ~DraftPreviewCellDelegate();
    virtual void draftSelected(int draftId) = 0;
    virtual void deleteDraft(int draftId) = 0;
};

class DraftsListingViewProtocol {
public:
    virtual ~DraftsListingViewProtocol();
    virtual void showContentLoader() = 0;
    virtual void hideContentLoader() = 0;
    virtual void showActionLoader(const std::optional<std::string>& message) = 0;
    virtual void hideActionLoader(bool animated) = 0;
    virtual void toastAlertForDraft(const std::string& message, bool animated,
                                    std::optional<double> autoDismissIn, bool shouldVibrate) = 0;
    virtual void loadDraftPreviews() = 0;
    virtual void showActionSheetForDraftOverridingConfirmation(std::function<void()> successCompletion) = 0;
    virtual void showDraftsLoadingError(const Base::Error& error) = 0;
    virtual void reloadDrafts() = 0;
    virtual void closeButtonAction() = 0;
};

class DraftViewModelInteractorProtocol {
public:
    template <class T>
    using Completion = std::function<void(RIRavaRodidirov::Result<T>)>;
    virtual ~DraftViewModelInteractorProtocol();
    virtual void fetchAllSavedDrafts(Completion<RIRavaRodidirov::DraftPreview> completion) = 0;
    virtual void deleteDraft(int draftId,
                             Completion<RIRavaRodidirov::SingleDraftDeletionResponse> completion) = 0;
    virtual void shouldHideShowDraftsButton(bool hide) = 0;
    virtual void selectDraft(int draftId) = 0;
    virtual bool isAppliedDraftModified() const = 0;
};

class DraftsViewModelProtocol : public DraftPreviewCellDelegate {
public:
    ~DraftsViewModelProtocol() override;
    virtual const std::vector<RIRavaRodidirov::SingleDraftInPreview>& displayModel() const = 0;
    virtual std::shared_ptr<DraftViewModelInteractorProtocol> interactor() const = 0;
    virtual void viewDidLoad() = 0;
    virtual void showDeleteDraftLoading() = 0;
    virtual bool shouldShowActionSheetWhileOverridingDraft() const = 0;
};

}  // namespace plexora
