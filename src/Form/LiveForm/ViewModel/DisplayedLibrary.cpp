/*
 * TrackedLibrary turns writes into notes: a level for each section, a list of the sections touched
 * and a list of fields. DisplayedLibrary keeps a map in both directions, from complete section to
 * shown section and rows and back, built by a full remake and patched section by section. A
 * refresh reads the notes of both libraries against that map, goes from whole sections to single
 * fields, and clears the notes last. When the map's sizes don't match the libraries, it falls back
 * to the full remake.
 */
#include "Form/LiveForm/ViewModel/DisplayedLibrary.h"

#include <algorithm>

#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"

namespace plexora {

// Noted when the reference is handed out, since later writes through it can't be seen. Change the
// section before the next refresh, or the change goes unnoticed.
SectionFieldViewModel& TrackedLibrary::section(std::size_t index) {
    note(index, Written::whole);
    return m_library.sections[index];
}

bool TrackedLibrary::setViewModel(const ViewModelPosition& position, FieldViewModel viewModel) {
    if (!m_library.setViewModel(position, std::move(viewModel))) return false;
    // A refused write has returned above without a note; the position is read as a field only
    // after a store.
    const ViewModelPosition::Field& field = *position.asField();
    note(static_cast<std::size_t>(field.section), Written::fields);
    if (!m_allWritten) m_writtenFields.push_back(field);
    return true;
}

void TrackedLibrary::setFooter(FormFooterViewModel footer) {
    m_library.footerView = std::move(footer);
    m_footerWritten = true;
}

void TrackedLibrary::assign(FormViewModelLibrary library) {
    m_library = std::move(library);
    forget();
    // Raised after forget(), which clears this flag; in the other order the next refresh would
    // miss that the library was replaced.
    m_allWritten = true;
}

void TrackedLibrary::note(std::size_t section, Written how) {
    if (m_allWritten) return;
    if (m_written.size() != m_library.sections.size()) {
        // Only a whole new library changes the number of sections; be safe.
        m_allWritten = true;
        return;
    }
    Written& written = m_written[section];
    // A section is listed on its first write only, and its level only rises until forgotten:
    // fields then whole gives whole, whole then fields stays whole.
    if (written == Written::no) m_writtenSections.push_back(section);
    written = std::max(written, how);
}

void TrackedLibrary::forget() {
    // The levels get their size here, so they fit the library only after a forget. With the number
    // of sections unchanged, just the touched ones are reset.
    if (m_written.size() != m_library.sections.size())
        m_written.assign(m_library.sections.size(), Written::no);
    else
        for (std::size_t s : m_writtenSections) m_written[s] = Written::no;
    m_writtenSections.clear();
    m_writtenFields.clear();
    m_footerWritten = false;
    m_allWritten = false;
}

void DisplayedLibrary::remake(TrackedLibrary& complete, TrackedLibrary& shown) {
    remake(complete, ViewModelConstructor::filteredViewModel(complete.library()), shown);
}

void DisplayedLibrary::remake(TrackedLibrary& complete, FormViewModelLibrary made, TrackedLibrary& shown,
                              std::vector<std::vector<int>> shownRows) {
    shown.m_library = std::move(made);
    complete.forget();
    shown.forget();
    const auto& sections = complete.sections();
    // The given rows count only with one entry for each complete section; otherwise they are
    // worked out from the fields.
    const bool rowsGiven = shownRows.size() == sections.size();
    m_placed.assign(sections.size(), Placed{});
    m_completeOf.clear();
    m_completeOf.reserve(shown.sections().size());
    for (std::size_t s = 0; s < sections.size(); ++s) {
        if (sections[s].isHidden) continue;
        const std::size_t at = m_completeOf.size();
        // Sections that aren't hidden are numbered in order: with the second of three hidden,
        // m_completeOf becomes {0, 2}.
        m_completeOf.push_back(s);
        if (at >= shown.sections().size()) continue;
        if (rowsGiven)
            place(s, at, std::move(shownRows[s]));
        else
            place(s, at, sections[s], shown.sections()[at]);
    }
}

void DisplayedLibrary::place(std::size_t section, std::size_t at, std::vector<int> rows) {
    Placed& placed = m_placed[section];
    placed.shownAt = static_cast<int>(at);
    placed.rows = std::move(rows);
}

void DisplayedLibrary::place(std::size_t section, std::size_t at, const SectionFieldViewModel& complete,
                             const SectionFieldViewModel& shown) {
    Placed& placed = m_placed[section];
    placed.shownAt = static_cast<int>(at);
    placed.rows.clear();
    // Shown as they stand: the very same list.
    if (shown.fieldsInSection.sharesStorageWith(complete.fieldsInSection)) return;
    placed.rows.reserve(complete.fieldsInSection.size());
    int row = 0;
    // Fields that are shown, hidden, shown give the rows {0, -1, 1}; a view model that tests false
    // counts as hidden.
    for (const auto& vm : complete.fieldsInSection) placed.rows.push_back(vm && !vm.isHidden() ? row++ : -1);
}

void DisplayedLibrary::remakeSection(std::size_t section, const TrackedLibrary& complete,
                                     TrackedLibrary& shown) {
    const SectionFieldViewModel& from = complete.sections()[section];
    const auto at = static_cast<std::size_t>(m_placed[section].shownAt);
    // Written straight into the stored library, past section(), so no note is added while a
    // refresh walks the lists of notes.
    SectionFieldViewModel& made = shown.m_library.sections[at];
    auto shownForm = ViewModelConstructor::shownSection(from);
    made = shownForm ? std::move(*shownForm) : from;
    place(section, at, from, made);
}

std::optional<ViewModelPosition::Field> DisplayedLibrary::completeField(
    const ViewModelPosition::Field& shown) const {
    if (shown.section < 0 || static_cast<std::size_t>(shown.section) >= m_completeOf.size())
        return std::nullopt;
    const std::size_t section = m_completeOf[static_cast<std::size_t>(shown.section)];
    const Placed& placed = m_placed[section];
    if (placed.rows.empty()) return ViewModelPosition::Field{static_cast<int>(section), shown.no};
    // With the rows {0, -1, 1}, shown row 1 leads back to field 2; a row that isn't in the table
    // gives none.
    auto found = std::find(placed.rows.begin(), placed.rows.end(), shown.no);
    if (found == placed.rows.end()) return std::nullopt;
    return ViewModelPosition::Field{static_cast<int>(section), static_cast<int>(found - placed.rows.begin())};
}

void DisplayedLibrary::refresh(TrackedLibrary& complete, TrackedLibrary& shown) {
    const auto& sections = complete.sections();
    if (complete.m_allWritten || shown.m_allWritten || m_placed.size() != sections.size() ||
        m_completeOf.size() != shown.sections().size())
        return remake(complete, shown);
    // Sections written whole are made again, as are shown sections written
    // whole; one that was shown or hidden remakes all.
    std::vector<std::size_t> remade;
    const auto remakeOnce = [&](std::size_t s) {
        if (m_placed[s].shownAt < 0 || std::find(remade.begin(), remade.end(), s) != remade.end()) return;
        remakeSection(s, complete, shown);
        remade.push_back(s);
    };
    // Checked for each whole section before one is remade: a changed hidden state shifts the
    // numbers of the shown sections after it, which remaking a single section can't follow.
    for (std::size_t s : complete.m_writtenSections)
        if (complete.m_written[s] == TrackedLibrary::Written::whole &&
            sections[s].isHidden != (m_placed[s].shownAt < 0))
            return remake(complete, shown);
    for (std::size_t s : complete.m_writtenSections)
        if (complete.m_written[s] == TrackedLibrary::Written::whole) remakeOnce(s);
    // These indices count shown sections, so they go through m_completeOf before the complete
    // section is remade.
    for (std::size_t s : shown.m_writtenSections)
        if (shown.m_written[s] == TrackedLibrary::Written::whole) remakeOnce(m_completeOf[s]);
    // A field written in place keeps its row unless it was shown or hidden.
    const auto refreshField = [&](const ViewModelPosition::Field& field) {
        const auto s = static_cast<std::size_t>(field.section);
        const Placed& placed = m_placed[s];
        if (placed.shownAt < 0 || std::find(remade.begin(), remade.end(), s) != remade.end()) return;
        const auto& fields = sections[s].fieldsInSection;
        const auto no = static_cast<std::size_t>(field.no);
        if (no >= fields.size()) return remakeOnce(s);
        const FieldViewModel& vm = fields[no];
        const int row = placed.row(no);
        // A change between shown and hidden moves the rows after the field, so its section is made
        // again. A field that stays shown is replaced at its row, and one that stays hidden needs
        // nothing.
        if ((row >= 0) != (vm && !vm.isHidden())) return remakeOnce(s);
        if (row >= 0)
            shown.m_library.sections[static_cast<std::size_t>(placed.shownAt)].setFieldViewModel(
                static_cast<std::size_t>(row), filtered(vm));
    };
    for (const auto& field : complete.m_writtenFields) refreshField(field);
    // What was written into the shown library itself is made again from the
    // complete library's fields.
    for (const auto& field : shown.m_writtenFields) {
        if (auto from = completeField(field))
            refreshField(*from);
        else if (static_cast<std::size_t>(field.section) < m_completeOf.size())
            remakeOnce(m_completeOf[static_cast<std::size_t>(field.section)]);
    }
    if (complete.m_footerWritten || shown.m_footerWritten)
        shown.m_library.footerView = ViewModelConstructor::shownFooter(complete.library().footerView);
    complete.forget();
    shown.forget();
}

}  // namespace plexora
