#pragma once
// A form screen's content: its sections of field view models and its footer,
// with the index from each field's and section's link name to its position.

#include <memory>
#include <vector>

#include "Form/LiveForm/ViewModel/FormFooterViewModel.h"
#include "Form/LiveForm/ViewModel/FormViewModelPointers.h"
#include "Form/LiveForm/ViewModel/SectionFieldViewModel.h"
#include "RIRavaRodidirov/Form/LinkNameMap.h"

namespace plexora {

class SubFormViewModel;

using LinkNameIndex = RIRavaRodidirov::LinkNameMap<ViewModelPosition>;

// A base library's link-name index, read from its sections' lists when it
// is first looked up: a long form's index was made at every open, and most
// opens look up a few names or none. Each section's list is held as it was
// cut (a section copies a list another holds before writing it), so the
// index is the one the pass would have made. Copies share the index, made
// once for all of them. Read on the main thread only, as the view models are.
class DeferredLinkNameIndex {
public:
    DeferredLinkNameIndex() = default;
    // An index made already.
    DeferredLinkNameIndex(LinkNameIndex index) : m_state(std::make_shared<State>()) {
        m_state->index = std::move(index);
    }
    // The next section in library order: its own record's name first, when
    // it has an entry, then its fields' names. A later entry for a name
    // wins; the name keeps its first place.
    void addSection(std::shared_ptr<const RIRavaRodidirov::SectionField> named, LinkNameList::Source fields);

    const LinkNameIndex& built() const {
        static const LinkNameIndex none;
        if (!m_state) return none;
        if (!m_state->sections.empty()) build();
        return m_state->index;
    }
    operator const LinkNameIndex&() const { return built(); }
    LinkNameIndex::const_iterator find(std::string_view name) const { return built().find(name); }
    LinkNameIndex::const_iterator begin() const { return built().begin(); }
    LinkNameIndex::const_iterator end() const { return built().end(); }
    std::size_t size() const { return built().size(); }
    bool empty() const { return built().empty(); }
    std::size_t count(std::string_view name) const { return built().count(name); }
    const ViewModelPosition& at(std::string_view name) const { return built().at(name); }
    // Whether the names are still to be read.
    bool isPending() const { return m_state && !m_state->sections.empty(); }

private:
    struct Section {
        std::shared_ptr<const RIRavaRodidirov::SectionField> named;
        LinkNameList::Source fields;
    };
    struct State {
        std::vector<Section> sections;  // let go once the names are indexed
        LinkNameIndex index;
    };
    void build() const;
    std::shared_ptr<State> m_state;
};

struct FormViewModelLibrary {
    std::vector<SectionFieldViewModel> sections;
    FormFooterViewModel footerView;

    FormViewModelLibrary() = default;
    explicit FormViewModelLibrary(FormUIMode mode) : footerView(mode) {}
    FormViewModelLibrary(std::vector<SectionFieldViewModel> sections, FormFooterViewModel footer)
        : sections(std::move(sections)), footerView(std::move(footer)) {}

    // Headers and fields summed; 44 when that is not above 0.
    double estimatedHeight(FormViewMode mode) const;

    // The view model at a field position; null when the position is a
    // section or lies outside the library.
    const FieldViewModel* viewModel(const ViewModelPosition& position) const;
    // Stores a view model at a field position; false (nothing changes) when
    // the position is a section or lies outside the library.
    bool setViewModel(const ViewModelPosition& position, FieldViewModel viewModel);

    // A row's library locked when the sub-form is disabled or read-only:
    // every field disabled and no footer buttons; otherwise unchanged.
    FormViewModelLibrary update(const SubFormViewModel& subFormViewModel) const;
};

}  // namespace plexora
