// Answers to the pickers' page requests. A row field's answer goes to the
// row editor opened from the rows listing (which hands it to its own
// picker); any other goes to the form's open lookup or CRM picker. Every
// receiver is looked up at the moment of the answer: a closed one misses it.
#include "Form/LiveForm/Router/FormRouter.h"

#include "Form/LiveForm/Router/FormChildScreenModules.h"
#include "Form/LiveForm/Router/FormChildScreens.h"
#include "Form/LiveForm/ViewModel/CRMViewModel.h"
#include "Form/LiveForm/ViewModel/SubFormViewModel.h"

namespace plexora {

bool FormRouter::routedToRowEditor(
    const Path& path, const FieldViewModel& subForm,
    const std::function<void(SubFormCallBackDelegate&, const SubFormViewModel&)>& call) {
    const auto* owner = subForm.as<SubFormViewModel>();
    if (!path.isRowPath() || !owner) return false;
    auto listing = m_subFormReportCallBackDelegate.lock();
    if (!listing) return true;
    if (const auto shown = listing->subFormViewModel();
        shown && shown->fieldBase.linkName == owner->fieldBase.linkName)
        listing->modifyToCurrentSenario(*owner);
    // A sub-form without rows still has the editor of its first new row open:
    // its picker waits for this answer too.
    if (auto editor = listing->subFormCallBack()) call(*editor, *owner);
    return true;
}

void FormRouter::loadedChoices(const Path& path, const FieldViewModel& viewModel,
                               const FieldViewModel& subForm) {
    if (routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
            editor.loadedChoices(path, viewModel, owner);
        }))
        return;
    if (auto picker = lookupChoiceSelectionCallBackDelegate()) picker->fetchedChoices(viewModel);
}

void FormRouter::loadedSearchChoices(const Path& path, const FieldViewModel& viewModel,
                                     const std::string& searchString, const FieldViewModel& subForm) {
    if (routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
            editor.loadedSearchChoices(path, viewModel, searchString, owner);
        }))
        return;
    if (auto picker = lookupChoiceSelectionCallBackDelegate())
        picker->fetchedSearchChoices(viewModel, searchString);
}

void FormRouter::loadedSearchChoices(const Path& path, const FieldViewModel& viewModel,
                                     const Criteria& searchCriteria, const FieldViewModel& subForm) {
    if (routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
            editor.loadedSearchChoices(path, viewModel, searchCriteria, owner);
        }))
        return;
    if (auto picker = lookupChoiceSelectionCallBackDelegate())
        picker->fetchedSearchChoices(viewModel, searchCriteria);
}

void FormRouter::failedToLoadChoices(const Path& path, const FieldViewModel& viewModel,
                                     const FieldViewModel& subForm, const std::string& reason) {
    if (routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
            editor.failedToLoadChoices(path, viewModel, owner, reason);
        }))
        return;
    if (auto picker = lookupChoiceSelectionCallBackDelegate())
        picker->failedToFetchChoices(viewModel, reason);
}

void FormRouter::failedToLoadSearchChoices(const Path& path, const FieldViewModel& viewModel,
                                           const std::string& searchString, const FieldViewModel& subForm,
                                           const std::string& reason) {
    if (routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
            editor.failedToLoadSearchChoices(path, viewModel, searchString, owner, reason);
        }))
        return;
    if (auto picker = lookupChoiceSelectionCallBackDelegate())
        picker->failedToFetchSearchChoices(viewModel, searchString, reason);
}

void FormRouter::failedToLoadSearchChoices(const Path& path, const FieldViewModel& viewModel,
                                           const Criteria& searchCriteria, const FieldViewModel& subForm,
                                           const std::string& reason) {
    if (routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
            editor.failedToLoadSearchChoices(path, viewModel, searchCriteria, owner, reason);
        }))
        return;
    if (auto picker = lookupChoiceSelectionCallBackDelegate())
        picker->failedToFetchSearchChoices(viewModel, searchCriteria, reason);
}

