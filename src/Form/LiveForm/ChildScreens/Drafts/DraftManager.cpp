#include "Form/LiveForm/ChildScreens/Drafts/DraftManager.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/ChildScreens/Drafts/DraftsListingViewController.h"
#include "Form/LiveForm/ChildScreens/Drafts/DraftsViewModel.h"
#include "Form/LiveForm/Managers/FormManagerDelegates.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIPopoverPresentationController.h"
#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

namespace plexora {

DraftManager::DraftManager() = default;
DraftManager::~DraftManager() = default;

void DraftManager::showAllSavedDrafts() {
    if (!formComponent) return;
    auto form = viewController.lock();
    if (!form) return;
    auto model = std::make_shared<DraftsViewModel>(formComponent);
    model->fieldNameDict = fieldDict;
    if (auto owner = delegate.lock()) model->htmlFieldNames = owner->draftHtmlFieldNames();
    auto listing = UIKit::UIViewController::make<DraftsListingViewController>(model);
    model->interactorRef = std::static_pointer_cast<DraftViewModelInteractorProtocol>(shared_from_this());
    model->view = std::static_pointer_cast<DraftsListingViewProtocol>(listing);
    m_viewModel = model;
    if (isPadIdiom()) {
        listing->setPreferredContentSize({400, 700});
        listing->setModalPresentationStyle(UIKit::UIModalPresentationStyle::popover);
        if (auto popover = listing->popoverPresentationController()) {
            if (auto item = barButtonItem.lock()) popover->setBarButtonItem(item);
        }
        m_deletionAlertPresentingController = listing;
    } else {
        m_deletionAlertPresentingController =
            UIKit::UIViewController::make<DraggableViewController>(listing, nullptr);
    }
    if (auto root = form->view()) root->endEditing(true);
    form->present(m_deletionAlertPresentingController, true);
}

void DraftManager::fetchAllSavedDrafts(Completion<RIRavaRodidirov::DraftPreview> completion) {
    if (auto form = delegate.lock()) form->fetchAllSavedDrafts(std::move(completion));
}

void DraftManager::deleteDraft(int draftId,
                               Completion<RIRavaRodidirov::SingleDraftDeletionResponse> completion) {
    if (!m_deletionAlertPresentingController) return;
    auto confirmation = UIKit::UIViewController::make<UIKit::UIAlertController>(
        KQLocalizedString("form.deletedraft"), KQLocalizedString("form.deletedraft.confirmation"),
        isPadIdiom() ? UIKit::UIAlertControllerStyle::alert : UIKit::UIAlertControllerStyle::actionSheet);
    confirmation->addAction(UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"),
                                                       UIKit::UIAlertActionStyle::cancel, nullptr));
    std::weak_ptr<DraftManager> weak = weak_from_this();
    confirmation->addAction(UIKit::UIAlertAction::make(
        KQLocalizedString("ui.label.delete"), UIKit::UIAlertActionStyle::destructive,
        Base::weakCallback(weak, [draftId, completion](DraftManager& self) {
            if (self.m_viewModel) self.m_viewModel->showDeleteDraftLoading();
            if (auto form = self.delegate.lock()) form->deleteDraft(draftId, completion);
        })));
    m_deletionAlertPresentingController->present(confirmation, true);
}

void DraftManager::shouldHideShowDraftsButton(bool hide) {
    if (!hide) return;
    if (auto form = delegate.lock()) form->hideShowDraftsButton();
}

void DraftManager::selectDraft(int draftId) {
    if (auto form = delegate.lock()) form->selectedDraftId(draftId);
}

bool DraftManager::isAppliedDraftModified() const {
    auto form = delegate.lock();
    return form && form->isAppliedDraftModified();
}

}  // namespace plexora
