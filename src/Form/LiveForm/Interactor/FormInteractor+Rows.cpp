// Sub-form rows changed on the engine's form after the screen changed them:
// bulk deletion (recorded as deleted, so no change set brings a row back),
// adding, updating and moving a row. No workflow runs and nothing reports.

#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/CoreAnswers.h"

#include "RIRavaRodidirov/Form/SubFormField.h"

#include <unordered_set>

namespace plexora {

using namespace RIRavaRodidirov;

namespace {

// Changes a copy of the named sub-form and writes it back once; nothing
// happens without a form or a sub-form of that name.
template <class Change>
void changeSubForm(std::optional<Form>& form, const std::string& subFormLinkName, Change change) {
    if (!form) return;
    const auto field = form->getField(subFormLinkName);
    const auto* subForm = dynamic_cast<const SubFormField*>(field.get());
    if (!subForm) return;
    auto copy = mutableCopy(*subForm);
    change(*copy);
    form->setField(copy);
}

}  // namespace

void FormInteractor::subFormDeleteRows(const std::vector<int>& rowNo, const std::string& subFormLinkName) {
    std::vector<std::string> removed;
    writeForm([&](std::optional<Form>& form) {
        changeSubForm(form, subFormLinkName, [&](SubFormField& rows) {
            // One pass, whatever the order the rows were chosen in.
            std::vector<bool> chosen(rows.getEntriesCount(), false);
            for (int row : rowNo)
                if (row >= 0 && static_cast<std::size_t>(row) < chosen.size()) chosen[row] = true;
            removed = keepRows(rows, [&](std::size_t row, const SubFormEntry&) { return !chosen[row]; });
        });
    });
    for (auto& entryId : removed) subFormDeletedEntries[std::move(entryId)] = "";
}

void FormInteractor::subFormDeleteEntries(const std::vector<std::string>& entryIds,
                                          const std::string& subFormLinkName) {
    const std::unordered_set<std::string> chosen(entryIds.begin(), entryIds.end());
    std::vector<std::string> removed;
    writeForm([&](std::optional<Form>& form) {
        changeSubForm(form, subFormLinkName, [&](SubFormField& rows) {
            removed = keepRows(rows, [&](std::size_t, const SubFormEntry& entry) {
                return !chosen.contains(entry.entryId);
            });
        });
    });
    for (auto& entryId : removed) subFormDeletedEntries[std::move(entryId)] = "";
}

void FormInteractor::subFormAddEntry(const SubFormEntry& entry, const std::string& subFormLinkName) {
    writeForm([&](std::optional<Form>& form) {
        changeSubForm(form, subFormLinkName, [&](SubFormField& rows) { rows.appendEntry(entry); });
    });
}

void FormInteractor::subFormUpdateEntry(const SubFormEntry& entry, const std::string& subFormLinkName) {
    writeForm([&](std::optional<Form>& form) {
        changeSubForm(form, subFormLinkName, [&](SubFormField& rows) {
            // An edit of a row that is gone does not bring it back.
            if (rows.getEntry(entry.entryId)) rows.appendEntry(entry);
        });
    });
}

void FormInteractor::swapEntries(int from, int to, const std::string& subFormLinkName) {
    if (from < 0 || to < 0) return;
    writeForm([&](std::optional<Form>& form) {
        changeSubForm(form, subFormLinkName, [&](SubFormField& rows) {
            rows.moveEntry(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
        });
    });
}

}  // namespace plexora
