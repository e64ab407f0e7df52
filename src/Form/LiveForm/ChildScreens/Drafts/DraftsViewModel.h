#pragma once
// The rows of the drafts listing and what the user does in it: saved values
// become readable text under the fields' display names, applying a draft
// asks first when it would override edits, and deleting reloads the list.

#include "Form/LiveForm/ChildScreens/Drafts/DraftsProtocols.h"

#include "RIRavaRodidirov/Forward.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace plexora {

class DraftsViewModel final : public DraftsViewModelProtocol,
                              public std::enable_shared_from_this<DraftsViewModel> {
public:
    explicit DraftsViewModel(std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> form);
    ~DraftsViewModel() override;

    std::weak_ptr<DraftViewModelInteractorProtocol> interactorRef;
    std::weak_ptr<DraftsListingViewProtocol> view;
    std::optional<std::unordered_map<std::string, std::string>> fieldNameDict;
    // The fields whose values are HTML, read as text; every other value is
    // shown as typed. A row's field is named "<sub-form>.<field>".
    std::unordered_set<std::string> htmlFieldNames;

    const std::vector<RIRavaRodidirov::SingleDraftInPreview>& displayModel() const override {
        return m_displayModel;
    }
    std::shared_ptr<DraftViewModelInteractorProtocol> interactor() const override {
        return interactorRef.lock();
    }
    const std::shared_ptr<const RIRavaRodidirov::ComponentProtocol>& form() const { return m_form; }

    void viewDidLoad() override;
    void draftSelected(int draftId) override;
    void deleteDraft(int draftId) override;
    void showDeleteDraftLoading() override;
    bool shouldShowActionSheetWhileOverridingDraft() const override;

    // A row as the card shows it.
    RIRavaRodidirov::SingleDraftInPreview readable(const RIRavaRodidirov::SingleDraftInPreview& draft) const;
    // The text of a saved value that may be HTML, read with no network access.
    static std::string plainText(const std::string& value);
    // A row value's name, "<sub-form>.<row>.<field>", as "<sub-form>.<field>".
    static std::string rowFieldName(const std::string& linkName);
    // A saved list value ("[\"a\",\"b\"]") as its strings; none for other text.
    static std::optional<std::vector<std::string>> listValue(const std::string& value);

private:
    void tellWhatTheStoreHolds(int draftId, const std::string& mayBeMade);
    std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> m_form;
    std::vector<RIRavaRodidirov::SingleDraftInPreview> m_displayModel;
    // Drafts whose delete was told made.
    std::set<int> m_toldDeleted;
};

}  // namespace plexora
