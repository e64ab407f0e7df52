#include "Form/LiveForm/ChildScreens/Drafts/DraftsViewModel.h"

#include "PluginController/Views/ErrorHandlingProtocol.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/JSONReading.h"

#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"

#include <algorithm>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>
#include <nlohmann/json.hpp>

namespace plexora {

DraftPreviewCellDelegate::~DraftPreviewCellDelegate() = default;
DraftsListingViewProtocol::~DraftsListingViewProtocol() = default;
DraftViewModelInteractorProtocol::~DraftViewModelInteractorProtocol() = default;
DraftsViewModelProtocol::~DraftsViewModelProtocol() = default;

DraftsViewModel::DraftsViewModel(std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> form)
    : m_form(std::move(form)) {}

DraftsViewModel::~DraftsViewModel() = default;

std::string DraftsViewModel::plainText(const std::string& value) {
    if (value.empty()) return value;
    // Saved values are user data: the parser fetches nothing and keeps quiet.
    htmlDocPtr document = htmlReadMemory(value.data(), static_cast<int>(value.size()), nullptr, "UTF-8",
                                         HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    if (!document) return value;
    std::string text;
    if (xmlNodePtr root = xmlDocGetRootElement(document)) {
        if (xmlChar* content = xmlNodeGetContent(root)) {
            text = reinterpret_cast<const char*>(content);
            xmlFree(content);
        }
    }
    xmlFreeDoc(document);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

std::optional<std::vector<std::string>> DraftsViewModel::listValue(const std::string& value) {
    const auto json = nlohmann::json::parse(value, nullptr, false);
    if (!json.is_array()) return std::nullopt;
    std::vector<std::string> items;
    for (const auto& item : json) {
        if (!item.is_string()) return std::nullopt;
        items.push_back(RIRavaRodidirov::jsonreading::textValue(item, "draft value"));
    }
    return items;
}

// "<sub-form>.<row>.<field>" names its row's field "<sub-form>.<field>";
// any other name stays.
std::string DraftsViewModel::rowFieldName(const std::string& linkName) {
    const auto first = linkName.find('.');
    const auto second = first == std::string::npos ? first : linkName.find('.', first + 1);
    if (second == std::string::npos || second == first + 1) return linkName;
    for (auto at = first + 1; at < second; ++at)
        if (linkName[at] < '0' || linkName[at] > '9') return linkName;
    return linkName.substr(0, first) + linkName.substr(second);
}

RIRavaRodidirov::SingleDraftInPreview DraftsViewModel::readable(
    const RIRavaRodidirov::SingleDraftInPreview& draft) const {
    RIRavaRodidirov::SingleDraftInPreview row{draft.draftId, draft.modifiedDate, {}};
    for (const auto& entry : draft.content) {
        if (entry.size() != 1) {
            row.content.emplace_back();
            continue;
        }
        const auto& [linkName, value] = *entry.begin();
        const std::string field = rowFieldName(linkName);
        const bool isHtml = htmlFieldNames.count(linkName) > 0 || htmlFieldNames.count(field) > 0;
        const std::string text = isHtml ? plainText(value) : value;
        auto displayName = fieldNameDict && !fieldNameDict->empty() ? fieldNameDict->find(linkName)
                                                                    : decltype(fieldNameDict->end()){};
        if (fieldNameDict && !fieldNameDict->empty() && displayName == fieldNameDict->end())
            displayName = fieldNameDict->find(field);
        if (fieldNameDict && !fieldNameDict->empty() && displayName != fieldNameDict->end()) {
            std::string shown = text;
            if (auto items = text.empty() ? std::nullopt : listValue(text)) {
                shown.clear();
                for (const auto& item : *items) shown += (shown.empty() ? "" : ", ") + item;
            }
            row.content.push_back({{displayName->second, shown}});
        } else {
            row.content.push_back({{linkName, text}});
        }
    }
    return row;
}

void DraftsViewModel::viewDidLoad() {
    if (auto screen = view.lock()) screen->showContentLoader();
    auto manager = interactorRef.lock();
    if (!manager) return;
    std::weak_ptr<DraftsViewModel> weak = weak_from_this();
    std::weak_ptr<DraftsListingViewProtocol> weakScreen = view;
    manager->fetchAllSavedDrafts(
        [weak, weakScreen](RIRavaRodidirov::Result<RIRavaRodidirov::DraftPreview> result) {
            auto screen = weakScreen.lock();
            if (screen) screen->hideContentLoader();
            if (!result) {
                if (screen) screen->showDraftsLoadingError(result.error());
                return;
            }
            auto self = weak.lock();
            if (!self) return;
            self->m_displayModel.clear();
            for (const auto& draft : result->drafts) self->m_displayModel.push_back(self->readable(draft));
            if (auto current = self->view.lock()) current->loadDraftPreviews();
        });
}

void DraftsViewModel::draftSelected(int draftId) {
    auto screen = view.lock();
    if (!screen) return;
    screen->showActionSheetForDraftOverridingConfirmation([self = shared_from_this(), draftId] {
        if (auto manager = self->interactorRef.lock()) manager->selectDraft(draftId);
        std::weak_ptr<DraftsListingViewProtocol> weakScreen = self->view;
        Dispatch::DispatchQueue::main().asyncAfter(
            0.1, Base::weakCallback(weakScreen,
                                    [](DraftsListingViewProtocol& current) { current.closeButtonAction(); }));
    });
}

void DraftsViewModel::deleteDraft(int draftId) {
    auto manager = interactorRef.lock();
    if (!manager) return;
    std::weak_ptr<DraftsViewModel> weak = weak_from_this();
    manager->deleteDraft(
        draftId,
        [weak, draftId](RIRavaRodidirov::Result<RIRavaRodidirov::SingleDraftDeletionResponse> result) {
            auto self = weak.lock();
            auto screen = self ? self->view.lock() : nullptr;
            if (!screen) return;
            screen->hideActionLoader(true);
            // Refused, nothing was deleted: the draft stays listed to be tried again.
            if (!result && RIRavaRodidirov::callguard::saysWhatHappened(result.error())) {
                screen->toastAlertForDraft(failureText(result.error()), true, 4.0, true);
                return;
            }
            if (result && result->draftId == draftId) {
                screen->reloadDrafts();
                // A late answer of a delete the store already showed made says nothing more.
                if (self->m_toldDeleted.insert(draftId).second)
                    screen->toastAlertForDraft(KQLocalizedString("draft.savedDraftDeleted"), true, 2.0,
                                               false);
                return;
            }
            // No answer in time, one that could not be read, or one that names
            // no draft: the store says whether the draft is gone.
            self->tellWhatTheStoreHolds(draftId, result ? KQLocalizedString("commonerror.unreadable.edit")
                                                        : mayBeMadeText(result.error()));
        });
}

// A draft the store no longer holds is told deleted; one it holds, or a
// store that cannot be read, is told as a delete that may yet be made, and
// the listing reads the drafts again (a late answer reads them once more).
void DraftsViewModel::tellWhatTheStoreHolds(int draftId, const std::string& mayBeMade) {
    auto manager = interactorRef.lock();
    if (!manager) return;
    std::weak_ptr<DraftsViewModel> weak = weak_from_this();
    manager->fetchAllSavedDrafts([weak, draftId,
                                  mayBeMade](RIRavaRodidirov::Result<RIRavaRodidirov::DraftPreview> stored) {
        auto self = weak.lock();
        auto screen = self ? self->view.lock() : nullptr;
        if (!screen) return;
        const bool held = !stored || std::any_of(stored->drafts.begin(), stored->drafts.end(),
                                                 [&](const auto& draft) { return draft.draftId == draftId; });
        screen->reloadDrafts();
        if (held) return screen->toastAlertForDraft(mayBeMade, true, 4.0, false);
        self->m_toldDeleted.insert(draftId);
        screen->toastAlertForDraft(KQLocalizedString("draft.savedDraftDeleted"), true, 2.0, false);
    });
}

void DraftsViewModel::showDeleteDraftLoading() {
    if (auto screen = view.lock()) screen->showActionLoader(KQLocalizedString("ui.label.deletedraft"));
}

bool DraftsViewModel::shouldShowActionSheetWhileOverridingDraft() const {
    auto manager = interactorRef.lock();
    return manager && manager->isAppliedDraftModified();
}

}  // namespace plexora
