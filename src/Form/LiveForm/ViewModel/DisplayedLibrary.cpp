#include "Form/LiveForm/ViewModel/DisplayedLibrary.h"

#include "Form/LiveForm/ViewModel/ViewModelConstructor.h"

namespace plexora {
namespace {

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
        const FieldViewModel* earlier = nullptr;
        if (aligned && before[i] && !before[i]->fieldBase.isHidden) {
            if (now[i].sharesStorageWith(before[i]) && shownAt < shownBefore.size())
                earlier = &shownBefore[shownAt];
            ++shownAt;
        }
        if (!now[i] || now[i]->fieldBase.isHidden) continue;
        kept.push_back(earlier ? *earlier : filtered(now[i]));
    }
    return kept;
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
        const bool same = made.from.sharesContentWith(section) &&
                          (!made.shown || shown.sections[made.shownAt].sharesContentWith(*made.shown));
        if (same) continue;
        if (!made.shown) {
            made.from = section;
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
