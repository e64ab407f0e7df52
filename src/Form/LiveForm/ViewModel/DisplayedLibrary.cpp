#include "Form/LiveForm/ViewModel/DisplayedLibrary.h"

#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"

namespace plexora {
namespace {

// Whether the view model at a place of `before` was shown: told by the shown
// list's next entry being the very same view model without reading it, else
// by its flag (a hidden one, or a composite whose filtering copied it).
bool wasShown(const FieldViewModel& before, const FieldViewModels& shownBefore, std::size_t shownAt) {
    if (shownAt < shownBefore.size() && before.sharesStorageWith(shownBefore[shownAt])) return true;
    return before && !before->fieldBase.isHidden;
}

// A changed section's shown view models: a view model that is the very one
// the section held when it was last filtered gives what it gave then, so
// only the changed ones are filtered again (a composite's filtering copies it).
FieldViewModels refilteredFields(const FieldViewModels& now, const FieldViewModels& before,
                                 const FieldViewModels& shownBefore) {
    FieldViewModels kept;
    kept.reserve(now.size());
    const bool aligned = now.size() == before.size();
    std::size_t shownAt = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const bool unchanged = aligned && now[i].sharesStorageWith(before[i]);
        const bool showing = aligned && wasShown(before[i], shownBefore, shownAt);
        const FieldViewModel* earlier = nullptr;
        if (showing) {
            if (unchanged && shownAt < shownBefore.size()) earlier = &shownBefore[shownAt];
            ++shownAt;
        }
        if (earlier) {
            kept.push_back(*earlier);
            continue;
        }
        // Hidden before and the very same now: hidden still.
        if (unchanged && !showing) continue;
        if (!now[i] || now[i]->fieldBase.isHidden) continue;
        kept.push_back(filtered(now[i]));
    }
    return kept;
}

// A section whose record is as it was and whose changed view models are
// neither hidden nor shown anew: each changed one is stored at its place in
// the shown section, which keeps its columns. False, changing nothing, for
// any other change.
bool storeChangedInPlace(const FieldViewModels& now, const FieldViewModels& before,
                         SectionFieldViewModel& shown) {
    if (now.size() != before.size()) return false;
    const FieldViewModels& shownBefore = shown.fieldsInSection;
    std::vector<std::pair<std::size_t, std::size_t>> changed;  // (place in now, place in shown)
    std::size_t shownAt = 0;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const bool showing = wasShown(before[i], shownBefore, shownAt);
        if (!now[i].sharesStorageWith(before[i])) {
            if (!now[i] || !before[i] || now[i]->fieldBase.isHidden != before[i]->fieldBase.isHidden)
                return false;
            if (showing) changed.emplace_back(i, shownAt);
        }
        if (showing) ++shownAt;
    }
    if (shownAt != shownBefore.size()) return false;
    for (const auto& [from, to] : changed) shown.setFieldViewModel(to, filtered(now[from]));
    return true;
}

}  // namespace

void DisplayedLibrary::remake(const FormViewModelLibrary& complete, FormViewModelLibrary& shown) {
    remake(complete, ViewModelConstructor::filteredViewModel(complete), shown);
}

void DisplayedLibrary::remake(const FormViewModelLibrary& complete, FormViewModelLibrary made,
                              FormViewModelLibrary& shown) {
    shown = std::move(made);
    m_made.clear();
    m_made.reserve(complete.sections.size());
    std::size_t at = 0;
    for (const auto& section : complete.sections) {
        if (section.isHidden) {
            m_made.push_back(Made{section, std::nullopt, 0});
            continue;
        }
        m_made.push_back(Made{section, shown.sections[at], at});
        ++at;
    }
}

void DisplayedLibrary::refresh(const FormViewModelLibrary& complete, FormViewModelLibrary& shown) {
    if (m_made.size() != complete.sections.size()) return remake(complete, shown);
    std::size_t shownCount = 0;
    for (const auto& made : m_made) shownCount += made.shown ? 1 : 0;
    if (shownCount != shown.sections.size()) return remake(complete, shown);
    for (std::size_t i = 0; i < m_made.size(); ++i) {
        const SectionFieldViewModel& section = complete.sections[i];
        Made& made = m_made[i];
        if (section.isHidden != !made.shown) return remake(complete, shown);
        const bool shownAsMade = !made.shown || shown.sections[made.shownAt].sharesContentWith(*made.shown);
        if (shownAsMade && made.from.sharesContentWith(section)) continue;
        if (!made.shown) {
            made.from = section;
            continue;
        }
        // A value changed in place moves no row: the shown section is not
        // dealt into its columns again.
        if (shownAsMade && made.from.sharesRecordWith(section) &&
            storeChangedInPlace(section.fieldsInSection, made.from.fieldsInSection,
                                shown.sections[made.shownAt])) {
            made.from = section;
            made.shown = shown.sections[made.shownAt];
            continue;
        }
        SectionFieldViewModel remade = section;
        remade.setFieldsInSection(refilteredFields(section.fieldsInSection, made.from.fieldsInSection,
                                                   made.shown->fieldsInSection));
        made.from = section;
        shown.sections[made.shownAt] = remade;
        made.shown = std::move(remade);
    }
    // The footer is small: its shown buttons are picked again every time.
    std::vector<FormFooterButtonViewModel> buttons;
    for (const auto& button : complete.footerView.buttons())
        if (!button.isHidden) buttons.push_back(button);
    FormFooterViewModel footer(complete.footerView.mode);
    footer.setButtons(std::move(buttons));
    shown.footerView = std::move(footer);
}

}  // namespace plexora
