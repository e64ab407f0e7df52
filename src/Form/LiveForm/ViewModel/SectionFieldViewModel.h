#pragma once
// One section of a form's view-model library: its own record (the header),
// its field view models in form order and the same view models dealt into
// the section's columns by their column number.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Form/LiveForm/ViewModel/FieldViewModelProtocol.h"
#include "RIRavaRodidirov/Form/LinkNameMap.h"
#include "RIRavaRodidirov/Forward.h"

namespace plexora {

using FieldViewModels = std::vector<FieldViewModel>;
using FieldViewModelColumns = std::vector<FieldViewModels>;

// The link names of the view models a section was made with, in order, with
// a membership test. Never changed once made, so copies of a section share
// it. The names are read and indexed when first asked for, from the
// section's list as it was made: a long form's sections are cut at every
// open, and most are never searched by name. Read on the main thread only,
// as the view models are.
class LinkNameList {
public:
    using Source = std::shared_ptr<const std::vector<FieldViewModel>>;
    LinkNameList() = default;
    // The list is kept until the names are first asked for; it must not
    // change meanwhile (see `reads`).
    explicit LinkNameList(Source viewModels);
    std::size_t size() const { return m_store ? m_store->size : 0; }
    bool empty() const { return size() == 0; }
    std::size_t count(std::string_view name) const { return m_store ? built().count(name) : 0; }
    std::size_t count(const RIRavaRodidirov::HashedLinkName& name) const {
        return m_store ? built().count(name) : 0;
    }
    // Where the name first stood in the names given; none when absent.
    std::optional<std::size_t> placeOf(const RIRavaRodidirov::HashedLinkName& name) const {
        if (!m_store) return std::nullopt;
        const auto& set = built();
        const auto found = set.find(name);
        if (found == set.end()) return std::nullopt;
        return found->second;
    }
    bool sharesStorageWith(const LinkNameList& other) const { return m_store == other.m_store; }
    // Whether the names are still to be read from `list`.
    bool reads(const void* list) const { return m_store && m_store->pending.get() == list; }
    // Reads the names now, letting go of the list.
    void index() const {
        if (m_store) built();
    }

private:
    struct Store {
        Source pending;  // let go once the names are indexed
        RIRavaRodidirov::LinkNameMap<std::size_t> set;
        std::size_t size = 0;
    };
    const RIRavaRodidirov::LinkNameMap<std::size_t>& built() const;
    std::shared_ptr<Store> m_store;
};

class SectionFieldViewModel;

// A list a section keeps in step with its other members: read by anyone,
// written only through the section's operations. Copies of a section share
// the list until one of them writes it, so copying a section (the displayed
// library, the data source's record of what it showed) touches none of its
// view models.
template <typename T>
class SectionList {
public:
    using const_iterator = typename std::vector<T>::const_iterator;
    const_iterator begin() const { return items().begin(); }
    const_iterator end() const { return items().end(); }
    std::size_t size() const { return items().size(); }
    bool empty() const { return items().empty(); }
    const T& operator[](std::size_t index) const { return items()[index]; }
    const T& front() const { return items().front(); }
    const T& back() const { return items().back(); }
    const std::vector<T>& list() const { return items(); }
    operator const std::vector<T>&() const { return items(); }
    bool sharesStorageWith(const SectionList& other) const { return m_items == other.m_items; }

private:
    friend class SectionFieldViewModel;
    SectionList() = default;
    SectionList(const SectionList&) = default;
    SectionList(SectionList&&) = default;
    SectionList& operator=(const SectionList&) = default;
    SectionList& operator=(SectionList&&) = default;
    const std::vector<T>& items() const {
        static const std::vector<T> none;
        return m_items ? *m_items : none;
    }
    void assign(std::vector<T> items) { m_items = std::make_shared<std::vector<T>>(std::move(items)); }
    // The list to write in place, copied first while another section shares it.
    std::vector<T>& writable() {
        if (!m_items || m_items.use_count() > 1)
            m_items =
                m_items ? std::make_shared<std::vector<T>>(*m_items) : std::make_shared<std::vector<T>>();
        return *m_items;
    }
    std::shared_ptr<std::vector<T>> m_items;
};

// A section's fields dealt into its columns by their column number, dealt
// when first read: most sections of a long form are never shown in columns
// nor searched by column. The fields are dealt from the section's list as it
// was when the columns were last set up (the list is not written in place
// while held here). Copies of a section share the columns until one of them
// writes them. Read on the main thread only, as the view models are.
class SectionColumns {
public:
    using const_iterator = FieldViewModelColumns::const_iterator;
    const_iterator begin() const { return dealt().begin(); }
    const_iterator end() const { return dealt().end(); }
    std::size_t size() const { return dealt().size(); }
    bool empty() const { return dealt().empty(); }
    const FieldViewModels& operator[](std::size_t index) const { return dealt()[index]; }
    const FieldViewModels& front() const { return dealt().front(); }
    const FieldViewModels& back() const { return dealt().back(); }
    const FieldViewModelColumns& list() const { return dealt(); }
    operator const FieldViewModelColumns&() const { return dealt(); }
    bool sharesStorageWith(const SectionColumns& other) const { return m_state == other.m_state; }
    // Whether the fields are still to be dealt.
    bool isPending() const { return m_state && m_state->pending; }

private:
    friend class SectionFieldViewModel;
    struct State {
        LinkNameList::Source pending;  // let go once dealt
        std::size_t count = 0;
        FieldViewModelColumns columns;
        // Each field's row inside its column (-1 when in none), so that
        // storing one view model back does not deal the whole section again.
        std::vector<int> rowInColumn;
    };
    SectionColumns() = default;
    SectionColumns(const SectionColumns&) = default;
    SectionColumns(SectionColumns&&) = default;
    SectionColumns& operator=(const SectionColumns&) = default;
    SectionColumns& operator=(SectionColumns&&) = default;
    const State* state() const {
        if (m_state && m_state->pending) deal(*m_state);
        return m_state.get();
    }
    const FieldViewModelColumns& dealt() const {
        static const FieldViewModelColumns none;
        const State* dealtState = state();
        return dealtState ? dealtState->columns : none;
    }
    const std::vector<int>& rows() const {
        static const std::vector<int> none;
        const State* dealtState = state();
        return dealtState ? dealtState->rowInColumn : none;
    }
    static void deal(State& state);
    // To be dealt from the list when first read.
    void setUp(LinkNameList::Source fields, int numberOfColumns);
    // The columns to write in place: dealt, and copied first while another
    // section shares them.
    State& writable();
    std::shared_ptr<State> m_state;
};

class SectionFieldViewModel final : public ClonableViewModel<SectionFieldViewModel> {
public:
    // An untitled section (fields before the first section, a form without sections).
    SectionFieldViewModel(std::string linkName, FieldViewModels viewModels);
    // A titled section from a core section field.
    SectionFieldViewModel(const RIRavaRodidirov::SectionField& field, FieldViewModels viewModels);