void FormRouter::loadedAdvancedDisplayFields(const Path& path, const FieldViewModel& viewModel,
                                             const FieldViewModel& subForm) {
    if (routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
            editor.fetchedAdvancedLookupDisplayFields(viewModel, owner);
        }))
        return;
    if (auto picker = lookupChoiceSelectionCallBackDelegate())
        picker->fetchedAdvancedLookupDisplayFields(viewModel);
}

void FormRouter::failedToloadAdvancedDisplayFields(const Path& path) {
    // No sub-form arrives with this failure: a row field's picker is the one
    // of the editor opened from the listing, whatever the sub-form's rows.
    std::shared_ptr<LookUpChoiceSelectionCallBackDelegate> picker;
    if (path.isRowPath()) {
        auto listing = m_subFormReportCallBackDelegate.lock();
        auto editor = listing ? listing->subFormCallBack() : nullptr;
        if (editor) picker = editor->lookupChoiceSelectionCallBackDelegate();
    } else {
        picker = lookupChoiceSelectionCallBackDelegate();
    }
    if (picker) picker->hideActionLoader(true);
}

void FormRouter::loadedCRMChoices(const Path& path, const CRMViewModel& viewModel,
                                  const FieldViewModel& subForm) {
    if (routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
            editor.loadedCRMChoices(path, viewModel, owner);
        }))
        return;
    if (auto picker = crmChoiceSelectionCallBackDelegate()) picker->fetchedChoices(viewModel);
}

void FormRouter::loadedCRMSearchChoices(const Path& path, const CRMViewModel& viewModel,
                                        const std::string& searchString, const FieldViewModel& subForm) {
    if (routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
            editor.loadedCRMSearchChoices(path, viewModel, searchString, owner);
        }))
        return;
    if (auto picker = crmChoiceSelectionCallBackDelegate())
        picker->fetchedSearchChoices(viewModel, searchString);
}

void FormRouter::failedToLoadCRMChoices(const Path& path, const CRMViewModel& viewModel,
                                        const FieldViewModel& subForm) {
    if (routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
            editor.failedToLoadCRMChoices(path, viewModel, owner);
        }))
        return;
    if (auto picker = crmChoiceSelectionCallBackDelegate()) picker->failedToFetchChoices(viewModel);
}

void FormRouter::failedToLoadCRMSearchChoices(const Path& path, const CRMViewModel& viewModel,
                                              const std::string& searchString,
                                              const FieldViewModel& subForm) {
    if (routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
            editor.failedToLoadCRMSearchChoices(path, viewModel, searchString, owner);
        }))
        return;
    if (auto picker = crmChoiceSelectionCallBackDelegate())
        picker->failedToFetchSearchChoices(viewModel, searchString);
}

void FormRouter::loadedCRMChoice(const CRMRecordViewModel& record, const std::string& id, const Path& path,
                                 const FieldViewModel& subForm) {
    if (routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
            editor.loadedCRMChoice(record, id, path, owner);
        }))
        return;
    if (auto page = crmChoiceCallBackDelegate()) page->fetchedCRMChoice(record, id, path.fieldLinkName());
    // A page of the pager pushed from the picker asked.
    if (auto picker = crmChoiceSelectionCallBackDelegate())
        picker->fetchedCRMChoice(record, id, path.fieldLinkName());
}

void FormRouter::failedToLoadCRMChoice(const std::string& id, const Base::Error& error, const Path& path,
                                       const FieldViewModel& subForm) {
    if (routedToRowEditor(path, subForm, [&](SubFormCallBackDelegate& editor, const SubFormViewModel& owner) {
            editor.failedToLoadCRMChoice(id, error, path, owner);
        }))
        return;
    if (auto page = crmChoiceCallBackDelegate()) {
        page->hideContentLoader();
        page->handle(error);
    }
    if (auto picker = crmChoiceSelectionCallBackDelegate()) picker->failedToFetchCRMChoice(id, error);
}

}  // namespace plexora
