// Requests that are not about one field: reset and load again, the footer's
// buttons, saving a draft, the drafts list, section footers of the column
// layout, and bringing the nearest of a set of fields into view.

#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/Managers/FormLocationManager.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"
#include "UIKit/UIView.h"

#include <algorithm>

namespace plexora {

using RIRavaRodidirov::ButtonType;

void FormPresenter::resetForm() {
    // Always on a later turn of the main queue, so a reset asked for inside
    // a table update, an animation or a promise runs after it.
    Dispatch::DispatchQueue::main().async([self = strongSelf()] {
        self->m_refusedRowFields.clear();
        self->m_formLocationManager = std::make_unique<FormLocationManager>();
        self->m_dataSource = std::make_shared<FormDataSource>(self->m_mode, self->weakSelf());
        if (auto screen = self->m_view.lock()) {
            screen->resetTable();
            screen->hideErrorMessage();
            screen->configureRightBarButtonItems({});
            screen->hideContentLoader();
            screen->setTableViewHidden(false);
            screen->showContentLoader();
            screen->setTableViewHidden(true);
        }
        if (self->m_interactor) {
            self->m_interactor->setForm(std::nullopt);
            self->m_interactor->setSubFormDeletedEntries({});
            self->m_interactor->fetchForm();
        }
    });
}

void FormPresenter::footerView(FormFooterView&, const FormFooterButtonViewModel& button) {
    didSelectFooterButton(button);
}

void FormPresenter::didSelectFooterButton(const FormFooterButtonViewModel& button) {
    auto screen = m_view.lock();
    auto endEditing = [&screen] {
        if (screen) screen->endEditing();
    };
    const auto form = m_interactor ? m_interactor->form() : std::nullopt;
    if (form && form->isStateless) {
        switch (button.type) {
            case ButtonType::action:
            case ButtonType::submit:
                if (!button.onClickExists) return;
                endEditing();
                if (screen) {
                    screen->showActionLoader(KQLocalizedString(
                        button.type == ButtonType::submit ? "form.label.submitting" : "ui.label.loading"));
                }
                m_interactor->performAction(button.linkName);
                return;
            case ButtonType::reset:
                endEditing();
                resetForm();
                return;
            case ButtonType::cancel:
                endEditing();
                if (screen) screen->dismiss(nullptr);
                return;
            case ButtonType::update:
            case ButtonType::saveDraft:
                return;
        }
        return;
    }
    endEditing();
    switch (button.type) {
        case ButtonType::saveDraft:
            saveDraft();
            return;
        case ButtonType::reset:
            resetForm();
            return;
        case ButtonType::submit:
            submit();
            return;
        case ButtonType::action:
        case ButtonType::cancel:
        case ButtonType::update:
            return;
    }
}

void FormPresenter::saveDraft() {
    // The field being typed into is read first: a draft keeps no text a
    // field refused, nor a value the refusal would leave in its place.
    if (auto screen = m_view.lock()) screen->endEditing();
    if (stopsAtRefusedFields()) return;
    const auto form = m_interactor ? m_interactor->form() : std::nullopt;
    const char* key = form && form->appliedDraftId ? "form.label.updatingDraft" : "form.label.savingAsDraft";
    if (auto screen = m_view.lock()) screen->showActionLoader(KQLocalizedString(key));
    if (m_interactor) m_interactor->saveDraftAfterCompletionOfPendingTasks();
}

void FormPresenter::showDrafts(const std::shared_ptr<UIKit::UIBarButtonItem>& barButtonItem) {
    if (!m_interactor) return;
    m_router->presentDraftFor(m_interactor->getComponent(), barButtonItem, strongSelf(),
                              m_interactor->getFormFieldDisplayNameDict());
}

bool FormPresenter::canFooterBeShown(int section) const {
    auto owner = m_dataSource->delegate();
    if (!owner || owner->viewMode() != FormViewMode::regular) return false;
    const auto& sections = m_dataSource->filteredViewModelLibrary().sections;
    const auto next = static_cast<std::size_t>(section) + 1;
    if (section < 0 || next >= sections.size()) return false;
    return !sections[next].fieldsInSection.empty() || sections[next].isFieldEnabled;
}

void FormPresenter::scrollToNearest(std::vector<ViewModelColumnPosition> positions) {
    // Fields by (section, row); whole sections after every field, in their
    // order. A strict weak ordering, unlike treating a section as equal to
    // everything.
    std::stable_sort(positions.begin(), positions.end(),
                     [](const ViewModelColumnPosition& a, const ViewModelColumnPosition& b) {
                         const auto* left = a.pointer.asField();
                         const auto* right = b.pointer.asField();
                         if (!left || !right) return left != nullptr && right == nullptr;
                         return std::pair(left->section, left->no) < std::pair(right->section, right->no);
                     });
    if (positions.empty()) return;
    auto screen = m_view.lock();
    if (!screen) return;
    const ViewModelColumnPosition first = positions.front();
    if (screen->viewMode() == FormViewMode::regular) {
        std::weak_ptr<FormViewProtocol> weak = screen;
        UIKit::UIView::animate(0.2, 0, {}, Base::weakCallback(weak, [first](FormViewProtocol& target) {
                                   target.scroll(first);
                               }));
        return;
    }
    if (first.pointer.asField()) screen->scroll(first);
}

}  // namespace plexora