    // Written only through setFieldsInSection and setFieldViewModel, so that
    // `columns` always follows.
    SectionList<FieldViewModel> fieldsInSection;
    SectionColumns columns;
    int numberOfColumns = 1;
    LinkNameList fieldLinkNames;
    bool isFieldEnabled = false;
    bool isHidden = false;
    bool hasOnlySubForm = false;

    void setFieldsInSection(FieldViewModels viewModels);
    // The list of fieldsInSection as it is now, shared: never written in
    // place while another holds it.
    LinkNameList::Source sharedFields() const { return fieldsInSection.m_items; }
    // Stores one view model back at its place and moves it in its column;
    // false (nothing changes) for an index out of range.
    bool setFieldViewModel(std::size_t index, FieldViewModel viewModel);
    // Deals the columns again, as after a change of numberOfColumns.
    void rebuildColumns();
    // The row of fieldsInSection[index] inside its column; -1 when in none.
    int rowInColumn(std::size_t index) const {
        const auto& rows = columns.rows();
        return index < rows.size() ? rows[index] : -1;
    }
    // The same record holding the very same view models (not equal copies):
    // what a section is when nothing has changed it since it was copied.
    bool sharesContentWith(const SectionFieldViewModel& other) const;
    // The same record, names and places in the columns, whatever view models
    // it holds.
    bool sharesRecordWith(const SectionFieldViewModel& other) const;

    // 1 for no view models, else the greatest zero-based column plus 1.
    static int numberOfColumnsFor(const FieldViewModels& viewModels);
    // Column c holds, in order, the view models whose column is c; a view
    // model outside 0..n-1 is in no column. n below 1 gives no columns.
    static FieldViewModelColumns generateColumns(const FieldViewModels& viewModels, int numberOfColumns);
    // The time "ddMMyyyyHHmmssSSSS", a random number below 999999 and "_LinkName".
    static std::string generateLinkName();
    // Copies with the section's column count set in every record.
    static FieldViewModels modifying(FieldViewModels viewModels, int numberOfColumnsInSection);

    // The header's estimate: 45 in the regular layout, 35 in the compact one.
    double estimatedHeight(FormViewMode mode) const override;
    std::optional<std::string> displayText(const RIRavaRodidirov::FieldValueDictionary&, const std::string&,
                                           const std::string&) const override {
        return std::nullopt;
    }

private:
    void setUp(FieldViewModels viewModels);
};

// The view models that are not hidden, in order, composite ones without
// their hidden sub-fields.
FieldViewModels filtered(const FieldViewModels& viewModels);
// The view model as the displayed library holds it: a composite without its
// hidden sub-fields, any other view model unchanged.
FieldViewModel filtered(FieldViewModel viewModel);

}  // namespace plexora
