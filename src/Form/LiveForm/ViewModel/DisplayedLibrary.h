#pragma once
// Keeps a form's displayed library in step with its complete library. Both
// are written only through TrackedLibrary, which notes each section and field
// it writes, so a refresh visits what was written since the last one and
// nothing else: a small change costs little however long the form is. Each
// shown section is a function of its complete section alone; a section shown
// or hidden remakes all.

#include <cstdint>
#include <optional>
#include <vector>

#include "Form/LiveForm/ViewModel/FormViewModelLibrary.h"

namespace plexora {

class DisplayedLibrary;

// A library that notes what is written into it.
class TrackedLibrary {
public:
    TrackedLibrary() = default;
    explicit TrackedLibrary(FormUIMode mode) : m_library(mode) {}

    const FormViewModelLibrary& library() const { return m_library; }
    const std::vector<SectionFieldViewModel>& sections() const { return m_library.sections; }
    const FieldViewModel* viewModel(const ViewModelPosition& position) const {
        return m_library.viewModel(position);
    }

    // A section to change in place, record and fields: noted as written whole.
    SectionFieldViewModel& section(std::size_t index);
    // As FormViewModelLibrary::setViewModel; the field is noted when stored.
    bool setViewModel(const ViewModelPosition& position, FieldViewModel viewModel);
    void setFooter(FormFooterViewModel footer);
    // Replaced whole: everything counts as written.
    void assign(FormViewModelLibrary library);

private:
    friend class DisplayedLibrary;
    enum class Written : std::uint8_t { no, fields, whole };
    void note(std::size_t section, Written how);
    void forget();

    FormViewModelLibrary m_library;
    std::vector<Written> m_written;  // by section
    std::vector<std::size_t> m_writtenSections;
    std::vector<ViewModelPosition::Field> m_writtenFields;
    bool m_footerWritten = false;
    bool m_allWritten = false;
};

class DisplayedLibrary {
public:
    // Makes `shown` anew from `complete`.
    // Both libraries forget what they noted.
    void remake(TrackedLibrary& complete, TrackedLibrary& shown);
    // The same with `made`, the displayed library of `complete` made already,
    // and when given, where each complete section's fields are shown in it
    // (ViewModelConstructor::BaseLibrary::shownRows), so no field is read again.
    void remake(TrackedLibrary& complete, FormViewModelLibrary made, TrackedLibrary& shown,
                std::vector<std::vector<int>> shownRows = {});
    // Brings `shown` up to date with what was written into either library
    // since the last refresh, and forgets what both noted.
    void refresh(TrackedLibrary& complete, TrackedLibrary& shown);

private:
    // Where one complete section's fields are shown.
    struct Placed {
        int shownAt = -1;  // its shown section; -1 while hidden
        // Each field's row in the shown section, -1 when hidden; empty when
        // every field is shown in order.
        std::vector<int> rows;
        int row(std::size_t field) const { return rows.empty() ? static_cast<int>(field) : rows[field]; }
    };
    void place(std::size_t section, std::size_t at, const SectionFieldViewModel& complete,
               const SectionFieldViewModel& shown);
    void place(std::size_t section, std::size_t at, std::vector<int> rows);
    void remakeSection(std::size_t section, const TrackedLibrary& complete, TrackedLibrary& shown);
    // The complete field a shown field was made from.
    std::optional<ViewModelPosition::Field> completeField(const ViewModelPosition::Field& shown) const;

    std::vector<Placed> m_placed;           // by complete section
    std::vector<std::size_t> m_completeOf;  // by shown section
};

}  // namespace plexora
